#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// An ordered list of item texts (combo box and list box items, radio group choices). The
// control that holds it is told after every change.
class TStrings {
 public:
  TStrings() = default;
  explicit TStrings(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  // Out-of-range indexes read as the empty text.
  const std::string& operator[](int index) const;
  const std::string& Strings(int index) const { return (*this)[index]; }
  const std::vector<std::string>& Items() const { return items_; }

  int Add(std::string text);
  // Inserting at Count() appends; other indexes outside 0..Count() are ignored.
  void Insert(int index, std::string text);
  // Indexes outside the list are ignored.
  void Delete(int index);
  void Set(int index, std::string text);
  void Clear();
  void Assign(std::vector<std::string> items);
  // Position of `text` compared without regard to ASCII case, -1 when absent.
  int IndexOf(const std::string& text) const;

 private:
  void Changed() const {
    if (onChange_) onChange_();
  }

  std::vector<std::string> items_;
  std::function<void()> onChange_;
};
