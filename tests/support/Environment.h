#pragma once

#include <cstdlib>

// Sets or removes one variable of this process's environment, on POSIX and on Windows (where
// an empty value removes the variable).
inline bool SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  return ::_putenv_s(name, value) == 0;
#else
  return ::setenv(name, value, 1) == 0;
#endif
}

inline void UnsetEnvironment(const char* name) {
#ifdef _WIN32
  ::_putenv_s(name, "");
#else
  ::unsetenv(name);
#endif
}
