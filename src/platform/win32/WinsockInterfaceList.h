#pragma once

#include "platform/InterfaceList.h"

namespace platform {

// The IPv4 interfaces as Winsock lists them (WSAIoctl with SIO_GET_INTERFACE_LIST).
class WinsockInterfaceList : public InterfaceList {
 public:
  bool Query(std::vector<InterfaceEntry>& entries, std::size_t maxEntries) override;
};

}  // namespace platform
