/*
 * Checks how the main window prepares the PC's network when the user leaves the main menu or the
 * Ethernet help page. Each test starts a fresh MainWindowHarness, writes language folders with
 * PrepareFolder, sets the OS family's version word and whether the host already uses DHCP, and
 * starts the form. It then calls LeaveMainMenu, LeaveEthernetHelp or a Next click. It compares the
 * host actions the recording adapter logged, the time the virtual loop advanced, the dialog
 * messages and whether the application terminated. Table rows cover every family, the
 * EnableLocalDHCP and CheckEthStatusWaitTime settings, resumed runs and several interface
 * listings.
 */
#include <gtest/gtest.h>

#include "../hostnet/HostFakes.h"
#include "MainWindowHarness.h"
#include "common/KvError.h"

namespace {

using Actions = std::vector<std::string>;

// A program folder whose English settings switch the local DHCP and the Ethernet check.
void PrepareFolder(MainWindowHarness& h, bool enableLocalDhcp, int checkEthStatusWaitTime = 0) {
  // Both languages get identical files, so the outcome does not depend on which language the form
  // loads.
  h.folder.LanguageDef("English").Language("English").Language("French");
  for (const std::string language : {"English", "French"}) {
    // The fifth line, "Restarting now", is the text the restart case later expects as the notice.
    h.folder.Write("Language/" + language + "/application.msg",
                   "Title\nQ\nReader?\nKey\nRestarting now\n");
    // std::to_string on a bool writes 1 or 0, so this reads EnableLocalDHCP=1 or
    // EnableLocalDHCP=0. The wait time is written exactly as given, including 0 or a negative
    // value.
    h.folder.Write("Language/" + language + "/dslsetup.ini",
                   "[Setup Parameters]\nEnableLocalDHCP=" + std::to_string(enableLocalDhcp) +
                       "\nCheckEthStatusWaitTime=" + std::to_string(checkEthStatusWaitTime) + "\n");
    // The same DHCP switch goes into "dsl setup.ini", for runs whose executable is named "dsl
    // setup" as in the quoting test. This file carries no wait time.
    h.folder.Write("Language/" + language + "/dsl setup.ini",
                   "[Setup Parameters]\nEnableLocalDHCP=" + std::to_string(enableLocalDhcp) + "\n");
  }
}

TEST(MainWindowHostPreparationTest, LeavingTheMainMenuByFamilyDhcpAndResume) {
  // Each row expands into one run per family in families. The remaining fields apply to every one
  // of those runs.
  struct Case {
    std::vector<OsFamily> families;
    bool enable;
    bool onDhcp;
    bool resumed;
    Actions actions;  // with the program folder and executable prefixed where they appear
    bool restarted;
  };
  const std::vector<OsFamily> all{Win98Me, Win95NT4, Win2000, WinXP, WinLater};
  const std::vector<OsFamily> older{Win98Me, Win95NT4};
  const std::vector<OsFamily> newer{Win2000, WinXP, WinLater};
  // The sixteen rows cover every combination of enable, onDhcp and resumed for each family group.
  // Only older families with local DHCP enabled, not on DHCP and not resumed touch the PC and
  // restart.
  const Case cases[] = {
      // Without local DHCP the PC is never touched.
      {all, false, false, false, {}, false},
      {all, false, true, true, {}, false},
      {all, false, false, true, {}, false},
      {all, false, true, false, {}, false},
      // The later families always switch and renew; no restart, whatever DHCP and resume say.
      {newer, true, false, false, {"SwitchToDhcp @DhcpSwitch.exe", "RenewLease"}, false},
      {newer, true, true, false, {"SwitchToDhcp @DhcpSwitch.exe", "RenewLease"}, false},
      {newer, true, false, true, {"SwitchToDhcp @DhcpSwitch.exe", "RenewLease"}, false},
      {newer, true, true, true, {"SwitchToDhcp @DhcpSwitch.exe", "RenewLease"}, false},
      // The older families switch, register the resume and restart only when needed.
      {older,
       true,
       false,
       false,
       {"SwitchToDhcp @DhcpSwitch.exe", "RegisterResumeCommand @dslsetup RunStep2For9X /LEnglish",
        "Restart"},
       true},
      {older, true, true, false, {}, false},
      {older, true, false, true, {}, false},
      {older, true, true, true, {}, false},
  };
  for (const Case& c : cases) {
    for (const OsFamily family : c.families) {
      // A new harness per family keeps recorded actions, messages and termination from leaking
      // between runs.
      MainWindowHarness h;
      PrepareFolder(h, c.enable);
      // kVersionOf turns the family into the version word the form reads to tell the families
      // apart.
      h.facts.versionWord = hostnet_test::kVersionOf[family];
      h.host.onDhcp = c.onDhcp;
      // A resumed run is started with RunStep2For9X, the same word the older families register as
      // their resume command.
      TFM_Main& form = h.Start(c.resumed ? Actions{"RunStep2For9X"} : Actions{});
      // Start-up messages are cleared, so that only a restart notice is counted below.
      h.dialogs.messages.clear();
      form.LeaveMainMenu();

      Actions expected;
      for (std::string action : c.actions) {
        // Only the first '@' is replaced. Root() ends in a separator, so a root of "r/" turns
        // "SwitchToDhcp @DhcpSwitch.exe" into "SwitchToDhcp r/DhcpSwitch.exe".
        if (const auto at = action.find('@'); at != std::string::npos) {
          action.replace(at, 1, h.folder.Root());
        }
        expected.push_back(action);
      }
      // The label names the failing row, since one loop runs many combinations.
      const std::string label = "family " + std::to_string(family) + " enable " +
                                std::to_string(c.enable) + " dhcp " + std::to_string(c.onDhcp) +
                                " resumed " + std::to_string(c.resumed);
      EXPECT_EQ(h.host.actions, expected) << label;
      // The restart notice comes before the restart, and this run goes no further.
      EXPECT_EQ(h.application.Terminated(), c.restarted) << label;
      // ASSERT ends this run before messages[0] is read when the count is off.
      ASSERT_EQ(h.dialogs.messages.size(), c.restarted ? 1u : 0u) << label;
      if (c.restarted) {
        EXPECT_EQ(h.dialogs.messages[0].text, "Restarting now");
        EXPECT_EQ(h.dialogs.messages[0].caption, "dslsetup");
      }
      // Nothing reaches the real processes: every host action went to the recorder.
      EXPECT_TRUE(h.processes.calls.empty()) << label;
      EXPECT_TRUE(h.processes.restarts.empty()) << label;
    }
  }
}

TEST(MainWindowHostPreparationTest, ResumeCommandNamesTheChosenLanguageAndQuotesAPathWithSpaces) {
  struct Case {
    const char* executable;
    std::uint16_t systemLanguage;
    const char* expectedTail;
    bool quoted;
  };
  // A French system language yields /LFrench, so the switch names the language loaded, not a fixed
  // one.
  const Case cases[] = {
      {"dslsetup", kEnglishId, " RunStep2For9X /LEnglish", false},
      {"dslsetup", kFrenchId, " RunStep2For9X /LFrench", false},
      {"dsl setup", kEnglishId, " RunStep2For9X /LEnglish", true},
  };
  for (const Case& c : cases) {
    MainWindowHarness h;
    PrepareFolder(h, true);
    // Win98Me takes the older path, the only one that registers a resume command.
    h.facts.versionWord = hostnet_test::kVersionOf[Win98Me];
    h.facts.languageId = c.systemLanguage;
    // No start arguments, so this is a first run, and the executable name decides the program
    // path.
    h.Start({}, c.executable).LeaveMainMenu();
    const std::string path = h.folder.ExecutablePath(c.executable);
    // Only a path with a space is quoted. With "dsl setup", the command starts with the quoted
    // full path followed by the tail.
    const std::string program = c.quoted ? '"' + path + '"' : path;
    // The three actions are the switch, the registration and the restart. Index 1 is the
    // registration.
    ASSERT_EQ(h.host.actions.size(), 3u) << c.executable;
    EXPECT_EQ(h.host.actions[1], "RegisterResumeCommand " + program + c.expectedTail);
  }
}

TEST(MainWindowHostPreparationTest, LeavingTheEthernetPageSwitchesOnlyTheLaterFamiliesOffDhcp) {
  struct Case {
    OsFamily family;
    bool enable;
    bool onDhcp;
    bool switches;
  };
  // Only XP and later, with local DHCP enabled and not yet on DHCP, switch here. Win2000 does not,
  // although it switches when leaving the main menu.
  const Case cases[] = {
      {WinXP, true, false, true},      {WinLater, true, false, true}, {Win2000, true, false, false},
      {Win95NT4, true, false, false},  {Win98Me, true, false, false}, {WinXP, true, true, false},
      {WinLater, false, false, false},
  };
  for (const Case& c : cases) {
    MainWindowHarness h;
    PrepareFolder(h, c.enable);
    h.facts.versionWord = hostnet_test::kVersionOf[c.family];
    h.host.onDhcp = c.onDhcp;
    TFM_Main& form = h.Start();
    // LeaveEthernetHelp waits on the virtual loop, so elapsed time is read from the loop rather
    // than a clock.
    const auto before = h.loop.Now();
    form.LeaveEthernetHelp();
    const Actions expected =
        c.switches
            ? Actions{"StartDhcpSwitchProgram " + h.folder.Root() + "DhcpSwitch.exe", "RenewLease"}
            : Actions{};
    EXPECT_EQ(h.host.actions, expected) << c.family << c.enable << c.onDhcp;
    // The switching program gets a second before the lease is renewed.
    EXPECT_EQ(h.loop.Now() - before, c.switches ? 1000u : 0u) << c.family;
  }
}

TEST(MainWindowHostPreparationTest, EthernetCheckWaitsAndNeedsACardBeforeTheLoopback) {
  // The rows refer to these two entries as "card" and "loopback".
  const platform::InterfaceEntry card{0x13, 0xC0A8010A, 0xC0A801FF, 0, 0xFFFFFF00};
  const platform::InterfaceEntry loopback{0x15, 0x7F000001, 0, 0, 0xFF000000};
  struct Case {
    const char* name;
    int waitTime;
    std::vector<platform::InterfaceEntry> entries;
    bool listingFails;
    bool cableError;
    std::uint64_t waitedMs;
  };
  // A wait time of 3 advances the loop 2000 ms and a wait time of 1 advances none. A card listed
  // after the loopback still passes. A failed listing counts as no card.
  const Case cases[] = {
      {"card", 3, {card}, false, false, 2000},
      {"loopback listed first, card after it", 1, {loopback, card}, false, false, 0},
      {"only the loopback", 1, {loopback}, false, true, 0},
      {"no interface", 1, {}, false, true, 0},
      {"listing fails", 1, {card}, true, true, 0},
      // Without a wait time there is no check at all.
      {"no check", 0, {loopback}, false, false, 0},
      {"negative wait time", -1, {}, false, false, 0},
  };
  for (const Case& c : cases) {
    MainWindowHarness h;
    PrepareFolder(h, false, c.waitTime);
    // The listing returns the row's entries, or fails when listingFails is set.
    platform::FixedInterfaceList interfaces(c.entries, c.listingFails);
    RecordingHostNetwork host(h.facts, interfaces);
    TFM_Main& form = h.Start();
    // The host is swapped in after Start, so only the Ethernet check sees this interface list.
    form.Seams().host = &host;
    const auto before = h.loop.Now();
    // A missing card surfaces as a KvError thrown out of LeaveEthernetHelp.
    try {
      form.LeaveEthernetHelp();
      EXPECT_FALSE(c.cableError) << c.name;
    } catch (const KvError& error) {
      EXPECT_TRUE(c.cableError) << c.name;
      EXPECT_EQ(error.Code(), -5016) << c.name;
    }
    // Elapsed time is checked on both the passing and the throwing path.
    EXPECT_EQ(h.loop.Now() - before, c.waitedMs) << c.name;
    // PrepareFolder disabled local DHCP here, so even a passing check logs no DHCP action.
    EXPECT_TRUE(host.actions.empty()) << c.name;
  }
}

TEST(MainWindowHostPreparationTest, WithoutAHostAdapterThePCIsLeftAloneAndNoCardIsSeen) {
  MainWindowHarness h;
  // Local DHCP is on and the wait time is 1, so both the DHCP step and the Ethernet check would
  // run if a host were present.
  PrepareFolder(h, true, 1);
  TFM_Main& form = h.Start();
  // With a null host, LeaveMainMenu neither switches nor restarts, and the Ethernet check finds no
  // interface.
  form.Seams().host = nullptr;
  form.LeaveMainMenu();
  EXPECT_FALSE(h.application.Terminated());
  try {
    form.LeaveEthernetHelp();
    // Reached only when LeaveEthernetHelp returns without throwing.
    ADD_FAILURE() << "the Ethernet check passed without any interface";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -5016);
  }
}

}  // namespace

