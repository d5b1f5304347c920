#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The QR code phones scan to join the wireless network.

enum class WifiAuthentication { Open, Wep, Wpa };

// The authentication an encryption option value (0 None, 1 and 2 WEP, 4 to 6 WPA) stands for;
// values outside the list count as open.
WifiAuthentication WifiAuthenticationOf(int encryption);

// The network in the form phone cameras read: WIFI:T:<WPA|WEP|nopass>;S:<ssid>;P:<key>;; with
// \ ; , : and " escaped by a backslash; an open network has no P field.
std::string WifiQrPayload(WifiAuthentication authentication, const std::string& ssid,
                          const std::string& key);

// `text` as a QR code (byte mode, error correction M) in a 24-bit BMP file no wider or higher
// than `side` pixels where it fits: square modules of whole pixels, a quiet zone four modules
// wide. Raises std::runtime_error when `text` is too long for any QR code.
std::vector<std::uint8_t> QrCodeBitmap(const std::string& text, int side);
