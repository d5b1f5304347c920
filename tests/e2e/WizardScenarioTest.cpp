// The whole wizard, headless: the real main window and component model in virtual time, the
// modem simulator on the in-memory network, recorded dialogs and in-memory pings and web.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../app/ModemRig.h"
#include "WizardDriver.h"
#include "app/NavigationRules.h"
#include "app/TFM_PasswordDlg.h"
#include "resources/MessageCatalogue.h"

namespace {

// Each provider line follows the "@Land" country line. "Partial" leaves its numbers empty, so its
// run writes only the account. "StaticNet" and "CableLike" have no last field. "Bridged" lists
// 1400, yet its run keeps the modem's value 54.
const char* const kIspList =
    "@Land\n"
    "Provider, PPPoE, LLC, 8, 35, 1400\n"
    "Partial, PPPoE, LLC, , , \n"
    "StaticNet, Static IP, LLC, 8, 35\n"
    "CableLike, Dynamic IP, LLC, 8, 35\n"
    "Bridged, Bridge, LLC, 8, 35, 1400\n";

// Every run is bounded: far beyond the longest wait the settings allow.
constexpr std::uint32_t kRunBoundMs = 60 * 60 * 1000;

using Script = std::function<void(WizardDriver&)>;
using Values = std::map<std::uint8_t, std::string>;

struct Scenario {
  const char* name;
  std::function<void(ModemSimOptions&)> modem;  // empty: no modem on the segment
  const char* settings;
  // Layout settings for the main window. The radio scenario uses them to turn on page 9.
  const char* uiSettings;
  // The test checks that the number of modal dialogs equals this count, so each answer must be
  // used and no other modal dialog may appear.
  std::vector<std::string> passwordEntries;  // answers of the password dialog, in order
  Script script;
  std::vector<int> pages;             // every page shown, in order
  std::vector<std::string> messages;  // every message box
  // Ids whose end value equals the simulator's starting value never show here. The typical entries
  // for 50 to 53 are absent for that reason.
  Values changed;                     // the modem's values that differ at the end
  bool finished;                      // the window closed after the completion page
};

// Pages 0 to 4 and into the ISP page.
void ToISPPage(WizardDriver& d) {
  for (int page : {0, 1, 3}) {
    if (!d.On(page)) return;
    d.Next();
  }
  if (d.On(4)) d.Next();
}
// Picks the country first, as the user does, and then a provider listed under it.
void ChooseISP(WizardDriver& d, const std::string& isp) {
  if (!d.On(6)) return;
  d.Select("CB_CountrySelector", "Land");
  d.Select("CB_ISPSelector", isp);
  d.Next();
}
// A confirmation that differs from the password keeps the wizard on page 8 with a message. The
// recorder adds no second 8 because it skips repeats.
void EnterPPP(WizardDriver& d, const std::string& password = "secret",
              const std::string& confirm = "secret") {
  if (!d.On(8)) return;
  d.Type("ED_PPPUsername", "user@isp");
  d.Type("ED_PPPPassword", password);
  d.Type("ED_PPPConfirmPassword", confirm);
  d.Next();
}
// Leaves the wireless page, where the modem has one, as the modem had it.
void KeepWireless(WizardDriver& d) {
  if (d.Page() == 10) d.Next();
}
// OK on the completion page closes the window, which is what a scenario's finished flag checks.
void Finish(WizardDriver& d) {
  if (d.On(14)) d.Next();
}
// Choosing WPA2-PSK(ASCII) writes 234 as "6". The key reminder text is built from that same 6 and
// the passphrase.
void TypicalPPPoE(WizardDriver& d) {
  ToISPPage(d);
  ChooseISP(d, "Provider");
  EnterPPP(d);
  if (!d.On(10)) return;
  d.Type("ED_SSID", "Korvan");
  d.Select("CB_EncryptionType", "WPA2-PSK(ASCII)");
  d.Type("ED_EncryptionKey", "passphrase12");
  d.Next();
  Finish(d);
}
void ProfileRun(WizardDriver& d, const std::string& isp) {
  ToISPPage(d);
  ChooseISP(d, isp);
  EnterPPP(d);
  KeepWireless(d);
  Finish(d);
}

// VPI, VCI and the encapsulation values are absent because the run enters the values the simulator
// already holds.
const Values kTypicalValues = {{54, "1400"},   {106, "user@isp"}, {107, "secret"},
                               {99, "Korvan"}, {234, "6"},        {235, "passphrase12"}};
const Values kAccountValues = {{54, "1400"}, {106, "user@isp"}, {107, "secret"}};
// Page 13 shows between the last data page and the completion page. Failures found there return to
// page 8 or page 6 instead of going to 14.
const std::vector<int> kTypicalPages = {0, 1, 3, 4, 5, 6, 8, 10, 13, 14};
const std::vector<int> kPPPPages = {0, 1, 3, 4, 5, 6, 8, 10, 13, 14};

// Builds a fresh list on each call, so a test that takes a scenario by name gets its own copy.
std::vector<Scenario> Scenarios() {
  const auto changedPassword = [](ModemSimOptions& o) { o.identity.password = "geheim"; };
  return {
      {"typical PPPoE run",
       [](ModemSimOptions&) {},
       "WPAKeySupport=7\n",
       "",
       {},
       TypicalPPPoE,
       kTypicalPages,
       {*KeyReminderText(6, "passphrase12")},
       kTypicalValues,
       true},
      {"static IP",
       [](ModemSimOptions& o) { o.isp.protocol = 5; },
       "",
       "",
       {},
       [](WizardDriver& d) {
         ToISPPage(d);
         ChooseISP(d, "StaticNet");
         // Page 7 takes four address panels. The driver splits each "a.b.c.d" into the panel's
         // four edit boxes.
         if (d.On(7)) {
           d.Type("PL_WANIPAddressEdit", "10.0.0.2");
           d.Type("PL_SubnetNetmaskEdit", "255.255.255.0");
           d.Type("PL_GatewayAddressEdit", "10.0.0.1");
           d.Type("PL_DNSIPAddressEdit", "10.0.0.1");
           d.Next();
         }
         KeepWireless(d);
         Finish(d);
       },
       {0, 1, 3, 4, 5, 6, 7, 10, 13, 14},
       {},
       {{52, "5"}, {20, "10.0.0.2"}, {21, "255.255.255.0"}, {22, "10.0.0.1"}, {24, "10.0.0.1"}},
       true},
      {"dynamic IP",
       [](ModemSimOptions& o) { o.isp.protocol = 2; },
       "",
       "",
       {},
       [](WizardDriver& d) {
         ToISPPage(d);
         ChooseISP(d, "CableLike");
         KeepWireless(d);
         Finish(d);
       },
       {0, 1, 3, 4, 5, 6, 10, 13, 14},
       {},
       {{52, "2"}},
       true},
      {"bridge: no Internet test, MTU kept",
       [](ModemSimOptions& o) { o.isp.protocol = 0; },
       "",
       "",
       {},
       [](WizardDriver& d) {
         ToISPPage(d);
         ChooseISP(d, "Bridged");
         KeepWireless(d);
         Finish(d);
       },
       {0, 1, 3, 4, 5, 6, 10, 13, 14},
       {},
       {{52, "0"}},
       true},
      {"listed profile with empty fields",
       [](ModemSimOptions&) {},
       "",
       "",
       {},
       [](WizardDriver& d) { ProfileRun(d, "Partial"); },
       kPPPPages,
       {},
       Values{{106, "user@isp"}, {107, "secret"}},
       true},
      {"other provider with manual VPI, VCI and MTU",
       [](ModemSimOptions&) {},
       "",
       "",
       {},
       [](WizardDriver& d) {
         ToISPPage(d);
         if (!d.On(6)) return;
         d.Select("CB_CountrySelector", "Land");
         // Choosing "Other" makes the protocol, VPI, VCI and MTU boxes usable; the driver asserts
         // that each box is enabled. Only the typed MTU 1450 differs from the modem's values.
         d.Select("CB_ISPSelector", "Other");
         d.Select("CB_DSLProtocol", "PPPoE");
         d.Type("ED_DSLVPI", "8");
         d.Type("ED_DSLVCI", "35");
         d.Type("ED_DSLMTU", "1450");
         d.Next();
         EnterPPP(d);
         KeepWireless(d);
         Finish(d);
       },
       kPPPPages,
       {},
       {{54, "1450"}, {106, "user@isp"}, {107, "secret"}},
       true},
      {"radio page on, radio disabled",
       [](ModemSimOptions&) {},
       "",
       "PL_WRadioSettingDlg.Enabled=True\n",
       {},
       [](WizardDriver& d) {
         ToISPPage(d);
         ChooseISP(d, "Provider");
         EnterPPP(d);
         // With page 9 on, it follows the PPP page. Turning the radio off writes 101 as "0" and
         // moves straight to page 13, with no wireless page.
         if (!d.On(9)) return;
         d.Select("CB_WRadio", "Disabled");
         d.Next();
         Finish(d);
       },
       {0, 1, 3, 4, 5, 6, 8, 9, 13, 14},
       {},
       {{54, "1400"}, {106, "user@isp"}, {107, "secret"}, {101, "0"}},
       true},
      {"modem without WAP and VOIP",
       [](ModemSimOptions& o) {
         o.identity.model = "DSL-X100";
         // With only the DSL module there is no page 10, and the recorded pages go from 8 to 13.
         o.identity.modules = "DSL";
       },
       "",
       "",
       {},
       [](WizardDriver& d) { ProfileRun(d, "Provider"); },
       std::vector<int>{0, 1, 3, 4, 5, 6, 8, 13, 14},
       {},
       kAccountValues,
       true},
      {"modem with VOIP",
       [](ModemSimOptions& o) {
         o.identity.model = "DSL-X700V";
         o.identity.modules = "DSL,WAP,VOIP";
       },
       "",
       "",
       {},
       [](WizardDriver& d) {
         ToISPPage(d);
         ChooseISP(d, "Provider");
         EnterPPP(d);
         KeepWireless(d);
         // Page 12 shows only for this modem, which lists VOIP among its modules.
         if (d.On(12)) {
           d.Type("ED_VOIPSIPServerAddress", "sip.example.test");
           d.Type("ED_Line1PhoneNumber", "5551234");
           d.Type("ED_Line1UserName", "line1");
           d.Type("ED_Line1Password", "pw1");
           d.Next();
         }
         Finish(d);
       },
       {0, 1, 3, 4, 5, 6, 8, 10, 12, 13, 14},
       {},
       {{54, "1400"},
        {106, "user@isp"},
        {107, "secret"},
        {71, "sip.example.test"},
        {72, "5551234"},
        {73, "line1"},
        {74, "pw1"}},
       true},
      {"changed password, right entry",
       changedPassword,
       "",
       "",
       {"geheim"},
       [](WizardDriver& d) { ProfileRun(d, "Provider"); },
       kPPPPages,
       {},
       kAccountValues,
       true},
      {"changed password, wrong entry",
       changedPassword,
       "",
       "",
       {"tovek"},
       ToISPPage,
       {0, 1, 3, 4, 5, 4},
       {MCFPErrors.Text(11)},
       {},
       false},
      {"factory password refused, entry asked",
       [](ModemSimOptions& o) {
         // The wizard cannot read the password from the modem, so it asks through the password
         // dialog. The queued "geheim" answers it.
         o.identity.password = "geheim";
         o.webPasswordReadable = false;
       },
       "",
       "",
       {"geheim"},
       [](WizardDriver& d) { ProfileRun(d, "Provider"); },
       kPPPPages,
       {},
       kAccountValues,
       true},
      {"modem not detected",
       nullptr,
       "",
       "",
       {},
       ToISPPage,
       {0, 1, 3, 4, 5, 4},
       {ApplicationErrors.Text(6)},
       {},
       false},
      {"DSL line down",
       [](ModemSimOptions& o) { o.line.connected = false; },
       "",
       "",
       {},
       ToISPPage,
       std::vector<int>{0, 1, 3, 4, 5, 4},
       {ApplicationErrors.Text(7)},
       {},
       false},
      {"PPP link down after apply",
       [](ModemSimOptions& o) { o.isp.password = "other"; },
       "",
       "",
       {},
       [](WizardDriver& d) {
         // The modem's PPP password differs from the "secret" typed, so the link test after
         // applying fails. The wizard returns to page 8, and the account values stay written.
         ToISPPage(d);
         ChooseISP(d, "Provider");
         EnterPPP(d);
         KeepWireless(d);
         d.On(8);
       },
       {0, 1, 3, 4, 5, 6, 8, 10, 13, 8},
       {ApplicationErrors.Text(14)},
       kAccountValues,
       false},
      {"Internet test failing",
       [](ModemSimOptions&) {},
       "InternetTestIPAddresses=192.0.2.99\n",
       "",
       {},
       [](WizardDriver& d) {
         // The settings name a test address that the ping peer never answers. The run returns to
         // the ISP page with the account already written.
         ToISPPage(d);
         ChooseISP(d, "Provider");
         EnterPPP(d);
         KeepWireless(d);
         d.On(6);
       },
       {0, 1, 3, 4, 5, 6, 8, 10, 13, 6},
       {ApplicationErrors.Text(15)},
       kAccountValues,
       false},
      {"PPP passwords differ, then corrected",
       [](ModemSimOptions&) {},
       "",
       "",
       {},
       [](WizardDriver& d) {
         ToISPPage(d);
         ChooseISP(d, "Provider");
         // The first attempt stops on page 8 with the mismatch message. The second passes its
         // On(8) check and goes on.
         EnterPPP(d, "secret", "secret2");
         EnterPPP(d);
         KeepWireless(d);
         Finish(d);
       },
       kPPPPages,
       {ApplicationErrors.Text(9)},
       kAccountValues,
       true},
  };
}

// Returns a copy because the list is a temporary. An unknown name adds a test failure and returns
// an empty scenario.
Scenario ScenarioNamed(const std::string& name) {
  for (Scenario& scenario : Scenarios()) {
    if (scenario.name == name) return scenario;
  }
  ADD_FAILURE() << "no scenario " << name;
  return {};
}

// One run of the wizard against the simulator.
class WizardRun {
 public:
  // The modem's values are captured before anything runs, and the password answers are queued
  // before the first dialog can open. The time bound starts last, so only the run's own virtual
  // time counts against it.
  explicit WizardRun(const Scenario& scenario) {
    rig.Start(scenario.settings, kIspList, scenario.uiSettings);
    if (scenario.modem) {
      ModemSimOptions options;
      scenario.modem(options);
      rig.AddModem(options);
      before = rig.Modem().State().Values();
    }
    // The Internet test's addresses answer pings unless a scenario names one that does not.
    rig.icmp.peer = [](const platform::MemoryIcmpNetwork::Message& message) {
      // One fixed destination gets no reply; every other ping is echoed.
      if (message.destination == 0xC0000263)
        return std::vector<platform::MemoryIcmpNetwork::Datagram>{};
      return platform::MemoryIcmpNetwork::EchoPeer(message);
    };
    for (const std::string& entry : scenario.passwordEntries) {
      // Each queued answer serves one modal dialog in turn. It types the entry into the password
      // box and closes with OK.
      rig.h.dialogs.QueueModal([entry](TForm& form) {
        dynamic_cast<TFM_PasswordDlg&>(form).ED_Password->SetText(entry);
        return mrOk;
      });
    }
    // The timer throws from inside the event loop. Run catches the exception and reports the run
    // as out of time.
    bound = rig.h.loop.StartTimer(kRunBoundMs, [] { throw VirtualTimeExceeded{}; });
  }
  // Stops the bound so that it cannot fire after the run is torn down.
  ~WizardRun() { rig.h.loop.StopTimer(bound); }

