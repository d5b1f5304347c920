#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Echo request layout: type, code, checksum, identifier, sequence, timestamp, payload. The
// identifier, sequence and timestamp are stored in host byte order and replies are matched the
// same way.
inline constexpr std::size_t kEchoHeaderSize = 12;
inline constexpr std::uint8_t kEchoRequestType = 8;
inline constexpr std::uint8_t kEchoReplyType = 0;

// The Internet checksum (RFC 1071) of `data`, in the byte order it is stored at offset 2.
std::uint16_t InternetChecksum(std::span<const std::uint8_t> data);

// Writes the echo request (12 + payload bytes) with its checksum into `buffer` and returns its
// size, or 0 when it does not fit.
std::size_t BuildEchoRequest(std::span<std::uint8_t> buffer, std::uint16_t identifier,
                             std::uint16_t sequence, std::uint32_t timestamp,
                             std::span<const std::uint8_t> payload);
std::vector<std::uint8_t> BuildEchoRequest(std::uint16_t identifier, std::uint16_t sequence,
                                           std::uint32_t timestamp,
                                           std::span<const std::uint8_t> payload);

// A host-order field of an ICMP message.
std::uint16_t LoadHost16(const std::uint8_t* bytes);
std::uint32_t LoadHost32(const std::uint8_t* bytes);
