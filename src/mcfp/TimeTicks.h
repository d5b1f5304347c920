#pragma once
// A count of hundredths of a second and its text form:
// "h:mm:ss.hh", "1 day h:mm:ss.hh" or "N days, h:mm:ss.hh".
//
//   class TimeTicks {
//     TimeTicks();  explicit TimeTicks(std::uint32_t hundredths);
//     static TimeTicks from_string(const std::string& text);  // never fails; unread parts are 0
//     std::string get_printable() const;
//     std::uint32_t value() const;
//   };

#include <cstdint>
#include <string>

class TimeTicks {
 public:
  TimeTicks() = default;
  explicit TimeTicks(std::uint32_t hundredths) : value_(hundredths) {}

  static TimeTicks from_string(const std::string& text);
  std::string get_printable() const;
  std::uint32_t value() const { return value_; }

 private:
  std::uint32_t value_ = 0;
};
