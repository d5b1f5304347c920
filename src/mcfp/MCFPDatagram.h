#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Md5.h"

// The MCFP datagram: a 36-byte header and a payload of variable TLVs. Shared by the client, the
// modem simulator and the fuzz target.
namespace mcfp {

inline constexpr std::size_t kHeaderSize = 36;
inline constexpr std::size_t kSendBufferSize = 8192;
inline constexpr std::size_t kReceiveBufferSize = 8912;
inline constexpr std::uint16_t kPort = 64512;
inline constexpr std::array<std::uint8_t, 4> kMagic{0x09, 0x2B, 0x13, 0x38};

inline constexpr std::uint8_t kDiscover = 1;
inline constexpr std::uint8_t kSet = 3;
inline constexpr std::uint8_t kGet = 5;

inline constexpr std::size_t kCommandOffset = 4;
inline constexpr std::size_t kSequenceOffset = 5;
inline constexpr std::size_t kLengthOffset = 6;
inline constexpr std::size_t kStatusOffset = 10;
inline constexpr std::size_t kDigestOffset = 12;
inline constexpr std::size_t kMacOffset = 28;

using MacBytes = std::array<std::uint8_t, 6>;
inline constexpr MacBytes kBroadcastMac{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

struct Header {
  std::uint8_t command = 0;
  std::uint8_t sequence = 0;
  std::uint16_t totalLength = 0;
  std::uint8_t status = 0;  // low 4 bits of byte 10
  platform::Md5Digest digest{};
  MacBytes mac{};
};

// Writes a request header (digest zero) into the first 36 bytes of `out`.
void WriteRequestHeader(std::span<std::uint8_t> out, std::uint8_t command, std::uint8_t sequence,
                        const MacBytes& mac, std::size_t payloadLength);

// Writes a reply header (digest zero); `status` goes into the low 4 bits of byte 10.
void WriteReplyHeader(std::span<std::uint8_t> out, std::uint8_t command, std::uint8_t sequence,
                      const MacBytes& mac, std::size_t payloadLength, std::uint8_t status);

// The digest of header (digest bytes taken as zero), payload and password bytes. `scratch`
// holds the digest input, so that a caller on a hot path can reuse its memory.
platform::Md5Digest ComputeDigest(std::span<const std::uint8_t> datagram, std::string_view password,
                                  std::vector<std::uint8_t>& scratch);
platform::Md5Digest ComputeDigest(std::span<const std::uint8_t> datagram,
                                  std::string_view password);

bool DigestMatches(std::span<const std::uint8_t> datagram, std::string_view password,
                   std::vector<std::uint8_t>& scratch);

// The header fields of a datagram of at least 36 bytes starting with the magic; empty otherwise.
std::optional<Header> ReadHeader(std::span<const std::uint8_t> datagram);

}  // namespace mcfp
