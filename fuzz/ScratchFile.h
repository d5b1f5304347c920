#pragma once
// A file of a fuzz target's own, memory-backed where available. It is removed when the fuzzer
// exits: libFuzzer ends its runs with exit(), which destroys the targets' static objects.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name, const std::string& extension = {})
      : stem(std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
             "/dslsetup-fuzz-" + name + "-" + std::to_string(::getpid())),
        path(stem + extension) {}
  ~ScratchFile() { Remove(); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Replaces the content.
  void Write(std::string_view content) const {
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
      std::fwrite(content.data(), 1, content.size(), file);
      std::fclose(file);
    }
  }
  // The content; empty when the file does not exist.
  std::string Read() const {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  void Remove() const { std::remove(path.c_str()); }

  const std::string stem;  // the path without the extension
  const std::string path;
};
