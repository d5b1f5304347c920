#pragma once

#include <optional>
#include <string>

namespace platform {
class SecureRandom;
}

// A number from 0 to n - 1, every one equally likely (0 when n is 0). n is at most 256: bytes at
// or above the largest multiple of n are drawn again instead of folding onto the low numbers.
unsigned RandomBelow(platform::SecureRandom& source, unsigned n);

// `length` characters of 0-9 and A-F.
std::string MakeHexKey(platform::SecureRandom& source, int length);
// `length` characters of 0-9, A-Z and a-z.
std::string MakeAlnumKey(platform::SecureRandom& source, int length);

// A new key for an encryption value: 10 and 26 hexadecimal characters for the WEP kinds (1, 2),
// 8 to 32 for WPA hex (4), 15 letters and digits for the passphrase kinds (5, 6); none for
// other values.
std::optional<std::string> MakeWirelessKey(platform::SecureRandom& source, int encryption);
