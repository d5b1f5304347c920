#pragma once

#include <cstdint>
#include <string>

#include "common/KvError.h"

// The outcome of the last completed echo request.
struct KvICMPError {
  std::int32_t code = 0;
  std::string message;
  std::uint16_t identifier = 0;
  std::uint16_t sequence = 0;
  std::string address;  // who answered, or who was asked when nobody did
};

// The client's own message table; language catalogues do not replace it.
enum KvICMPMessage {
  kICMPOk = 0,
  kICMPSocketNotReady = 1,  // code -1201
  kICMPReadWriteError = 2,  // code -1202
  kICMPBadPacket = 3,       // code -1203
  kICMPTimeout = 4,         // code -1204
  kICMPUnknown = 5,
};

inline const char* ICMPMessageText(int index) {
  static constexpr const char* kTexts[] = {
      "Ok!",
      "Socket not ready!Please check if the network is ready.",
      "Socket read/write error!",
      "Bad ICMP packet!",
      "Connection timeout!",
      "Unknown error!",
  };
  return index >= 0 && index < 6 ? kTexts[index] : kTexts[kICMPUnknown];
}

// Message `index` with its code: 0 for "Ok!", -(1200 + index) for the failures.
inline int ICMPErrorCode(int index) {
  return index == kICMPOk ? 0 : -(1200 + index);
}

inline KvError ICMPError(int index) {
  return KvError(ICMPMessageText(index), ICMPErrorCode(index));
}
