/*
 * Builds ICMP echo requests and computes their Internet checksum. BuildEchoRequest zeroes the
 * header, copies identifier, sequence and timestamp in host byte order, appends the payload, then
 * checksums exactly the bytes it wrote and stores the result low byte first at offsets 2 and 3.
 * The vector overload sizes a buffer to fit and reuses it, and LoadHost16/LoadHost32 read fields
 * back in the same host order.
 */
#include "icmp/IcmpEcho.h"

#include <cstring>

std::uint16_t InternetChecksum(std::span<const std::uint8_t> data) {
  // Summed as little-endian words and stored the same way, this is the standard checksum on
  // any host.
  std::uint32_t sum = 0;
  std::size_t i = 0;
  // Bytes {0x08, 0x00} sum to 0x0008, whose complement 0xFFF7 is stored as F7 FF, the same bytes a
  // big-endian sum of 0x0800 gives.
  for (; i + 1 < data.size(); i += 2) sum += data[i] | static_cast<std::uint32_t>(data[i + 1]) << 8;
  if (i < data.size()) sum += data[i];
  sum = (sum & 0xFFFF) + (sum >> 16);
  // A second fold catches the carry of the first: 0x1FFFF folds to 0x10000, then to 0x0001.
  sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

std::size_t BuildEchoRequest(std::span<std::uint8_t> buffer, std::uint16_t identifier,
                             std::uint16_t sequence, std::uint32_t timestamp,
                             std::span<const std::uint8_t> payload) {
  if (buffer.size() < kEchoHeaderSize || payload.size() > buffer.size() - kEchoHeaderSize) return 0;
  const std::size_t size = kEchoHeaderSize + payload.size();
  std::uint8_t* message = buffer.data();
  // The checksum bytes must be zero while the sum is taken.
  std::memset(message, 0, kEchoHeaderSize);
  message[0] = kEchoRequestType;
  std::memcpy(message + 4, &identifier, 2);
  std::memcpy(message + 6, &sequence, 2);
  std::memcpy(message + 8, &timestamp, 4);
  if (!payload.empty()) std::memcpy(message + kEchoHeaderSize, payload.data(), payload.size());
  const std::uint16_t checksum = InternetChecksum(buffer.first(size));
  message[2] = static_cast<std::uint8_t>(checksum);
  message[3] = static_cast<std::uint8_t>(checksum >> 8);
  return size;
}

std::vector<std::uint8_t> BuildEchoRequest(std::uint16_t identifier, std::uint16_t sequence,
                                           std::uint32_t timestamp,
                                           std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> message(kEchoHeaderSize + payload.size());
  // Sized exactly, so the call cannot return 0 here.
  BuildEchoRequest(message, identifier, sequence, timestamp, payload);
  return message;
}

std::uint16_t LoadHost16(const std::uint8_t* bytes) {
  std::uint16_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::uint32_t LoadHost32(const std::uint8_t* bytes) {
  std::uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}
