#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// IPv4 addresses are passed across seams in host order: 127.0.0.1 is 0x7F000001.
std::string Ipv4ToDotted(std::uint32_t address);
// Strict dotted decimal "a.b.c.d", each part 0..255. Empty for anything else.
std::optional<std::uint32_t> Ipv4FromDotted(std::string_view text);

constexpr bool IsLoopbackIpv4(std::uint32_t address) {
  return (address >> 24) == 127;
}

}  // namespace platform
