#include "ui/UiTypes.h"

std::uint32_t ColorToRgb(TColor color) {
  if (color >= 0) {
    const auto bgr = static_cast<std::uint32_t>(color);
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  }
  // The classic desktop scheme for the system colour indexes.
  switch (static_cast<std::uint32_t>(color) & 0xFF) {
    case 0x00:
      return 0xC0C0C0;  // scroll bar
    case 0x01:
      return 0x3A6EA5;  // desktop
    case 0x05:
      return 0xFFFFFF;  // window
    case 0x06:
      return 0x000000;  // window frame
    case 0x08:
      return 0x000000;  // window text
    case 0x0D:
      return 0x000080;  // highlight
    case 0x0E:
      return 0xFFFFFF;  // highlight text
    case 0x0F:
      return 0xD4D0C8;  // button face
    case 0x10:
      return 0x808080;  // button shadow
    case 0x11:
      return 0x808080;  // grey text
    case 0x12:
      return 0x000000;  // button text
    case 0x14:
      return 0xFFFFFF;  // button highlight
    case 0x18:
      return 0xFFFFE1;  // info background
    default:
      return 0xD4D0C8;
  }
}
