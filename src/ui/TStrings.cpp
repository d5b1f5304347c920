/*
 * Implements the item list. A read outside the range gives a shared empty string, and an edit
 * outside it is ignored. Each edit that alters the list calls Changed, so the holding control is
 * told.
 */
#include "ui/TStrings.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameTextAscii(const std::string& a, const std::string& b) {
  // Sizes are compared first. Each byte is cast to unsigned char before tolower, so bytes above
  // 127 never reach tolower as negative values. In UTF-8 text only ASCII letters match across
  // case.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const std::string& TStrings::operator[](int index) const {
  static const std::string kEmpty;
  if (index < 0 || index >= Count()) return kEmpty;
  return items_[static_cast<std::size_t>(index)];
}

int TStrings::Add(std::string text) {
  items_.push_back(std::move(text));
  Changed();
  return Count() - 1;
}

void TStrings::Insert(int index, std::string text) {
  if (index < 0 || index > Count()) return;
  items_.insert(items_.begin() + index, std::move(text));
  Changed();
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  Changed();
}

void TStrings::Set(int index, std::string text) {
  if (index < 0 || index >= Count()) return;
  if (items_[static_cast<std::size_t>(index)] == text) return;
  items_[static_cast<std::size_t>(index)] = std::move(text);
  Changed();
}

void TStrings::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TStrings::Assign(std::vector<std::string> items) {
  if (items == items_) return;
  items_ = std::move(items);
  Changed();
}

int TStrings::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (SameTextAscii(items_[static_cast<std::size_t>(i)], text)) return i;
  }
  return -1;
}
