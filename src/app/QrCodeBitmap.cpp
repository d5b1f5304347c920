/*
 * Encodes text as a QR code with libqrencode at error correction level M, as 8-bit data, and
 * renders it as a square, uncompressed 24-bit BMP file in memory with a white quiet zone around
 * the modules. Each module becomes a square of whole pixels, so the image side is the module count
 * times an integer scale.
 */
#include "app/WifiQrCode.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kQuietZone = 4;  // modules of white around the code, as readers need

void PutLittleEndian(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value,
                     int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> QrCodeBitmap(const std::string& text, int side) {
  // The unique_ptr frees the code with QRcode_free on every path, including the throws below.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(text.size()),
                        reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_M),
      &QRcode_free);
  if (!code) throw std::runtime_error("the text does not fit a QR code");
  const int modules = code->width + 2 * kQuietZone;
  // Example: a code of width 25 gives 33 modules; side 200 gives scale 6 and 198 pixels. When side
  // is below the module count, the scale stays 1 and the image is larger than side.
  const int scale = std::max(1, side / modules);
  const int pixels = modules * scale;
  // BMP rows are padded to a multiple of 4 bytes: 198 pixels give 594 bytes, padded to 596.
  const int rowBytes = (pixels * 3 + 3) / 4 * 4;
  constexpr int kHeaderBytes = 54;
  // Zero-filled, so the header fields not written below stay 0, and compression 0 means
  // uncompressed RGB.
  std::vector<std::uint8_t> bmp(kHeaderBytes + static_cast<std::size_t>(rowBytes) * pixels, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutLittleEndian(bmp, 2, static_cast<std::uint32_t>(bmp.size()), 4);
  PutLittleEndian(bmp, 10, kHeaderBytes, 4);
  PutLittleEndian(bmp, 14, 40, 4);  // BITMAPINFOHEADER
  PutLittleEndian(bmp, 18, static_cast<std::uint32_t>(pixels), 4);
  // A positive height marks the rows as stored bottom up.
  PutLittleEndian(bmp, 22, static_cast<std::uint32_t>(pixels), 4);
  PutLittleEndian(bmp, 26, 1, 2);   // planes
  PutLittleEndian(bmp, 28, 24, 2);  // bits per pixel
  PutLittleEndian(bmp, 34, static_cast<std::uint32_t>(rowBytes * pixels), 4);
  for (int y = 0; y < pixels; ++y) {
    // Negative or past-the-width module coordinates fall in the quiet zone and stay white.
    const int moduleY = y / scale - kQuietZone;
    // Rows are stored bottom up.
    std::uint8_t* row =
        bmp.data() + kHeaderBytes +
        static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(pixels - 1 - y);
    for (int x = 0; x < pixels; ++x) {
      const int moduleX = x / scale - kQuietZone;
      const bool inside =
          moduleX >= 0 && moduleY >= 0 && moduleX < code->width && moduleY < code->width;
      // Bit 0 of a module byte is its colour: 1 dark.
      const bool dark = inside && (code->data[moduleY * code->width + moduleX] & 1);
      // All three bytes get the same value, so the BGR byte order makes no difference.
      std::fill_n(row + 3 * x, 3, dark ? 0 : 255);
    }
  }
  return bmp;
}
