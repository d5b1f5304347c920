/*
 * Parses and prints IPv4 endpoints kept in host order. ReadNumber consumes one bounded decimal
 * from a view, and ParseDatagramAddress builds dotted addresses from it. SplitHostAndPort
 * separates a port, and the base Resolve chains the two, mapping "localhost" to the loopback host.
 */
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/DatagramSocket.h"
#include "platform/Ipv4Text.h"

namespace platform {

std::string DatagramAddress::HostText() const {
  return Ipv4ToDotted(host);
}

std::string DatagramAddress::ToString() const {
  return HostText() + ":" + std::to_string(port);
}

namespace {

// A decimal number of at most `maxValue` at the front of `text`; consumes it.
std::optional<std::uint32_t> ReadNumber(std::string_view& text, std::uint32_t maxValue) {
  std::uint32_t value = 0;
  // from_chars accepts no sign or leading blank, and a value past 32 bits fails through ec, so
  // "+1" and "99999999999" are both refused.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data() || value > maxValue) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

}  // namespace

std::optional<DatagramAddress> ParseDatagramAddress(std::string_view text,
                                                    std::uint16_t defaultPort) {
  DatagramAddress address{0, defaultPort};
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (text.empty() || text.front() != '.') return std::nullopt;
      text.remove_prefix(1);
    }
    const auto byte = ReadNumber(text, 255);
    if (!byte) return std::nullopt;
    address.host = (address.host << 8) | *byte;
  }
  // A trailing ':' with no digits fails in ReadNumber. A port of 0 is accepted here, unlike in
  // SplitHostAndPort.
  if (!text.empty()) {
    if (text.front() != ':') return std::nullopt;
    text.remove_prefix(1);
    const auto port = ReadNumber(text, 65535);
    if (!port || !text.empty()) return std::nullopt;
    address.port = static_cast<std::uint16_t>(*port);
  }
  return address;
}

std::optional<std::pair<std::string, std::uint16_t>> SplitHostAndPort(std::string_view text,
                                                                      std::uint16_t defaultPort) {
  std::uint16_t port = defaultPort;
  // The last colon splits, so "a:b:80" leaves the host "a:b", which the check below refuses.
  if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
    std::string_view portText = text.substr(colon + 1);
    const auto number = ReadNumber(portText, 65535);
    if (!number || !portText.empty() || *number == 0) return std::nullopt;
    port = static_cast<std::uint16_t>(*number);
    text = text.substr(0, colon);
  }
  // IPv6 literals are not IPv4 destinations
  if (text.empty() || text.find(':') != std::string_view::npos) return std::nullopt;
  return std::pair{std::string(text), port};
}

std::optional<DatagramAddress> DatagramNetwork::Resolve(std::string_view text,
                                                        std::uint16_t defaultPort) {
  const auto split = SplitHostAndPort(text, defaultPort);
  if (!split) return std::nullopt;
  // Only this exact lowercase spelling matches; the port still comes from the split.
  if (split->first == "localhost") return DatagramAddress{kLoopbackHost, split->second};
  // The split port is passed as the default, since the host text no longer carries one.
  auto address = ParseDatagramAddress(split->first, split->second);
  if (!address) return std::nullopt;
  return address;
}

bool LoopbackOnlyFromEnvironment() {
  // Any other value, such as "true" or "01", leaves the guard off.
  const char* value = std::getenv("DSLSETUP_LOOPBACK_ONLY");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace platform
