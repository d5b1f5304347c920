#pragma once

#include "platform/SecureRandom.h"

namespace platform {

// OpenSSL's RAND_bytes, seeded by the operating system.
class OpenSSLSecureRandom : public SecureRandom {
 public:
  void Fill(std::span<std::uint8_t> bytes) override;
};

}  // namespace platform
