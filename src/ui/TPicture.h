#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A picture held as the file it was loaded from: the bytes are kept and decoded only by a
// renderer, so the model stays headless and a picture that cannot be decoded never fails here.
class TPicture {
 public:
  enum class Format { None, Jpeg, Bitmap, Icon, Png };

  TPicture() = default;
  explicit TPicture(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Raises KvError (code 0) "Unknown picture file extension (.ext)" for an extension other than
  // jpg, jpeg, bmp, ico or png, and "Cannot open file <path>" when the file cannot be read. A
  // failed load leaves the picture as it was.
  void LoadFromFile(const std::string& path);
  // Takes `bytes` as a file of `format` made in memory (no file name); Format::None clears.
  void LoadFromBytes(Format format, std::vector<std::uint8_t> bytes);
  // Takes the other picture's content (sharing its bytes).
  void Assign(const TPicture& other);
  void Clear();

  bool Empty() const { return format_ == Format::None; }
  Format GetFormat() const { return format_; }
  // The path given to the last successful load (kept by Assign).
  const std::string& FileName() const { return fileName_; }
  // The file's bytes; never null.
  const std::vector<std::uint8_t>& Bytes() const;
  // Shared byte buffer, null when empty; lets a renderer cache its decoded image.
  const std::shared_ptr<const std::vector<std::uint8_t>>& Data() const { return data_; }

  // The format an extension (without the dot, any case) names; None when unknown.
  static Format FormatOfExtension(const std::string& extension);

 private:
  void Changed() const {
    if (onChange_) onChange_();
  }

  Format format_ = Format::None;
  std::string fileName_;
  std::shared_ptr<const std::vector<std::uint8_t>> data_;
  std::function<void()> onChange_;
};
