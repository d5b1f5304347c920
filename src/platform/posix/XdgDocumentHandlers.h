#pragma once

#include "platform/DocumentHandlers.h"

namespace platform {

// The freedesktop answer: "xdg-mime query default <type>" names a desktop entry. A missing
// xdg-mime, a failing one or one silent for 5 seconds counts as no application.
class XdgDocumentHandlers : public DocumentHandlers {
 public:
  bool HasDefaultApplication(const std::string& mimeType) override;
};

}  // namespace platform
