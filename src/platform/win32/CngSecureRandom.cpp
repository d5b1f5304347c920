#include "platform/win32/CngSecureRandom.h"

#include <windows.h>
// after <windows.h>, whose types it uses
#include <bcrypt.h>

#include <algorithm>
#include <limits>

#include "common/KvError.h"

namespace platform {

void CngSecureRandom::Fill(std::span<std::uint8_t> bytes) {
  // One call takes at most a ULONG's worth.
  constexpr std::size_t kMaxChunk = std::numeric_limits<ULONG>::max();
  while (!bytes.empty()) {
    const std::size_t chunk = std::min(bytes.size(), kMaxChunk);
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(chunk),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
      throw KvError("no secure random bytes available", 0);
    bytes = bytes.subspan(chunk);
  }
}

}  // namespace platform
