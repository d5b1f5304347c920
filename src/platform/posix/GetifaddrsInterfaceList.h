#pragma once

#include "platform/InterfaceList.h"

namespace platform {

// The host's IPv4 interfaces from getifaddrs(), in the order the system gives them.
class GetifaddrsInterfaceList : public InterfaceList {
 public:
  bool Query(std::vector<InterfaceEntry>& entries, std::size_t maxEntries) override;
};

}  // namespace platform
