#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

namespace platform {

// One value line of a .reg file: "name"=... or @=... (the default value has an empty name).
struct RegFileValue {
  std::string name;
  RegistryType type = RegistryType::None;
  std::vector<std::uint8_t> data;
  bool remove = false;  // "name"=-
};

// One [key] section; [-key] removes the key and everything below it.
struct RegFileKey {
  RegistryRoot root = RegistryRoot::LocalMachine;
  std::string path;
  bool remove = false;
  std::vector<RegFileValue> values;
};

struct RegFileParse {
  bool ok = false;
  std::size_t errorLine = 0;  // 1-based line of the first error
  std::string error;
  std::vector<RegFileKey> keys;
};

// Parses REGEDIT4 (or "Windows Registry Editor Version 5.00") text already in 8-bit form: string
// values with \\ and \" escapes, dword:, hex:, hex(n): with line continuations, ; comments.
RegFileParse ParseRegFile(std::string_view text);

}  // namespace platform
