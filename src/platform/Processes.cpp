/*
 * Classifies a document or URL string by its text alone, with no name resolution.
 */
#include "platform/Processes.h"

#include <string_view>

namespace platform {

bool IsNonLoopbackUrl(const std::string& documentOrUrl) {
  const auto scheme = documentOrUrl.find("://");
  if (scheme == std::string::npos) {
    // "www.example.com" style addresses are web addresses too
    return documentOrUrl.rfind("www.", 0) == 0;
  }
  if (documentOrUrl.compare(0, scheme, "file") == 0) return false;
  std::string_view host = std::string_view(documentOrUrl).substr(scheme + 3);
  host = host.substr(0, host.find_first_of("/?#"));
  if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  if (!host.empty() && host.front() == '[') return host.substr(0, 5) != "[::1]";
  host = host.substr(0, host.find(':'));
  const bool dotted = host.find_first_not_of("0123456789.") == std::string_view::npos;
  return !(host == "localhost" || (dotted && host.substr(0, 4) == "127."));
}

}  // namespace platform
