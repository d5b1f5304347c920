/*
 * Drives NetworkManagerService against dbusmock's NetworkManager template on a dbus-daemon that
 * the test starts in a temporary folder. The mock's state is read back through a helper Python
 * script. PrivateBus starts the daemon, takes its address from the first output line, points
 * DBUS_SESSION_BUS_ADDRESS at it, starts the mock, and polls the script until it answers; an empty
 * Address() means setup failed. Populate fills the mock with a named scenario and returns the
 * object paths of its wired profile and device. The tests skip when dbus-daemon or
 * python3-dbusmock is missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "../support/ChildProcess.h"
#include "../support/TempFolder.h"
#include "platform/posix/NetworkManagerService.h"

// NetworkManagerService against dbusmock's NetworkManager on a private bus this test starts:
// the machine's own buses are never touched.

namespace {

using Ipv4Method = platform::WiredNetworkService::Ipv4Method;

const std::string kPython = "/usr/bin/python3";
const std::string kDaemon = "/usr/bin/dbus-daemon";
const std::string kMockScript =
    std::string(DSLSETUP_SOURCE_DIR) + "/tests/platform/networkmanager_mock.py";

// The policy lets any client own any name and send to any destination. @DIR@ is replaced at run
// time with the temporary folder where the socket is created.
constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@DIR@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Runs a program to its end and returns its output, or nothing when it failed.
std::optional<std::string> Run(const std::vector<std::string>& argv) {
  // Returns nullopt both when the child fails to start and when it exits with a nonzero status;
  // 20000 is the limit passed to Finish.
  ChildProcess child(argv);
  std::string output;
  if (!child.Started() || child.Finish(output, 20000) != 0) return std::nullopt;
  return output;
}

// Empty means both tools are present. Otherwise the text names what to install and becomes the
// skip reason.
std::string MissingTools() {
  if (!std::filesystem::exists(kDaemon)) return "dbus-daemon (package dbus) is not installed";
  if (!Run({kPython, "-c", "import dbusmock"})) {
    return "python3-dbusmock is not installed for " + kPython;
  }
  return {};
}

// A private session bus, with dbusmock's NetworkManager on it when asked.
class PrivateBus {
 public:
  // "@DIR@" is five characters, hence the replace length of 5. --print-address=1 makes the daemon
  // write its address to its standard output, which is read as one line with a 10 s limit. The
  // constructor stops early when no address came or no mock is wanted.
  explicit PrivateBus(bool withNetworkManager) {
    std::string config = kBusConfig;
    config.replace(config.find("@DIR@"), 5, folder_.Path(""));
    const std::string configFile = folder_.Write("bus.conf", config);
    daemon_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        kDaemon, "--config-file=" + configFile, "--nofork", "--print-address=1"});
    address_ = daemon_->ReadLine(10000).value_or("");
    if (address_.empty() || !withNetworkManager) return;
    // The children find the private bus as their session bus.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    // The mock runs with --session, so it joins whatever bus the environment variable just set
    // names.
    mock_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        kPython, "-m", "dbusmock", "--session", "--template", "networkmanager"});
    // Ready once the mock answers on the bus.
    for (int attempt = 0; attempt < 100; ++attempt) {
      // The mock is polled up to 100 times, 100 ms apart, which is about 10 s in all.
      if (Mock({"ready"})) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Clearing the address is how a mock that never answered shows up in tests: Address() is
    // empty.
    address_.clear();
  }
  // The mock is stopped before the daemon it is connected to. The environment variable is cleared
  // so a later PrivateBus starts from a clean environment.
  ~PrivateBus() {
    mock_.reset();
    daemon_.reset();
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }

  const std::string& Address() const { return address_; }

  // The arguments are taken by value so the interpreter and script path can be put in front;
  // {"ready"} runs python3 with the mock script and "ready".
  std::optional<std::string> Mock(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {kPython, kMockScript});
    return Run(arguments);
  }
  // "wired" and "device" of a populated scenario.
  std::map<std::string, std::string> Populate(const std::string& scenario) const {
    // The script prints whitespace-separated "name path" pairs; a later duplicate name overwrites
    // an earlier one, and a failed script gives an empty map.
    std::map<std::string, std::string> paths;
    std::istringstream lines(Mock({"populate", scenario}).value_or(""));
    std::string name;
    std::string path;
    while (lines >> name >> path) paths[name] = path;
    return paths;
  }

 private:
  TempFolder folder_;
  std::unique_ptr<ChildProcess> daemon_;
  std::unique_ptr<ChildProcess> mock_;
  std::string address_;
};

class NetworkManagerServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = MissingTools(); !missing.empty()) GTEST_SKIP() << missing;
  }
  // Lines "section.key=value" of a profile as the mock holds it.
  static std::string Settings(const PrivateBus& bus, const std::string& profile) {
    return bus.Mock({"settings", profile}).value_or("");
  }
};

// The leading "\n" lets the first line match. The trailing "\n" requires a whole line, so "a=1"
// does not match inside "a=10", and the last line matches only if the text ends with a line break.
bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// The static profile reports Other before the switch. After it, the method must be auto with the
// address, addresses and dns lists emptied, while unrelated keys keep their values. The "active"
// output must also list the wired profile on its device and have exactly three lines.
TEST_F(NetworkManagerServiceTest, StaticWiredConnectionIsSwitchedToDhcpAndActivatedAgain) {
  PrivateBus bus(true);
  ASSERT_FALSE(bus.Address().empty()) << "the private bus or the mock did not start";
  const auto paths = bus.Populate("static");
  ASSERT_EQ(paths.size(), 2u);
  platform::NetworkManagerService service(bus.Address());

  EXPECT_EQ(service.ActiveWiredMethod(), Ipv4Method::Other);
  ASSERT_TRUE(service.SwitchActiveWiredToAutomatic());

  const std::string settings = Settings(bus, paths.at("wired"));
  EXPECT_TRUE(HasLine(settings, "ipv4.method=auto")) << settings;
  EXPECT_TRUE(HasLine(settings, "ipv4.address-data=[]")) << settings;
  EXPECT_TRUE(HasLine(settings, "ipv4.addresses=[]")) << settings;
  EXPECT_TRUE(HasLine(settings, "ipv4.dns=[]")) << settings;
  // Everything else of the profile stays as it was.
  EXPECT_TRUE(HasLine(settings, "ipv4.may-fail=false")) << settings;
  EXPECT_TRUE(HasLine(settings, "connection.id=Wired")) << settings;
  EXPECT_TRUE(HasLine(settings, "connection.type=802-3-ethernet")) << settings;
  // The profile was activated again on its own device: that renews the lease.
  const std::string active = bus.Mock({"active"}).value_or("");
  EXPECT_TRUE(HasLine(active, paths.at("wired") + " " + paths.at("device"))) << active;
  EXPECT_EQ(std::count(active.begin(), active.end(), '\n'), 3) << active;

  EXPECT_EQ(service.ActiveWiredMethod(), Ipv4Method::Automatic);
}

TEST_F(NetworkManagerServiceTest, WiredConnectionAlreadyOnDhcp) {
  PrivateBus bus(true);
  ASSERT_FALSE(bus.Address().empty());
  ASSERT_EQ(bus.Populate("dhcp").size(), 2u);
  platform::NetworkManagerService service(bus.Address());
  EXPECT_EQ(service.ActiveWiredMethod(), Ipv4Method::Automatic);
}

// In the "none" scenario the "active" output stays at one line, showing that the refused switch
// activated nothing.
TEST_F(NetworkManagerServiceTest, WithoutAnActiveWiredConnectionNothingIsSwitched) {
  PrivateBus bus(true);
  ASSERT_FALSE(bus.Address().empty());
  bus.Populate("none");
  platform::NetworkManagerService service(bus.Address());
  // The active wireless connection takes DHCP, but it is not the wired one.
  EXPECT_EQ(service.ActiveWiredMethod(), Ipv4Method::NoWiredConnection);
  EXPECT_FALSE(service.SwitchActiveWiredToAutomatic());
  const std::string active = bus.Mock({"active"}).value_or("");
  EXPECT_EQ(std::count(active.begin(), active.end(), '\n'), 1) << active;
}

// Both a bus without NetworkManager and a socket path that does not exist must report
// ServiceAbsent and refuse to switch.
TEST_F(NetworkManagerServiceTest, NetworkManagerAbsent) {
  PrivateBus bus(false);
  ASSERT_FALSE(bus.Address().empty());
  TempFolder nowhere;
  const std::string cases[] = {bus.Address(), "unix:path=" + nowhere.Path("no-bus")};
  for (const std::string& address : cases) {
    platform::NetworkManagerService service(address);
    EXPECT_EQ(service.ActiveWiredMethod(), Ipv4Method::ServiceAbsent) << address;
    EXPECT_FALSE(service.SwitchActiveWiredToAutomatic()) << address;
  }
}

}  // namespace
