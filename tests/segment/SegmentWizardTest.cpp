// The wizard as on a customer's PC: the shipped program folder, the real sockets and the real
// loop, run from the PC's namespace of a private segment. Discovery is a real broadcast to
// 255.255.255.255:64512, the settings go to the simulator that answered, and the Internet test
// reaches a host behind the modem, which forwards between the PC's side and the net's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../e2e/WizardDriver.h"
#include "ChildProcess.h"
#include "NetnsSegment.h"
#include "SavedModemState.h"
#include "ScopedVariable.h"
#include "SegmentModem.h"
#include "TempFolder.h"
#include "ThreadInNamespace.h"
#include "hostnet/RecordingHostNetwork.h"
#include "mcfp/KvMCFPClient.h"
#include "mcfp/MCFPTables.h"
#include "platform/DocumentHandlers.h"
#include "platform/InterfaceList.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/posix/CurlHttpClient.h"
#include "platform/posix/OpenSSLSecureRandom.h"
#include "platform/posix/PollEventLoop.h"
#include "platform/posix/PosixIcmpNetwork.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSystemFacts.h"
#include "platform/posix/PrivateProfileFile.h"
#include "platform/posix/UdpNetwork.h"
#include "resources/MessageCatalogue.h"

namespace {

// Short waits, and time-outs of the transfers long enough for a busy machine; the DSL line and the
// account of the simulators match the shipped "Telstra BigPond" profile and the account typed
// below.
const std::string kQuickSetup =
    "DiscoverTimeout=1\n"
    "ConfigSavedWaitTime=1\n"
    "ResetWaitTime=1\n"
    "CheckSWLinkStatusInterval=1\n"
    "DefaultTimeout=5\n"
    "InternetTestIPAddresses=" +
    std::string(NetnsSegment::kNetAddress) + "\n";

struct Modem {
  bool second;  // in the second device's namespace instead of the modem's
  std::string mac, model;
  int delayMs;
};

struct Outcome {
  std::vector<int> pages;
  std::vector<std::string> messages;
  bool closed = false;
  std::string chosenMac;
};

// Walks the typical installation: account typed, wireless kept.
void Install(WizardDriver& d) {
  for (int page : {0, 1, 3, 4, 6}) {
    if (!d.On(page)) return;
    d.Next();
  }
  if (!d.On(8)) return;
  d.Type("ED_PPPUsername", "user@isp");
  d.Type("ED_PPPPassword", "secret");
  d.Type("ED_PPPConfirmPassword", "secret");
  d.Next();
  if (d.On(10)) d.Next();
  if (d.On(14)) d.Next();
}
// Up to the ISP page, where the modem has been chosen.
void FindModem(WizardDriver& d) {
  for (int page : {0, 1, 3, 4}) {
    if (!d.On(page)) return;
    d.Next();
  }
  d.On(6);
}

class RealSegmentWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!segment.Ready()) GTEST_SKIP() << segment.Why();
  }

  // The simulators, each saving its configuration to "<MAC>.state".
  void StartModems(const std::vector<Modem>& list) {
    for (const Modem& m : list) {
      auto modem = StartSegmentModem(
          m.second ? segment.SecondModem() : segment.Modem(),
          {"--mac", m.mac, "--model", m.model, "--delay", std::to_string(m.delayMs), "--reset-time",
           "200", "--state", folder.Path(m.mac + ".state")});
      ASSERT_NE(modem, nullptr);
      modems.push_back(std::move(modem));
    }
  }
  // A web server on port 80 of the net's host.
  void StartWebServer() {
    folder.Write("index.html", "The Internet, as far as this test goes.\n");
    web = std::make_unique<ChildProcess>(
        NetnsSegment::Inside(segment.Net(),
                             {"python3", "-u", "-m", "http.server", "80", "--bind",
                              NetnsSegment::kNetAddress, "--directory", folder.Path("")}),
        true);
    const auto serving = web->ReadLine(10000);
    ASSERT_TRUE(serving && serving->starts_with("Serving HTTP"))
        << "the web server did not start: " << serving.value_or("(nothing)");
  }
  std::string SavedBy(const std::string& mac) {
    return TempFolder::Read(folder.Path(mac + ".state"));
  }

  // The headless wizard with the real seams in the PC's namespace, walked by `script`.
  Outcome RunWizard(const std::string& setup, const std::function<void(WizardDriver&)>& script) {
    Outcome outcome;
    ThreadInNamespace inside(segment.Pc());
    if (!inside.Entered()) {
      ADD_FAILURE() << "cannot enter " << segment.Pc() << "; nothing was run";
      return outcome;
    }
    // Inside the namespace every address is one of the test's own: the wizard broadcasts as on
    // a customer's PC.
    const ScopedVariable loopbackOnly("DSLSETUP_LOOPBACK_ONLY", std::nullopt);
    const ScopedVariable target("DSLSETUP_MCFP_TARGET", std::nullopt);
    const ScopedVariable overrides("DSLSETUP_SETUP_OVERRIDES",
                                   folder.Write("setup.ini", "[Setup Parameters]\n" + setup));
    ResetSharedOptionLists();
    DefaultMCFPDevice() = {};
    {
      platform::PollEventLoop loop;
      platform::UdpNetwork datagrams(loop);
      platform::PosixIcmpNetwork icmp;
      platform::CurlHttpClient http;
      platform::RecordingDialogs dialogs;
      platform::FixedSystemFacts facts;
      facts.processId = static_cast<std::uint32_t>(::getpid());
      platform::PrivateProfileFile profile;
      platform::RecordingProcesses processes;
      platform::OpenSSLSecureRandom secureRandom;
      platform::FixedInterfaceList interfaces{{{0x13, 0xC6120102, 0xC61201FF, 0, 0xFFFFFF00}}};
      RecordingHostNetwork host(facts, interfaces);
      platform::FixedDocumentHandlers documentHandlers;
      TApplication application(loop, &dialogs);
      MainWindowSeams seams{dialogs,       facts, profile,          processes,
                            &secureRandom, &host, &documentHandlers};
      seams.datagrams = &datagrams;
      seams.icmp = &icmp;
      seams.http = &http;
      TFM_Main form(application, seams, DSLSETUP_SOURCE_DIR "/data/dslsetup", {});
      {
        PageRecorder recorder(form);
        WizardDriver driver(form, loop);
        script(driver);
        outcome.pages = recorder.pages;
      }
      for (const auto& message : dialogs.messages) outcome.messages.push_back(message.text);
      outcome.closed = form.Closed();
      outcome.chosenMac = DefaultMCFPDevice().targetMac;
    }
    for (MessageCatalogue* catalogue :
         {&CommonErrors, &MCFPErrors, &MCFPMessages, &ApplicationErrors, &ApplicationMessages}) {
      catalogue->RestoreBuiltIn();
    }
    ResetSharedOptionLists();
    return outcome;
  }

  NetnsSegment segment;
  TempFolder folder;
  // Stopped before the segment goes: a namespace lives on while a process is inside.
  std::vector<std::unique_ptr<ChildProcess>> modems;
  std::unique_ptr<ChildProcess> web;
};

