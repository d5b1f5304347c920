#pragma once

#include "platform/DocumentHandlers.h"
#include "platform/Registry.h"

namespace platform {

// The Windows answer: a PDF reader counts as set up when the reader's key exists below
// HKEY_CURRENT_USER. Other types are not known here.
class RegistryDocumentHandlers : public DocumentHandlers {
 public:
  static constexpr const char* kPdfReaderKey = "Software\\Adobe\\Acrobat";

  explicit RegistryDocumentHandlers(Registry& registry) : registry_(registry) {}
  bool HasDefaultApplication(const std::string& mimeType) override;

 private:
  Registry& registry_;
};

}  // namespace platform
