#pragma once

#include <string>
#include <string_view>

namespace platform {

// How a text file's bytes spell its text. Files without a byte-order mark, and UTF-8 files
// with one, are read as they stand (the mark stays part of the text); UTF-16 files with a mark
// are read as UTF-8 and written back as UTF-16 with the same mark.
enum class TextEncoding { Bytes, Utf16LE, Utf16BE };

struct DecodedText {
  TextEncoding encoding = TextEncoding::Bytes;
  std::string text;  // UTF-8 for the UTF-16 encodings
};

// Reads a file's bytes. Unpaired surrogates become their three-byte forms so that they are
// written back unchanged; a lone trailing byte of a UTF-16 file is dropped.
DecodedText DecodeText(std::string bytes);

// The bytes of `text` in `encoding`, with the byte-order mark for UTF-16. Bytes that are no
// UTF-8 are taken as Latin-1 characters.
std::string EncodeText(TextEncoding encoding, std::string_view text);

}  // namespace platform