  // Runs the script; false when it outlived the bound.
  bool Run(const Script& script) {
    // The recorder first records the page already on show, then each page as it appears. Its
    // destructor detaches it from every page when Run returns.
    PageRecorder recorder(*rig.h.form);
    WizardDriver driver(*rig.h.form, rig.h.loop);
    bool inTime = true;
    try {
      script(driver);
    } catch (const VirtualTimeExceeded&) {
      inTime = false;
    }
    pages = recorder.pages;
    return inTime;
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& message : rig.h.dialogs.messages) texts.push_back(message.text);
    return texts;
  }
  // The values that differ from those the modem started with.
  Values Changed() {
    Values changed;
    // With no modem on the segment nothing can change, so the result is always empty.
    if (rig.modems.empty()) return changed;
    for (const auto& [id, value] : rig.Modem().State().Values()) {
      // The operator[] lookup treats an id missing from the snapshot as an empty value, so a new
      // id counts as changed.
      if (before[id] != value) changed[id] = value;
    }
    return changed;
  }
  bool Finished() const { return rig.h.form->Closed(); }

  ModemRig rig;
  Values before;
  std::vector<int> pages;
  platform::TimerId bound = 0;
};

TEST(WizardScenarioTest, EveryScenarioEndsWhereTheUserExpects) {
  for (const Scenario& scenario : Scenarios()) {
    SCOPED_TRACE(scenario.name);
    WizardRun run(scenario);
    // The assert sits inside the loop, so the first scenario that outlives the bound ends the
    // whole test.
    ASSERT_TRUE(run.Run(scenario.script));
    EXPECT_EQ(run.pages, scenario.pages);
    EXPECT_EQ(run.Messages(), scenario.messages);
    EXPECT_EQ(run.Changed(), scenario.changed);
    EXPECT_EQ(run.Finished(), scenario.finished);
    EXPECT_EQ(run.rig.h.dialogs.modalCount, static_cast<int>(scenario.passwordEntries.size()));
  }
}

