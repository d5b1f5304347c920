#include <stdexcept>

#include "app/WifiQrCode.h"

// Debian ships no libqrencode for Windows: the Windows programs draw no QR code, and the notice
// page shows the written settings alone.
std::vector<std::uint8_t> QrCodeBitmap(const std::string&, int) {
  throw std::runtime_error("this build has no QR code encoder");
}
