/*
 * Starts Winsock once per process; if that single attempt failed, every call throws with its error
 * code.
 */
#include "platform/win32/Winsock.h"

#include <winsock2.h>

#include "common/KvError.h"

namespace platform {

void EnsureWinsock() {
  static const int result = [] {
    WSADATA data;
    return ::WSAStartup(MAKEWORD(2, 2), &data);
  }();
  if (result != 0) throw KvError("Winsock unavailable", result);
}

}  // namespace platform
