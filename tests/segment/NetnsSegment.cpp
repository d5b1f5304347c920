/*
 * Builds a private four-namespace test segment with iproute2 and takes it down again. The
 * constructor checks for root and a working ip, clears namespaces left by dead test processes,
 * then creates the namespaces. It wires veth pairs, a bridge, addresses, routes and sysctls, and
 * waits for every link to report UP before setting ready_. Each step goes through Run, which
 * records a failing command and its output in why_. Any failure calls Remove, which deletes only
 * the namespaces listed in created_, so a half-built segment leaves nothing behind.
 */
#include "NetnsSegment.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "ChildProcess.h"

namespace {

// Shared by the names this process creates and the scan for stale ones, which must agree on it.
constexpr const char* kPrefix = "dslsetup-";

std::vector<std::string> Ip(std::initializer_list<std::string> arguments) {
  std::vector<std::string> argv{"ip"};
  argv.insert(argv.end(), arguments);
  return argv;
}

// Namespaces of test processes that are gone: a test killed by its time-out cannot clean up.
void RemoveStaleNamespaces() {
  // With an error code a missing /run/netns ends the loop at once instead of throwing.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/run/netns", error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kPrefix)) continue;
    // The last dash comes before the owner's process id, e.g. dslsetup-modem2-4711 gives 4711.
    // Names whose tail is empty or not all digits are left alone.
    const auto dash = name.rfind('-');
    const std::string digits = name.substr(dash + 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t owner = static_cast<pid_t>(std::stol(digits));
    // Signal 0 only probes: a namespace is deleted just when its owner is gone (ESRCH), while a
    // live owner or another error such as EPERM keeps it.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    std::string ignored;
    RunProgram(Ip({"netns", "del", name}), ignored);
  }
}

}  // namespace

