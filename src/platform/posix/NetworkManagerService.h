#pragma once

#include <string>

#include "platform/WiredNetworkService.h"

namespace platform {

// NetworkManager through its D-Bus API, with sd-bus. Every question opens its own connection,
// makes blocking calls of at most a few seconds and closes it again, so nothing waits in the
// event loop between calls and nothing is cached: the next question sees what changed.
class NetworkManagerService : public WiredNetworkService {
 public:
  // The system bus by default; tests give the address of a private bus.
  explicit NetworkManagerService(std::string busAddress = {})
      : busAddress_(std::move(busAddress)) {}

  const char* Name() const override { return "NetworkManager"; }
  Ipv4Method ActiveWiredMethod() override;
  bool SwitchActiveWiredToAutomatic() override;

 private:
  std::string busAddress_;
};

}  // namespace platform