namespace {

// The page the quick installation button leads to, and the Ethernet check's error on Next.
TEST(MainWindowHostPreparationTest, NextFromTheMainMenuAndTheEthernetPage) {
  struct Case {
    OsFamily family;
    bool onDhcp;
    std::vector<int> stack;  // after Next on page 0
    bool terminated;
  };
  // XP and later not on DHCP, and Win98Me on DHCP, both move on to page 1. Win98Me not on DHCP
  // restarts, stays on page 0 and terminates the application.
  const Case cases[] = {
      {WinLater, false, {0, 1}, false},
      {Win98Me, true, {0, 1}, false},
      {Win98Me, false, {0}, true},
  };
  for (const Case& c : cases) {
    MainWindowHarness h;
    PrepareFolder(h, true, 1);
    h.facts.versionWord = hostnet_test::kVersionOf[c.family];
    h.host.onDhcp = c.onDhcp;
    TFM_Main& form = h.Start();
    // The quick installation button performs Next on page 0.
    form.IMG_QuickInstallBT->Click();
    EXPECT_EQ(form.PageStack(), c.stack) << c.family << c.onDhcp;
    EXPECT_EQ(h.application.Terminated(), c.terminated) << c.family << c.onDhcp;
  }

  // Only the loopback: Next on page 3 shows the cable error and stays there.
  MainWindowHarness h;
  // A fresh harness with local DHCP off, so only the Ethernet check can stop Next.
  PrepareFolder(h, false, 1);
  platform::FixedInterfaceList loopbackOnly({{0x15, 0x7F000001, 0, 0, 0xFF000000}});
  RecordingHostNetwork host(h.facts, loopbackOnly);
  TFM_Main& form = h.Start();
  form.Seams().host = &host;
  // Page 3 is the page whose Next runs the Ethernet check.
  form.GoToPage(3);
  h.dialogs.messages.clear();
  // The sender is null, because the handler does not read it here.
  form.NextClick(nullptr);
  EXPECT_EQ(form.PageStack().back(), 3);
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  // The cable error text comes from application error catalogue entry 16, not from a fixed string.
  EXPECT_EQ(h.dialogs.messages[0].text, ApplicationErrors.Text(16));
}

}  // namespace