const std::vector<int> kWholeWalk = {0, 1, 3, 4, 5, 6, 8, 10, 13, 14};
const ModemValues kAccount = {{106, "user@isp"}, {107, "secret"}};

// No web server on the net: only the ping through the modem can pass the Internet test.
TEST_F(RealSegmentWizard, InstallsTheModemAndPingsTheNetThroughIt) {
  StartModems({{false, "0050BA000001", "DSL-X530N", 0}});

  const Outcome run = RunWizard(kQuickSetup, Install);

  EXPECT_EQ(run.pages, kWholeWalk);
  EXPECT_EQ(run.messages, std::vector<std::string>{});
  EXPECT_TRUE(run.closed);
  EXPECT_EQ(SavedChanges(SavedBy("0050BA000001")), kAccount);
}

// The net's host ignores pings: the Internet test gets there by its HTTP fallback. A second
// device that the setup parameters do not list answers first and is passed over.
TEST_F(RealSegmentWizard, UnlistedDeviceIsPassedOverAndTheWebAnswersWhenPingsDoNot) {
  ASSERT_TRUE(segment.SetNetAnswersPings(false)) << segment.Why();
  StartWebServer();
  StartModems({{true, "0050BA000002", "DSL-OTHER", 0}, {false, "0050BA000001", "DSL-X530N", 100}});

  const Outcome run = RunWizard(kQuickSetup, Install);

  EXPECT_EQ(run.pages, kWholeWalk);
  EXPECT_EQ(run.messages, std::vector<std::string>{});
  EXPECT_TRUE(run.closed);
  EXPECT_EQ(run.chosenMac, "0050BA000001");
  EXPECT_EQ(SavedChanges(SavedBy("0050BA000001")), kAccount);
  EXPECT_EQ(SavedBy("0050BA000002"), "");
  std::string request;
  while (const auto line = web->ReadLine(10000)) {
    if (line->find("\"GET ") == std::string::npos) continue;
    request = *line;
    break;
  }
  EXPECT_NE(request.find("\"GET / HTTP/1.1\" 200"), std::string::npos) << request;
}

// Both devices listed: the one whose reply arrives first is the modem, whichever namespace it
// is in and whatever its MAC.
TEST_F(RealSegmentWizard, OfTwoListedDevicesTheFirstToAnswerIsChosen) {
  const std::string setup = kQuickSetup + "AppliedModules=DSL-X530N:DSL,WAP;DSL-X700V:DSL,WAP\n";
  struct Case {
    int firstDelayMs, secondDelayMs;
    const char* chosen;
  };
  for (const Case& c : {Case{400, 0, "0050BA000002"}, Case{0, 400, "0050BA000001"}}) {
    SCOPED_TRACE(c.chosen);
    modems.clear();
    StartModems({{false, "0050BA000001", "DSL-X530N", c.firstDelayMs},
                 {true, "0050BA000002", "DSL-X700V", c.secondDelayMs}});

    const Outcome run = RunWizard(setup, FindModem);

    EXPECT_EQ(run.pages, (std::vector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_EQ(run.messages, std::vector<std::string>{});
    EXPECT_EQ(run.chosenMac, c.chosen);
  }
}

}  // namespace
