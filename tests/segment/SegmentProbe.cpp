// The PC's side of a test segment: started inside the PC's network namespace, it discovers
// modems with a real broadcast, as the wizard does on a customer's PC, and prints what answered.
//
//   segment_probe <namespace> discover <time-out in hundredths of a second>
//     DEVICE <module name> <MAC> <IP address>   one line per reply, in arrival order
//     DESTINATION <address:port>                where the requests went
//     ERROR <code> <message>                    when the discovery raised
//
// It refuses to run (exit 3, nothing opened) unless it is inside the named test namespace
// (dslsetup-..., as `ip netns` keeps it): a broadcast from anywhere else could reach the
// machine's real networks.
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "common/KvError.h"
#include "mcfp/KvMCFPClient.h"
#include "mcfp/KvMCFPRequest.h"
#include "mcfp/MCFPTables.h"
#include "platform/posix/PollEventLoop.h"
#include "platform/posix/UdpNetwork.h"

namespace {

bool InsideTestNamespace(const std::string& name) {
  if (!name.starts_with("dslsetup-") || name.find('/') != std::string::npos) return false;
  struct stat own = {};
  struct stat wanted = {};
  if (::stat("/proc/self/ns/net", &own) != 0 ||
      ::stat(("/run/netns/" + name).c_str(), &wanted) != 0) {
    return false;
  }
  return own.st_dev == wanted.st_dev && own.st_ino == wanted.st_ino;
}

std::string Member(const KvMCFPVarList& discovery, int index) {
  const auto& members = discovery.At(0).members;
  return members && index < members->Count() ? members->At(index).value : std::string("-");
}

int Discover(std::int32_t timeout) {
  platform::PollEventLoop loop;
  platform::UdpNetwork network(loop);
  TComponent root(nullptr);
  try {
    const KvMCFPClient& client = CreateSharedClient(&root, loop, network);
    std::cout << "DESTINATION " << client.Destination().ToString() << std::endl;
    DefaultMCFPDevice() = {"FFFFFFFFFFFF", "tovek"};
    KvMCFPRequest discovery;
    discovery.Variables().Assign(KvMCFPVarList(DiscoveryTable));
    discovery.SetTimeOut(timeout);
    for (bool found = discovery.Discover(true); found; found = discovery.Discover(false)) {
      const KvMCFPVarList& reply = discovery.Variables();
      std::cout << "DEVICE " << Member(reply, 0) << " " << Member(reply, 1) << " "
                << Member(reply, 2) << std::endl;
    }
  } catch (const KvError& error) {
    std::cout << "ERROR " << error.Code() << " " << error.Message() << std::endl;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !InsideTestNamespace(argv[1])) {
    std::cout << "REFUSED: not inside a test namespace" << std::endl;
    return 3;
  }
  const std::string mode = argc > 2 ? argv[2] : "";
  if (mode == "discover" && argc == 4) return Discover(std::atoi(argv[3]));
  std::cerr << "usage: segment_probe <namespace> discover <time-out>\n";
  return 2;
}
