#pragma once
// A byte string with the hexadecimal text form used for MAC addresses and byte-string values.
//
//   class OctetStr {
//     OctetStr();  explicit OctetStr(std::vector<std::uint8_t> bytes);
//     static OctetStr from_hex_string(const std::string& text);
//         // blanks skipped, any non-hex character counts as 0, digits pair from the left,
//         // an odd count makes the first digit a byte of its own: "ABC" -> 0A BC
//     std::string get_printable_hex() const;  // two uppercase digits per byte, no separators
//     std::size_t len() const;  const std::vector<std::uint8_t>& bytes() const;
//     std::uint8_t operator[](std::size_t i) const;  bool operator==(const OctetStr&) const;
//   };

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class OctetStr {
 public:
  OctetStr() = default;
  explicit OctetStr(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  static OctetStr from_hex_string(const std::string& text);
  std::string get_printable_hex() const;

  std::size_t len() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
  bool operator==(const OctetStr&) const = default;

 private:
  std::vector<std::uint8_t> bytes_;
};
