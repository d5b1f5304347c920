/*
 * Builds and reads the fixed 36-byte MCFP header and signs datagrams with an MD5 digest. Request
 * and reply headers come from one writer and differ only in byte 10; both leave the digest bytes
 * zero. ComputeDigest hashes the datagram with its digest field zeroed, followed by the password,
 * so it gives the same result before and after the digest is stored. DigestMatches compares that
 * result with the stored bytes.
 */
#include "mcfp/MCFPDatagram.h"

#include <algorithm>
#include <vector>

namespace mcfp {

namespace {

void WriteHeader(std::span<std::uint8_t> out, std::uint8_t command, std::uint8_t sequence,
                 const MacBytes& mac, std::size_t payloadLength, std::uint8_t byte10) {
  // Clears all 36 header bytes first, so the digest and unused bytes are zero; `out` must hold at
  // least 36 bytes.
  std::fill_n(out.begin(), kHeaderSize, 0);
  std::copy(kMagic.begin(), kMagic.end(), out.begin());
  // The length counts the header: a 100-byte payload gives 136, written big-endian as 00 88.
  const std::size_t total = kHeaderSize + payloadLength;
  out[kCommandOffset] = command;
  out[kSequenceOffset] = sequence;
  out[kLengthOffset] = static_cast<std::uint8_t>(total >> 8);
  out[kLengthOffset + 1] = static_cast<std::uint8_t>(total);
  out[kStatusOffset] = byte10;
  std::copy(mac.begin(), mac.end(), out.begin() + kMacOffset);
  out[34] = 1;
}

}  // namespace

void WriteRequestHeader(std::span<std::uint8_t> out, std::uint8_t command, std::uint8_t sequence,
                        const MacBytes& mac, std::size_t payloadLength) {
  WriteHeader(out, command, sequence, mac, payloadLength, 0x10);
}

void WriteReplyHeader(std::span<std::uint8_t> out, std::uint8_t command, std::uint8_t sequence,
                      const MacBytes& mac, std::size_t payloadLength, std::uint8_t status) {
  // Only the low 4 bits of status are kept: status 3 gives 0x13, which ReadHeader returns as 3.
  WriteHeader(out, command, sequence, mac, payloadLength,
              static_cast<std::uint8_t>(0x10 | (status & 0x0F)));
}

platform::Md5Digest ComputeDigest(std::span<const std::uint8_t> datagram, std::string_view password,
                                  std::vector<std::uint8_t>& scratch) {
  scratch.assign(datagram.begin(), datagram.end());
  // Shorter input is hashed without zeroing; DigestMatches calls this only with at least 36 bytes.
  if (scratch.size() >= kDigestOffset + 16)
    std::fill_n(scratch.begin() + kDigestOffset, 16, std::uint8_t{0});
  scratch.insert(scratch.end(), password.begin(), password.end());
  return platform::Md5(scratch);
}

platform::Md5Digest ComputeDigest(std::span<const std::uint8_t> datagram,
                                  std::string_view password) {
  std::vector<std::uint8_t> scratch;
  return ComputeDigest(datagram, password, scratch);
}

bool DigestMatches(std::span<const std::uint8_t> datagram, std::string_view password,
                   std::vector<std::uint8_t>& scratch) {
  if (datagram.size() < kHeaderSize) return false;
  const auto digest = ComputeDigest(datagram, password, scratch);
  return std::equal(digest.begin(), digest.end(), datagram.begin() + kDigestOffset);
}

std::optional<Header> ReadHeader(std::span<const std::uint8_t> datagram) {
  if (datagram.size() < kHeaderSize) return std::nullopt;
  if (!std::equal(kMagic.begin(), kMagic.end(), datagram.begin())) return std::nullopt;
  Header header;
  header.command = datagram[kCommandOffset];
  header.sequence = datagram[kSequenceOffset];
  header.totalLength =
      static_cast<std::uint16_t>(datagram[kLengthOffset] << 8 | datagram[kLengthOffset + 1]);
  header.status = datagram[kStatusOffset] & 0x0F;
  std::copy_n(datagram.begin() + kDigestOffset, 16, header.digest.begin());
  std::copy_n(datagram.begin() + kMacOffset, 6, header.mac.begin());
  return header;
}

}  // namespace mcfp
