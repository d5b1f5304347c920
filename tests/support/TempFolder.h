/*
 * Gives a test a scratch folder under the system temporary folder, deleted with all its contents
 * on destruction; Write stores a file there and returns its full path, Path only builds that path,
 * and Read returns a file's bytes unchanged.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

// A private folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    // The process id and a counter shared by every instance keep names distinct between test
    // processes and between folders of one process, so successive folders end in -0, -1 and so on.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("dslsetup-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name) const { return (path_ / name).string(); }
  std::string Write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
    return Path(name);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};
