#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/WifiQrCode.h"

namespace {

using Auth = WifiAuthentication;

TEST(WifiQrCode, EncryptionValuesMapToTheAuthenticationPhonesKnow) {
  const struct {
    int encryption;
    Auth expected;
  } cases[] = {{0, Auth::Open}, {1, Auth::Wep}, {2, Auth::Wep}, {3, Auth::Open},
               {4, Auth::Wpa},  {5, Auth::Wpa}, {6, Auth::Wpa}, {7, Auth::Open}};
  for (const auto& c : cases) {
    EXPECT_EQ(WifiAuthenticationOf(c.encryption), c.expected) << c.encryption;
  }
}

TEST(WifiQrCode, PayloadEscapesEveryReservedCharacter) {
  const struct {
    Auth auth;
    std::string ssid;
    std::string key;
    std::string expected;
  } cases[] = {
      {Auth::Wpa, "HomeNet", "correct horse", "WIFI:T:WPA;S:HomeNet;P:correct horse;;"},
      {Auth::Wep, "Lab", "0123456789", "WIFI:T:WEP;S:Lab;P:0123456789;;"},
      {Auth::Open, "Cafe", "ignored", "WIFI:T:nopass;S:Cafe;;"},
      {Auth::Wpa, "a\\b", "k\\", "WIFI:T:WPA;S:a\\\\b;P:k\\\\;;"},
      {Auth::Wpa, "a;b", ";k", "WIFI:T:WPA;S:a\\;b;P:\\;k;;"},
      {Auth::Wpa, "a,b", "k,", "WIFI:T:WPA;S:a\\,b;P:k\\,;;"},
      {Auth::Wpa, "a:b", "k:k", "WIFI:T:WPA;S:a\\:b;P:k\\:k;;"},
      {Auth::Wpa, "a\"b", "\"k\"", "WIFI:T:WPA;S:a\\\"b;P:\\\"k\\\";;"},
      {Auth::Wpa, "\\;,:\"", "\\;,:\"", "WIFI:T:WPA;S:\\\\\\;\\,\\:\\\";P:\\\\\\;\\,\\:\\\";;"},
      // Everything else stands as it is, UTF-8 included.
      {Auth::Wpa, "Grüße 5G", "x=y&z'!", "WIFI:T:WPA;S:Grüße 5G;P:x=y&z'!;;"},
      {Auth::Wpa, "", "", "WIFI:T:WPA;S:;P:;;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WifiQrPayload(c.auth, c.ssid, c.key), c.expected) << c.ssid << " / " << c.key;
  }
}

std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

// The colour of pixel (x, y) counted from the top of a 24-bit bottom-up bitmap: true for dark.
bool Dark(const std::vector<std::uint8_t>& bmp, int x, int y) {
  const int side = static_cast<int>(Little(bmp, 18, 4));
  const int rowBytes = (side * 3 + 3) / 4 * 4;
  return bmp[54 + static_cast<std::size_t>(rowBytes) * (side - 1 - y) + 3 * x] == 0;
}

// Up to 14 bytes make a version 1 code: 21 modules and a quiet zone of 4 each side, 29 in all.
TEST(WifiQrCode, BitmapUsesTheLargestWholeModuleThatFits) {
  const struct {
    int side;
    int expected;
  } cases[] = {{145, 145}, {144, 116}, {29, 29}, {28, 29}, {0, 29}};
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> bmp = QrCodeBitmap("WIFI:S:ab;;", c.side);
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Little(bmp, 2, 4), bmp.size());
    EXPECT_EQ(Little(bmp, 28, 2), 24u);
    const int side = static_cast<int>(Little(bmp, 18, 4));
    EXPECT_EQ(side, c.expected) << c.side;
    EXPECT_EQ(Little(bmp, 22, 4), static_cast<std::uint32_t>(side));
    const int scale = side / 29;
    // White quiet zone, then the dark corner of the top-left finder pattern.
    EXPECT_FALSE(Dark(bmp, 4 * scale - 1, 4 * scale - 1));
    EXPECT_TRUE(Dark(bmp, 4 * scale, 4 * scale));
    EXPECT_TRUE(Dark(bmp, side - 4 * scale - 1, 4 * scale));
    EXPECT_FALSE(Dark(bmp, side - 1, side - 1));
  }
}

// 2331 bytes is the most a QR code holds at error correction M.
TEST(WifiQrCode, TextBeyondTheLargestCodeRaises) {
  EXPECT_NO_THROW(QrCodeBitmap(std::string(2331, 'x'), 200));
  EXPECT_THROW(QrCodeBitmap(std::string(2332, 'x'), 200), std::runtime_error);
}

}  // namespace
