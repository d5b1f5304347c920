#pragma once

namespace platform {

// The desktop's network service as far as the wizard needs it: how the active wired
// connection takes its IPv4 address, and switching it to automatic addressing.
class WiredNetworkService {
 public:
  enum class Ipv4Method {
    Automatic,          // DHCP
    Other,              // a static address or anything else not automatic
    NoWiredConnection,  // the service runs but no wired connection is active
    ServiceAbsent,      // the service cannot be reached
  };

  virtual ~WiredNetworkService() = default;
  // How the log names the service.
  virtual const char* Name() const = 0;
  virtual Ipv4Method ActiveWiredMethod() = 0;
  // Sets the active wired connection's profile to automatic addressing (dropping its static
  // addresses, gateway and name servers) and activates it again, which also renews the lease.
  // False when there is nothing to switch or the service refused.
  virtual bool SwitchActiveWiredToAutomatic() = 0;
};

}  // namespace platform
