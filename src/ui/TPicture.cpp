/*
 * Loads picture bytes from files or memory without decoding them, and tags them with a format
 * chosen from the file extension. Each change replaces the shared byte buffer as a whole, and
 * Assign shares the other picture's buffer. After a change, Changed tells the owner through the
 * stored callback. A failed file load throws before any member is touched.
 */
#include "ui/TPicture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/KvError.h"

namespace {

// The extension without its dot: the text after the last '.' of the last path element.
std::string ExtensionOf(const std::string& path) {
  // A dot before the last separator belongs to a folder name: for "a.d/file", the dot at 1 lies
  // before the slash at 3, so the result is empty.
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

// Settings files name pictures below a folder that ends in a backslash; on this system the
// backslash is a folder separator too.
std::string NativePath(std::string path) {
#ifndef _WIN32
  // "Pics\logo.png" becomes "Pics/logo.png" before opening; on Windows the path is kept as it is.
  std::replace(path.begin(), path.end(), '\\', '/');
#endif
  return path;
}

}  // namespace

TPicture::Format TPicture::FormatOfExtension(const std::string& extension) {
  std::string lower = extension;
  // Lowering first lets "JPG" and "Jpeg" match.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "jpg" || lower == "jpeg") return Format::Jpeg;
  if (lower == "bmp") return Format::Bitmap;
  if (lower == "ico") return Format::Icon;
  if (lower == "png") return Format::Png;
  return Format::None;
}

void TPicture::LoadFromFile(const std::string& path) {
  const std::string extension = ExtensionOf(path);
  const Format format = FormatOfExtension(extension);
  if (format == Format::None) {
    throw KvError("Unknown picture file extension (." + extension + ")", 0);
  }
  const std::string native = NativePath(path);
  // The error code of is_directory is ignored, so a path it cannot check counts as not a folder. A
  // folder can open as a stream on some systems, so it is rejected separately.
  std::error_code ignored;
  std::ifstream in(native, std::ios::binary);
  if (!in || std::filesystem::is_directory(native, ignored))
    throw KvError("Cannot open file " + path, 0);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // bad() catches a read error partway through; reaching end of file is expected and is not an
  // error.
  if (in.bad()) throw KvError("Cannot open file " + path, 0);
  format_ = format;
  fileName_ = path;
  data_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  Changed();
}

void TPicture::LoadFromBytes(Format format, std::vector<std::uint8_t> bytes) {
  // Format::None goes through Clear, so no bytes are kept, and an already empty picture reports no
  // change.
  if (format == Format::None) return Clear();
  format_ = format;
  fileName_.clear();
  data_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  Changed();
}

void TPicture::Assign(const TPicture& other) {
  // Self-assignment changes nothing and sends no notification.
  if (&other == this) return;
  format_ = other.format_;
  fileName_ = other.fileName_;
  data_ = other.data_;
  Changed();
}

void TPicture::Clear() {
  // An already empty picture sends no notification, so clearing twice calls the callback once.
  if (format_ == Format::None && !data_) return;
  format_ = Format::None;
  fileName_.clear();
  data_.reset();
  Changed();
}

const std::vector<std::uint8_t>& TPicture::Bytes() const {
  // The static empty vector lets an empty picture return a reference without building one on each
  // call.
  static const std::vector<std::uint8_t> kNone;
  return data_ ? *data_ : kNone;
}
