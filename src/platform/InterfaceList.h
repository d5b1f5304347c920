#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// One IPv4 interface as the platform lists it (addresses in host order).
struct InterfaceEntry {
  // Flag bits in the Winsock layout.
  static constexpr std::uint32_t kUp = 0x1;
  static constexpr std::uint32_t kBroadcast = 0x2;
  static constexpr std::uint32_t kLoopback = 0x4;
  static constexpr std::uint32_t kPointToPoint = 0x8;
  static constexpr std::uint32_t kMulticast = 0x10;

  std::uint32_t flags = 0;
  std::uint32_t address = 0;
  std::uint32_t broadcast = 0;    // 0 when the interface has none
  std::uint32_t destination = 0;  // the peer of a point-to-point link, else 0
  std::uint32_t netmask = 0;
};

class InterfaceList {
 public:
  virtual ~InterfaceList() = default;
  // Fills `entries` with at most `maxEntries` IPv4 interfaces in the platform's order. False
  // when the platform cannot list them.
  virtual bool Query(std::vector<InterfaceEntry>& entries, std::size_t maxEntries) = 0;
};

// The list of a given table, for tests.
class FixedInterfaceList : public InterfaceList {
 public:
  explicit FixedInterfaceList(std::vector<InterfaceEntry> entries, bool fails = false)
      : entries_(std::move(entries)), fails_(fails) {}
  bool Query(std::vector<InterfaceEntry>& entries, std::size_t maxEntries) override {
    if (fails_) return false;
    entries.assign(entries_.begin(),
                   entries_.begin() + static_cast<std::ptrdiff_t>(entries_.size() < maxEntries
                                                                      ? entries_.size()
                                                                      : maxEntries));
    return true;
  }

 private:
  std::vector<InterfaceEntry> entries_;
  bool fails_;
};

}  // namespace platform