TEST(WizardScenarioTest, NotDetectedAfterThreeDiscoveryBroadcasts) {
  const Scenario scenario = ScenarioNamed("modem not detected");
  WizardRun run(scenario);
  ASSERT_TRUE(run.Run(scenario.script));
  int discoveries = 0;
  for (const auto& datagram : run.rig.network.Sent()) {
    // The size check keeps short datagrams from being indexed past their end. Only datagrams to
    // the protocol port that carry the discover command are counted.
    discoveries += datagram.to.port == mcfp::kPort && datagram.bytes.size() >= mcfp::kHeaderSize &&
                   datagram.bytes[mcfp::kCommandOffset] == mcfp::kDiscover;
  }
  EXPECT_EQ(discoveries, 3);
}

// The name test checks for "bridge" at the start. The bridge run must send no pings, the PPPoE run
// must send some, and neither run may make web calls.
TEST(WizardScenarioTest, BridgeTestsNoInternetAndOthersDo) {
  for (const Scenario& scenario :
       {ScenarioNamed("typical PPPoE run"), ScenarioNamed("bridge: no Internet test, MTU kept")}) {
    SCOPED_TRACE(scenario.name);
    WizardRun run(scenario);
    ASSERT_TRUE(run.Run(scenario.script));
    const bool bridge = std::string(scenario.name).find("bridge") == 0;
    EXPECT_EQ(run.rig.icmp.sent.empty(), bridge);
    EXPECT_TRUE(run.rig.http.calls.empty());
  }
}

}  // namespace
