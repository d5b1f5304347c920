/*
 * Bytes parses whitespace-separated hex pairs into bytes, and Concat returns a followed by b.
 */
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Bytes written as spaced hexadecimal pairs ("35 00 04 02"), for readable expectations.
inline std::vector<std::uint8_t> Bytes(const std::string& spaced) {
  std::vector<std::uint8_t> bytes;
  std::istringstream in(spaced);
  std::string pair;
  while (in >> pair) bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
  return bytes;
}

inline std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a,
                                        const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
