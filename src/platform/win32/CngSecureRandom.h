#pragma once

#include "platform/SecureRandom.h"

namespace platform {

// The system's preferred random generator through CNG (BCryptGenRandom).
class CngSecureRandom : public SecureRandom {
 public:
  void Fill(std::span<std::uint8_t> bytes) override;
};

}  // namespace platform
