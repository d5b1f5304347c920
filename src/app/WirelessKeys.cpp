/*
 * Makes random wireless keys from a secure source, with each character drawn without bias from the
 * alphabet, and with the length and alphabet chosen by the encryption value.
 */
#include "app/WirelessKeys.h"

#include <cstdint>
#include <span>

#include "common/KvError.h"
#include "platform/SecureRandom.h"

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kAlnum =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::string MakeKey(platform::SecureRandom& source, int length, std::string_view alphabet) {
  std::string key;
  for (int i = 0; i < length; ++i)
    key += alphabet[RandomBelow(source, static_cast<unsigned>(alphabet.size()))];
  return key;
}

}  // namespace

unsigned RandomBelow(platform::SecureRandom& source, unsigned n) {
  if (n == 0) return 0;
  if (n > 256) throw KvError("RandomBelow draws single bytes: at most 256 values", 0);
  // Rejection keeps the draws uniform. For n 62 the limit is 256 - 8 = 248, so bytes 248 to 255
  // are drawn again and every result comes from exactly 4 byte values.
  const unsigned limit = 256 - 256 % n;
  for (;;) {
    std::uint8_t byte = 0;
    source.Fill(std::span<std::uint8_t>(&byte, 1));
    if (byte < limit) return byte % n;
  }
}

std::string MakeHexKey(platform::SecureRandom& source, int length) {
  return MakeKey(source, length, kHexDigits);
}

std::string MakeAlnumKey(platform::SecureRandom& source, int length) {
  return MakeKey(source, length, kAlnum);
}

std::optional<std::string> MakeWirelessKey(platform::SecureRandom& source, int encryption) {
  switch (encryption) {
    case 1:
      return MakeHexKey(source, 10);
    case 2:
      return MakeHexKey(source, 26);
    case 4:
      // RandomBelow(source, 25) gives 0 to 24, so a WPA hex key is 8 to 32 characters long.
      return MakeHexKey(source, 8 + static_cast<int>(RandomBelow(source, 25)));
    case 5:
    case 6:
      return MakeAlnumKey(source, 15);
    default:
      return std::nullopt;
  }
}
