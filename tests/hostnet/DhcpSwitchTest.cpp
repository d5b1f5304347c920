/*
 * Tests SwitchHostToDhcp and RestartComputer against an in-memory registry loaded from .reg
 * fixtures and a process recorder, so every registry write, launch and restart request can be
 * checked without touching the host. Each case builds a fresh MemoryRegistry and
 * RecordingProcesses and runs the function for one OS family taken from FakeFacts. It then
 * compares the ordered write log, the stored bytes and types, the recorded launches, and that
 * every key handle was closed. The last test runs the real PosixProcesses under several values of
 * an environment variable and expects every restart to be refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "HostFakes.h"
#include "hostnet/DhcpSwitch.h"
#include "hostnet/HostTcpIpState.h"
#include "platform/posix/PosixProcesses.h"

using hostnet_test::Bytes;
using hostnet_test::FakeFacts;
using hostnet_test::LoadFixture;
using platform::MemoryRegistry;
using platform::RegistryType;

namespace {

constexpr auto kMachine = platform::RegistryRoot::LocalMachine;
// Copies of the host key paths as std::string, so expectations can build full paths with +.
const std::string kNetTrans = hostkeys::kNetTrans;
const std::string kMstcp = hostkeys::kMstcp;
const std::string kInterfaces = hostkeys::kTcpipInterfaces;
// This path has no spaces, so the recorded launch target equals it exactly, with no quotes added.
constexpr const char* kProgram = "/opt/dslsetup/DhcpSwitch.exe";

// The command lines started hidden, in order.
std::vector<std::string> Hidden(const platform::RecordingProcesses& processes) {
  std::vector<std::string> lines;
  for (const auto& call : processes.calls) {
    // Any call of another kind fails the test here rather than being collected, so comparing the
    // result also asserts that only hidden launches happened.
    EXPECT_EQ(call.kind, platform::RecordingProcesses::Kind::LaunchHidden);
    lines.push_back(call.target);
  }
  return lines;
}

// "path|name" of every write, in order.
std::vector<std::string> WrittenNames(const MemoryRegistry& registry) {
  std::vector<std::string> names;
  // Only where each write went is kept; the written bytes are checked separately with Get.
  for (const auto& write : registry.Writes()) names.push_back(write.path + "|" + write.name);
  return names;
}

// On Win98Me the fixture's static binding 0000 has its address, mask and gateway reset, then the
// MSTCP DNS values are written; no program is started on this family.
TEST(SwitchHostToDhcp, Win9xRewritesOnlyBindingsWithAStaticAddress) {
  MemoryRegistry registry;
  LoadFixture(registry, "win9x.reg");
  platform::RecordingProcesses processes;
  SwitchHostToDhcp(registry, FakeFacts(Win98Me), processes, kProgram);

  const std::string binding = kNetTrans + "\\0000";
  EXPECT_EQ(WrittenNames(registry),
            (std::vector<std::string>{binding + "|IPAddress", binding + "|IPMask",
                                      binding + "|DefaultGateway", kMstcp + "|EnableDNS",
                                      kMstcp + "|NameServer", kMstcp + "|HostName"}));
  EXPECT_EQ(registry.Get(kMachine, binding, "IPAddress")->data,
            Bytes(std::string_view("0.0.0.0\0", 8)));
  EXPECT_EQ(registry.Get(kMachine, binding, "DefaultGateway")->data,
            Bytes(std::string_view("\0", 1)));
  // EnableDNS is turned off as a DWORD of four zero bytes, not as a string.
  EXPECT_EQ(registry.Get(kMachine, kMstcp, "EnableDNS")->type, RegistryType::Dword);
  EXPECT_EQ(registry.Get(kMachine, kMstcp, "EnableDNS")->data,
            (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_TRUE(processes.calls.empty());
  // The state reader must agree with the writer: after the switch, IsHostOnDhcp reports DHCP for
  // this family.
  EXPECT_TRUE(IsHostOnDhcp(registry, FakeFacts(Win98Me)));
  // Every key handle opened during the switch must have been closed again.
  EXPECT_EQ(registry.OpenKeys(), 0u);
}

// Adding a second static binding 0001 doubles the six writes to twelve, with EnableDNS written
// twice, so the MSTCP values are written once for each static binding rather than once overall.
TEST(SwitchHostToDhcp, Win9xWritesTheDnsValuesForEveryStaticBinding) {
  MemoryRegistry registry;
  LoadFixture(registry, "win9x.reg");
  registry.Put(kMachine, kNetTrans + "\\0001", "IPAddress", RegistryType::String,
               Bytes(std::string_view("10.0.0.9\0", 9)));
  platform::RecordingProcesses processes;
  SwitchHostToDhcp(registry, FakeFacts(Win98Me), processes, kProgram);
  const auto names = WrittenNames(registry);
  EXPECT_EQ(names.size(), 12u);
  EXPECT_EQ(std::count(names.begin(), names.end(), kMstcp + "|EnableDNS"), 2);
}

// For each NT family, interfaces {A} and {B} have DefaultGateway and NameServer cleared in that
// order, only Win2000 also clears DhcpNameServer, and the program is launched once per adapter.
TEST(SwitchHostToDhcp, NtClearsEachAdapterAndStartsTheSwitchingProgramPerAdapter) {
  struct Case {
    OsFamily family;
    bool clearsDhcpNameServer;
  };
  for (const auto& [family, clearsDhcpNameServer] :
       {Case{Win2000, true}, Case{WinXP, false}, Case{WinLater, false}}) {
    MemoryRegistry registry;
    LoadFixture(registry, "nt.reg");
    platform::RecordingProcesses processes;
    SwitchHostToDhcp(registry, FakeFacts(family), processes, kProgram);

    std::vector<std::string> expected;
    for (const char* adapter : {"\\{A}", "\\{B}"}) {
      expected.push_back(kInterfaces + adapter + "|DefaultGateway");
      expected.push_back(kInterfaces + adapter + "|NameServer");
      if (clearsDhcpNameServer) expected.push_back(kInterfaces + adapter + "|DhcpNameServer");
    }
    EXPECT_EQ(WrittenNames(registry), expected) << family;
    // The cleared gateway stays a multi-string holding the empty list: just the two terminating
    // NUL bytes.
    const auto gateway = registry.Get(kMachine, kInterfaces + "\\{B}", "DefaultGateway");
    EXPECT_EQ(gateway->type, RegistryType::MultiString);
    EXPECT_EQ(gateway->data, (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(Hidden(processes), (std::vector<std::string>{kProgram, kProgram})) << family;
    EXPECT_EQ(registry.OpenKeys(), 0u);
  }
}

// A program path containing spaces is launched wrapped in double quotes; the dc21x41 fixture gives
// exactly one launch.
TEST(SwitchHostToDhcp, QuotesAProgramPathWithSpaces) {
  MemoryRegistry registry;
  LoadFixture(registry, "dc21x41.reg");
  platform::RecordingProcesses processes;
  SwitchHostToDhcp(registry, FakeFacts(WinXP), processes, "C:\\Program Files\\Setup\\Dhcp.exe");
  EXPECT_EQ(Hidden(processes), std::vector<std::string>{"\"C:\\Program Files\\Setup\\Dhcp.exe\""});
}

// Win95NT4 leaves even a registry holding both fixtures untouched, and Win98Me or WinXP on a
// registry without the keys neither writes nor launches anything.
TEST(SwitchHostToDhcp, ChangesNothingOnWin95Nt4OrWithoutTheKeys) {
  MemoryRegistry registry;
  LoadFixture(registry, "win9x.reg");
  LoadFixture(registry, "nt.reg");
  platform::RecordingProcesses processes;
  SwitchHostToDhcp(registry, FakeFacts(Win95NT4), processes, kProgram);
  MemoryRegistry empty;
  // The same recorder collects all three calls, so the single empty check below covers every one
  // of them.
  SwitchHostToDhcp(empty, FakeFacts(Win98Me), processes, kProgram);
  SwitchHostToDhcp(empty, FakeFacts(WinXP), processes, kProgram);
  EXPECT_TRUE(registry.Writes().empty());
  EXPECT_TRUE(empty.Writes().empty());
  EXPECT_TRUE(processes.calls.empty());
}

// Only Win98Me restarts through ExitWindows; Win95NT4 and all NT families request
// InitiateShutdown, and each family records exactly one restart.
TEST(RestartComputer, Win9xExitsWindowsAndEveryOtherFamilyTakesThePrivilegePath) {
  using platform::RestartMethod;
  for (OsFamily family : {Win98Me, Win95NT4, Win2000, WinXP, WinLater}) {
    platform::RecordingProcesses processes;
    RestartComputer(FakeFacts(family), processes);
    const auto expected =
        family == Win98Me ? RestartMethod::ExitWindows : RestartMethod::InitiateShutdown;
    EXPECT_EQ(processes.restarts, std::vector<RestartMethod>{expected}) << family;
  }
}

}  // namespace

namespace {

// Unset, "0", "yes" and "1 " with a trailing space are each tried with both restart methods.
TEST(RestartComputer, TheRealProcessesRefuseWithoutTheExplicitOptIn) {
  // Only exactly "1" would allow it; this test never sets that.
  for (const char* setting : {static_cast<const char*>(nullptr), "0", "yes", "1 "}) {
    // Overwrite flag 1 replaces the value left by the previous iteration.
    if (setting)
      ::setenv("DSLSETUP_ALLOW_RESTART", setting, 1);
    else
      ::unsetenv("DSLSETUP_ALLOW_RESTART");
    // A new PosixProcesses is created for each setting, after the environment has been changed.
    platform::PosixProcesses processes;
    EXPECT_FALSE(processes.Restart(platform::RestartMethod::InitiateShutdown));
    EXPECT_FALSE(processes.Restart(platform::RestartMethod::ExitWindows));
  }
  ::unsetenv("DSLSETUP_ALLOW_RESTART");
}

}  // namespace
