#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <vector>

// A list of unsigned numbers cut from a delimited text such as "1,2,3". The characters are not
// tested here: keystroke filtering has already left only digits and delimiters.
template <typename T>
class KvNumList {
 public:
  char Delimiter() const { return delimiter_; }
  void SetDelimiter(char delimiter) { delimiter_ = delimiter; }

  std::int32_t Count() const { return count_; }
  T Item(std::int32_t index) const { return items_[static_cast<std::size_t>(index)]; }

  // 0 for an empty text, otherwise one more than the number of delimiters.
  std::int32_t CountItems(const std::string& text) const {
    if (text.empty()) return 0;
    std::int32_t count = 1;
    for (const char c : text)
      if (c == delimiter_) ++count;
    return count;
  }

  void Parse(const std::string& text) {
    items_.clear();
    count_ = CountItems(text);
    if (count_ == 0) return;
    try {
      items_.assign(static_cast<std::size_t>(count_), T{0});
    } catch (const std::bad_alloc&) {
      count_ = 0;
      return;
    }
    std::size_t index = 0;
    bool inFraction = false;
    for (const char c : text) {
      if (c == delimiter_) {
        ++index;
        inFraction = false;
      } else if (c == '.') {
        inFraction = true;  // items keep only their whole part
      } else if (!inFraction) {
        items_[index] = static_cast<T>(items_[index] * T{10} +
                                       static_cast<T>(static_cast<unsigned char>(c) - 48u));
      }
    }
  }

  bool AllInRange(T minimum, T maximum) const {
    for (const T item : items_)
      if (item < minimum || item > maximum) return false;
    return true;
  }

 private:
  char delimiter_ = '.';
  std::int32_t count_ = 0;
  std::vector<T> items_;
};
