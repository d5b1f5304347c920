#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Registry.h"

// Strings read from the registry. Every string is cut to fit a buffer of `maxLength` bytes
// including its terminating NUL.
struct RegStringList {
  std::size_t maxLength = 256;
  std::vector<std::string> strings;

  std::size_t count() const { return strings.size(); }
};

// The small registry layer of the host network code. Every call opens, uses and closes its key;
// keys are opened, never created. All return whether the operation succeeded; on failure the
// output is left as it was.

// Lists the subkey names of `path`. A name that cannot be fetched is stored as "".
bool RegEnumSubKeys(platform::Registry& registry, platform::RegistryRoot root,
                    const std::string& path, RegStringList& list);

// A 4-byte number; a value of another size or a non-numeric type does not read.
bool RegReadDword(platform::Registry& registry, platform::RegistryRoot root,
                  const std::string& path, const std::string& name, std::uint32_t& out);
bool RegWriteDword(platform::Registry& registry, platform::RegistryRoot root,
                   const std::string& path, const std::string& name, std::uint32_t value);

// Reads through a buffer of `size` bytes: a value that does not fit does not read. The text
// ends at the first NUL, or at the end of the data when it has none.
bool RegReadString(platform::Registry& registry, platform::RegistryRoot root,
                   const std::string& path, const std::string& name, std::string& out,
                   std::size_t size);
// Stored as REG_SZ with its terminating NUL.
bool RegWriteString(platform::Registry& registry, platform::RegistryRoot root,
                    const std::string& path, const std::string& name, const std::string& text);

// Reads a list value (REG_MULTI_SZ, or a string value as a list of one) through a buffer of
// `bufferSize` bytes. Trailing NULs end the list; an empty string before them is an entry of its
// own, so positions stay paired with those of a parallel list.
bool RegReadMultiString(platform::Registry& registry, platform::RegistryRoot root,
                        const std::string& path, const std::string& name, RegStringList& list,
                        std::size_t bufferSize);
// Each string followed by a NUL and the list ended by one more; the empty list is two NULs.
bool RegWriteMultiString(platform::Registry& registry, platform::RegistryRoot root,
                         const std::string& path, const std::string& name,
                         const RegStringList& list, std::size_t bufferSize);
