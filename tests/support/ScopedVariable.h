#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "Environment.h"

// An environment variable set (or, with no value, removed) for one test and put back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      SetEnvironment(name, value->c_str());
    } else {
      UnsetEnvironment(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      SetEnvironment(name_, old_->c_str());
    } else {
      UnsetEnvironment(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};
