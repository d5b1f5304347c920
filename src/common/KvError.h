#pragma once

#include <stdexcept>
#include <string>

// The system's one error object: a message text and a signed code. Catalogue
// errors carry negative codes; the runtime's own conversion errors carry 0.
class KvError : public std::runtime_error {
 public:
  KvError(std::string message, int code) : std::runtime_error(std::move(message)), code_(code) {}

  const char* Message() const noexcept { return what(); }
  int Code() const noexcept { return code_; }

 private:
  int code_;
};
