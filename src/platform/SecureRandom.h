#pragma once

#include <cstdint>
#include <span>

namespace platform {

// The system's cryptographically secure random source: wireless keys are secrets, so nothing
// predictable (a time-seeded generator) may make them.
class SecureRandom {
 public:
  virtual ~SecureRandom() = default;
  // Fills `bytes` with unpredictable bytes; raises KvError when the source cannot deliver.
  virtual void Fill(std::span<std::uint8_t> bytes) = 0;
};

}  // namespace platform
