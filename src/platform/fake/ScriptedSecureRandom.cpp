#include "platform/fake/ScriptedSecureRandom.h"

namespace platform {

void ScriptedSecureRandom::Fill(std::span<std::uint8_t> bytes) {
  for (std::uint8_t& byte : bytes) {
    ++drawn_;
    if (!queued_.empty()) {
      byte = queued_.front();
      queued_.pop_front();
      continue;
    }
    // xorshift32: fixed, and spread over all byte values.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    byte = static_cast<std::uint8_t>(state_ >> 24);
  }
}

}  // namespace platform
