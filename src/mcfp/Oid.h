#pragma once
// Dotted numbers: "1.3.6.1"; a run between "$" signs stands for one component per character.
//
//   class Oid {
//     Oid();  explicit Oid(const std::string& text);  // unreadable text gives no components
//     std::size_t len() const;  std::uint32_t operator[](std::size_t i) const;
//     const std::vector<std::uint32_t>& components() const;
//     std::string get_printable() const;  // components joined by "."
//   };

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Oid {
 public:
  Oid() = default;
  explicit Oid(const std::string& text);

  std::size_t len() const { return components_.size(); }
  std::uint32_t operator[](std::size_t i) const { return components_[i]; }
  const std::vector<std::uint32_t>& components() const { return components_; }
  std::string get_printable() const;

 private:
  std::vector<std::uint32_t> components_;
};
