/*
 * Fills buffers from OpenSSL's RAND_bytes, throwing KvError when it fails.
 */
#include "platform/posix/OpenSSLSecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "common/KvError.h"

namespace platform {

void OpenSSLSecureRandom::Fill(std::span<std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // RAND_bytes takes an int length, so larger buffers are filled in chunks of at most INT_MAX.
    const std::size_t chunk = std::min<std::size_t>(bytes.size(), INT_MAX);
    if (RAND_bytes(bytes.data(), static_cast<int>(chunk)) != 1)
      throw KvError("The secure random source is unavailable", 0);
    bytes = bytes.subspan(chunk);
  }
}

}  // namespace platform
