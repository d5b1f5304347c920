/*
 * Converts between UTF-16 file bytes and the UTF-8 text the program works on. DecodeText picks the
 * encoding from the byte-order mark and turns code units into UTF-8. EncodeText walks the UTF-8
 * with NextCodePoint and writes units with AppendUnit in the same byte order, so decoding and
 * re-encoding gives back the bytes, a lone trailing byte aside.
 */
#include "platform/TextEncoding.h"

#include <cstdint>

namespace platform {

namespace {

// Example: U+00E9 gives 0xC3 0xA9. Surrogate units such as 0xD800 take the three-byte branch,
// which NextCodePoint reads back.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Writes one 16-bit unit in the file's byte order; 0xFEFF gives FF FE for Utf16LE and FE FF for
// Utf16BE, the marks DecodeText detects.
void AppendUnit(std::string& out, TextEncoding encoding, std::uint32_t unit) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  if (encoding == TextEncoding::Utf16LE) {
    out += low;
    out += high;
  } else {
    out += high;
    out += low;
  }
}

// The code point at `at` (which it moves past), or the byte itself when no well-formed
// sequence starts there. Surrogate code points pass, as DecodeText makes them.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  int length = 0;
  std::uint32_t c = 0;
  std::uint32_t minimum = 0;
  if (first < 0x80) {
    ++at;
    return first;
  } else if ((first & 0xE0) == 0xC0) {
    length = 2, c = first & 0x1F, minimum = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, c = first & 0x0F, minimum = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, c = first & 0x07, minimum = 0x10000;
  }
  if (length == 0 || at + length > text.size()) {
    ++at;
    return first;
  }
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return first;
    }
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms fall back too: C0 80 would decode to 0, below the two-byte minimum, so only the
  // byte 0xC0 is returned, and EncodeText writes it as one unit.
  if (c < minimum || c > 0x10FFFF) {
    ++at;
    return first;
  }
  at += length;
  return c;
}

}  // namespace

DecodedText DecodeText(std::string bytes) {
  const bool little = bytes.starts_with("\xFF\xFE");
  if (!little && !bytes.starts_with("\xFE\xFF")) return {TextEncoding::Bytes, std::move(bytes)};
  DecodedText decoded{little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE, {}};
  decoded.text.reserve(bytes.size());
  const auto unitAt = [&](std::size_t i) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return little ? (b << 8 | a) : (a << 8 | b);
  };
  // Starts after the two-byte mark, which stays out of the text; the i + 1 bound drops a lone
  // final byte.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t unit = unitAt(i);
    // Example: the units D83D DE00 combine to 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A high
    // unit without a following low one is kept alone.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const std::uint32_t next = unitAt(i + 2);
      if (next >= 0xDC00 && next < 0xE000) {
        AppendUtf8(decoded.text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(decoded.text, unit);
  }
  return decoded;
}

std::string EncodeText(TextEncoding encoding, std::string_view text) {
  if (encoding == TextEncoding::Bytes) return std::string(text);
  std::string out;
  out.reserve(2 + text.size() * 2);
  AppendUnit(out, encoding, 0xFEFF);
  for (std::size_t at = 0; at < text.size();) {
    const std::uint32_t c = NextCodePoint(text, at);
    // Splits code points above 16 bits into a surrogate pair, the reverse of DecodeText's join:
    // U+1F600 becomes D83D DE00.
    if (c >= 0x10000) {
      AppendUnit(out, encoding, 0xD800 + ((c - 0x10000) >> 10));
      AppendUnit(out, encoding, 0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      AppendUnit(out, encoding, c);
    }
  }
  return out;
}

}  // namespace platform
