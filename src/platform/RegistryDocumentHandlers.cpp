/*
 * Answers true only for "application/pdf", and only when kPdfReaderKey opens for reading below
 * CurrentUser. A key that was opened is closed before returning.
 */
#include "platform/RegistryDocumentHandlers.h"

namespace platform {

bool RegistryDocumentHandlers::HasDefaultApplication(const std::string& mimeType) {
  if (mimeType != "application/pdf") return false;
  RegistryKey key;
  const bool opened = registry_.OpenKey(RegistryRoot::CurrentUser, kPdfReaderKey,
                                        RegistryAccess::Read, key) == RegistryStatus::Success;
  if (key.Valid()) registry_.CloseKey(key);
  return opened;
}

}  // namespace platform