std::vector<std::string> NetnsSegment::Inside(const std::string& space,
                                              std::vector<std::string> argv) {
  // env -u drops these two variables for the wrapped program alone; argv follows as the command
  // env runs.
  std::vector<std::string> wrapped{"ip",
                                   "netns",
                                   "exec",
                                   space,
                                   "env",
                                   "-u",
                                   "DSLSETUP_LOOPBACK_ONLY",
                                   "-u",
                                   "DSLSETUP_MCFP_TARGET"};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

NetnsSegment::NetnsSegment() {
  if (::geteuid() != 0) {
    why_ = "network namespaces need root (ip netns); run this test as root to use a real segment";
    return;
  }
  std::string output;
  // Running ip -V proves the program is there and runs; its output is not needed.
  if (RunProgram(Ip({"-V"}), output) != 0) {
    why_ = "the ip command of iproute2 is missing";
    return;
  }
  RemoveStaleNamespaces();
  const std::string pid = std::to_string(::getpid());
  pc_ = kPrefix + std::string("pc-") + pid;
  modem_ = kPrefix + std::string("modem-") + pid;
  modem2_ = kPrefix + std::string("modem2-") + pid;
  net_ = kPrefix + std::string("net-") + pid;
  // A name enters created_ only after its add succeeds, so Remove never deletes a namespace this
  // object did not make. Run's failure text stays after the prefix.
  for (const std::string* space : {&pc_, &modem_, &modem2_, &net_}) {
    if (!Run(Ip({"netns", "add", *space}))) {
      why_ = "cannot create network namespaces here: " + why_;
      Remove();
      return;
    }
    created_.push_back(*space);
  }
  // Each veth pair is made inside the namespaces it joins, so no end ever exists in the
  // machine's own namespace.
  const bool built =
      Run(Ip({"-n", pc_, "link", "add", "eth0", "type", "veth", "peer", "name", "lan0", "netns",
              modem_})) &&
      Run(Ip({"-n", modem2_, "link", "add", "eth0", "type", "veth", "peer", "name", "lan1", "netns",
              modem_})) &&
      Run(Ip({"-n", net_, "link", "add", "eth0", "type", "veth", "peer", "name", "wan0", "netns",
              modem_})) &&
      Run(Ip({"-n", modem_, "link", "add", "br0", "type", "bridge"})) &&
      Run(Ip({"-n", modem_, "link", "set", "lan0", "master", "br0"})) &&
      Run(Ip({"-n", modem_, "link", "set", "lan1", "master", "br0"})) &&
      Run(Ip({"-n", pc_, "addr", "add", std::string(kPcAddress) + "/24", "dev", "eth0"})) &&
      Run(Ip({"-n", modem_, "addr", "add", std::string(kModemAddress) + "/24", "dev", "br0"})) &&
      Run(Ip({"-n", modem2_, "addr", "add", std::string(kSecondModemAddress) + "/24", "dev",
              "eth0"})) &&
      Run(Ip({"-n", modem_, "addr", "add", "198.18.2.1/24", "dev", "wan0"})) &&
      Run(Ip({"-n", net_, "addr", "add", std::string(kNetAddress) + "/24", "dev", "eth0"})) &&
      Run(Ip({"-n", pc_, "link", "set", "lo", "up"})) &&
      Run(Ip({"-n", pc_, "link", "set", "eth0", "up"})) &&
      Run(Ip({"-n", modem2_, "link", "set", "lo", "up"})) &&
      Run(Ip({"-n", modem2_, "link", "set", "eth0", "up"})) &&
      Run(Ip({"-n", net_, "link", "set", "lo", "up"})) &&
      Run(Ip({"-n", net_, "link", "set", "eth0", "up"})) &&
      Run(Ip({"-n", modem_, "link", "set", "lo", "up"})) &&
      Run(Ip({"-n", modem_, "link", "set", "lan0", "up"})) &&
      Run(Ip({"-n", modem_, "link", "set", "lan1", "up"})) &&
      Run(Ip({"-n", modem_, "link", "set", "wan0", "up"})) &&
      Run(Ip({"-n", modem_, "link", "set", "br0", "up"})) &&
      // a broadcast to 255.255.255.255 leaves by the default route's interface
      Run(Ip({"-n", pc_, "route", "add", "default", "via", kModemAddress})) &&
      Run(Ip({"-n", modem2_, "route", "add", "default", "via", kModemAddress})) &&
      Run(Ip({"-n", net_, "route", "add", "default", "via", "198.18.2.1"})) &&
      Run({"ip", "netns", "exec", modem_, "sysctl", "-q", "-w", "net.ipv4.ip_forward=1"}) &&
      // any user of the PC may ping, as on a desktop, even where the test lacks raw sockets
      Run({"ip", "netns", "exec", pc_, "sysctl", "-q", "-w",
           "net.ipv4.ping_group_range=0 2147483647"});
  // The && chain stops at the first failing step, whose command and output Run left in why_.
  // Deleting the namespaces also removes the links made inside them.
  if (!built || !WaitForCarrier()) {
    why_ = "cannot build the segment: " + why_;
    Remove();
    return;
  }
  ready_ = true;
}

NetnsSegment::~NetnsSegment() {
  Remove();
}

// The sysctl is inverted: answering pings means icmp_echo_ignore_all=0. A failure leaves its
// reason in why_.
bool NetnsSegment::SetNetAnswersPings(bool answers) {
  return Run({"ip", "netns", "exec", net_, "sysctl", "-q", "-w",
              std::string("net.ipv4.icmp_echo_ignore_all=") + (answers ? "0" : "1")});
}

// On failure why_ is replaced by the command's words joined with spaces, then its output, e.g. "ip
// netns add dslsetup-pc-42 failed: ...".
bool NetnsSegment::Run(const std::vector<std::string>& argv) {
  std::string output;
  if (RunProgram(argv, output) == 0) return true;
  why_.clear();
  for (const std::string& arg : argv) why_ += arg + " ";
  why_ += "failed: " + output;
  return false;
}

bool NetnsSegment::WaitForCarrier() {
  // The kernel reports a new link's carrier up to a second after it was set up, and drops
  // what is sent before.
  const std::pair<const std::string*, const char*> links[] = {
      {&pc_, "eth0"},    {&modem2_, "eth0"}, {&net_, "eth0"},  {&modem_, "lan0"},
      {&modem_, "lan1"}, {&modem_, "wan0"},  {&modem_, "br0"},
  };
  // 100 rounds of 50 ms give the five seconds the message names. A round passes only if all seven
  // links show "state UP". The exit status of show is ignored; only that text counts.
  for (int attempt = 0; attempt < 100; ++attempt) {
    bool up = true;
    for (const auto& [space, link] : links) {
      std::string output;
      RunProgram(Ip({"-n", *space, "-o", "link", "show", "dev", link}), output);
      up = up && output.find("state UP") != std::string::npos;
    }
    if (up) return true;
    ::usleep(50000);
  }
  why_ = "the links did not come up within five seconds";
  return false;
}

// Failures of netns del are ignored, and created_ is cleared so the destructor's call after a
// failed build does nothing.
void NetnsSegment::Remove() {
  // The veth pairs and the bridge go with their namespaces.
  for (const std::string& space : created_) {
    std::string ignored;
    RunProgram(Ip({"netns", "del", space}), ignored);
  }
  created_.clear();
}
