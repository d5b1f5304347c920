/*
 * Tests the two host-network implementations and the PDF handler lookup. RegistryHostNetwork turns
 * each request into registry writes, recorded launches or a recorded restart, while
 * RecordingHostNetwork only logs the request and does nothing. RegistryDocumentHandlers answers
 * from the presence of registry keys. Each test wires a MemoryRegistry, facts from FakeFacts, a
 * RecordingProcesses and an empty interface list into the object, calls it, then inspects the
 * registry, the recorded calls or the log text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "HostFakes.h"
#include "hostnet/RecordingHostNetwork.h"
#include "hostnet/RegistryHostNetwork.h"
#include "platform/RegistryDocumentHandlers.h"
#include "platform/fake/RecordingProcesses.h"

using hostnet_test::Bytes;
using hostnet_test::FakeFacts;
using platform::MemoryRegistry;
using platform::RegistryRoot;
using platform::RegistryType;
using Kind = platform::RecordingProcesses::Kind;

namespace {

// An interface list with no entries; these tests do not use interfaces, but the constructors
// require a list.
platform::FixedInterfaceList NoInterfaces() {
  return platform::FixedInterfaceList({});
}

TEST(RegistryHostNetworkTest, ResumeCommandIsTheRunOnceValueAsGiven) {
  MemoryRegistry registry;
  // The RunOnce key must already exist, because RegisterResumeCommand writes into it without
  // creating it, as the next test shows.
  registry.CreateKey(RegistryRoot::LocalMachine, kRunOnceKey);
  const auto facts = FakeFacts(Win98Me);
  platform::RecordingProcesses processes;
  auto interfaces = NoInterfaces();
  RegistryHostNetwork host(registry, facts, processes, interfaces);

  // The command is stored verbatim under DSL_QSU as a String with one NUL terminator; nothing is
  // quoted or split.
  host.RegisterResumeCommand("C:\\KV\\setup.exe RunStep2For9X /LEnglish");
  const auto value =
      registry.Get(RegistryRoot::LocalMachine,
                   "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce", "DSL_QSU");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, RegistryType::String);
  EXPECT_EQ(value->data, Bytes(std::string("C:\\KV\\setup.exe RunStep2For9X /LEnglish") + '\0'));
}

// Without the RunOnce key the call changes nothing and the key is still missing afterwards.
TEST(RegistryHostNetworkTest, WithoutTheRunOnceKeyNothingIsCreated) {
  MemoryRegistry registry;
  const auto facts = FakeFacts(Win98Me);
  platform::RecordingProcesses processes;
  auto interfaces = NoInterfaces();
  RegistryHostNetwork(registry, facts, processes, interfaces).RegisterResumeCommand("x");
  EXPECT_FALSE(registry.KeyExists(RegistryRoot::LocalMachine, kRunOnceKey));
}

// The switching program is launched as one program argument even though its path has spaces;
// RenewLease runs arp -d and then ipconfig /renew through command.com; Restart on WinXP requests
// InitiateShutdown.
TEST(RegistryHostNetworkTest, LeaseRenewalGoesThroughTheCommandInterpreterTheProgramPathWhole) {
  MemoryRegistry registry;
  const auto facts = FakeFacts(WinXP);
  platform::RecordingProcesses processes;
  auto interfaces = NoInterfaces();
  RegistryHostNetwork host(registry, facts, processes, interfaces);
  host.StartDhcpSwitchProgram("C:\\Program Files\\KV\\DhcpSwitch.exe");
  host.RenewLease();
  host.Restart();
  EXPECT_EQ(processes.calls,
            (std::vector<platform::RecordingProcesses::Call>{
                {Kind::LaunchHiddenProgram, "C:\\Program Files\\KV\\DhcpSwitch.exe", {}},
                {Kind::LaunchHidden, "command.com /C arp -d", {}},
                {Kind::LaunchHidden, "command.com /C ipconfig /renew", {}}}));
  EXPECT_EQ(processes.restarts,
            std::vector<platform::RestartMethod>{platform::RestartMethod::InitiateShutdown});
  // Family is derived from the version word in the facts.
  EXPECT_EQ(host.Family(), WinXP);
}

// Each call appends a text entry to actions and writes the same text to the log behind a fixed
// prefix, one line per call, without acting on the host.
TEST(RecordingHostNetworkTest, RecordsAndPrintsActionsAndDoesNothing) {
  const auto facts = FakeFacts(Win95NT4);
  auto interfaces = NoInterfaces();
  std::ostringstream log;
  RecordingHostNetwork host(facts, interfaces, &log);
  host.SwitchToDhcp("/p/DhcpSwitch.exe");
  host.RegisterResumeCommand("/p/dslsetup RunStep2For9X /LEnglish");
  host.Restart();
  EXPECT_EQ(host.actions,
            (std::vector<std::string>{"SwitchToDhcp /p/DhcpSwitch.exe",
                                      "RegisterResumeCommand /p/dslsetup RunStep2For9X /LEnglish",
                                      "Restart"}));
  EXPECT_EQ(log.str(),
            "host network (recorded, not done): SwitchToDhcp /p/DhcpSwitch.exe\n"
            "host network (recorded, not done): RegisterResumeCommand /p/dslsetup "
            "RunStep2For9X /LEnglish\n"
            "host network (recorded, not done): Restart\n");
  EXPECT_EQ(host.Family(), Win95NT4);
}

// HasDefaultApplication is true for application/pdf when CurrentUser holds Software\Adobe\Acrobat
// or its Reader subkey; the parent key alone, the same key under LocalMachine, or another MIME
// type all give false.
TEST(RegistryDocumentHandlersTest, PdfReaderIsTheReaderKeyOfTheCurrentUser) {
  struct Case {
    RegistryRoot root;
    const char* key;
    const char* type;
    bool expected;
  };
  const Case cases[] = {
      {RegistryRoot::CurrentUser, "Software\\Adobe\\Acrobat", "application/pdf", true},
      {RegistryRoot::CurrentUser, "Software\\Adobe\\Acrobat\\Reader", "application/pdf", true},
      {RegistryRoot::CurrentUser, "Software\\Adobe", "application/pdf", false},
      {RegistryRoot::LocalMachine, "Software\\Adobe\\Acrobat", "application/pdf", false},
      {RegistryRoot::CurrentUser, "Software\\Adobe\\Acrobat", "text/html", false},
  };
  // A fresh registry per case, holding only that one key, so no case leaks into the next.
  for (const Case& c : cases) {
    MemoryRegistry registry;
    registry.CreateKey(c.root, c.key);
    platform::RegistryDocumentHandlers handlers(registry);
    EXPECT_EQ(handlers.HasDefaultApplication(c.type), c.expected) << c.key << " " << c.type;
    EXPECT_EQ(registry.OpenKeys(), 0u) << "the key is released in every case";
  }
}

}  // namespace
