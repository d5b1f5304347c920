/*
 * Parses dotted text into numeric components and prints them back joined by dots.
 */
#include "mcfp/Oid.h"

Oid::Oid(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '.') ++pos;
    std::uint32_t value = 0;
    // No overflow check; the value wraps at 32 bits. An empty run, as in "1..2", yields a 0
    // component.
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
      value = value * 10u + static_cast<std::uint32_t>(text[pos] - '0');
    }
    components_.push_back(value);
    if (pos >= text.size() || text[pos] == '.') continue;
    if (text[pos] != '$') {
      components_.clear();  // one stray character spoils the whole text
      return;
    }
    // The 0 from the empty run before the '$' is kept, followed by each character's code.
    for (++pos; pos < text.size() && text[pos] != '$'; ++pos) {
      components_.push_back(static_cast<unsigned char>(text[pos]));
    }
    if (pos < text.size()) ++pos;  // the closing "$"
  }
}

std::string Oid::get_printable() const {
  std::string text;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(components_[i]);
  }
  return text;
}
