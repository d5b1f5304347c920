#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

#include "platform/SecureRandom.h"

namespace platform {

// The test random source: hands out the queued bytes first, then a fixed sequence, so every run
// draws the same bytes.
class ScriptedSecureRandom : public SecureRandom {
 public:
  void Queue(std::initializer_list<std::uint8_t> bytes) { queued_.insert(queued_.end(), bytes); }
  void Fill(std::span<std::uint8_t> bytes) override;

  // Bytes handed out so far, and those still queued.
  std::size_t Drawn() const { return drawn_; }
  std::size_t Queued() const { return queued_.size(); }

 private:
  std::deque<std::uint8_t> queued_;
  std::size_t drawn_ = 0;
  std::uint32_t state_ = 0x2545F491u;
};

}  // namespace platform
