/*
 * Drives TFM_Main's EnterISPPage against simulated modems and checks the results. Covered are
 * discovery's choice among replies, the password probe and dialog, the line-status check and its
 * settings, and the DSL values that land on the page. Each case checks the returned code, the
 * password left in the default device, the requests the modem refused and the progress bar. Tests
 * that loop over cases build a fresh ModemRig for each one, so modem state, queued dialogs and the
 * default device's settings do not carry over between cases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ModemRig.h"
#include "app/TFM_PasswordDlg.h"
#include "resources/MessageCatalogue.h"

namespace {

// Variable id of the modem's web login password; requests that read only this variable are left
// out of the digest checks.
constexpr std::uint8_t kWebLoginPassword = 59;

// Entering the ISP page against simulated modems: discovery, the password probes and dialog,
// the DSL line check, then the modem's DSL values on the page.
class DiscoveryTest : public ::testing::Test {
 protected:
  // Answers the password dialog with `entry`, or cancels it when there is none.
  void AnswerPassword(std::optional<std::string> entry) {
    // The answer is queued before the page is entered; the lambda also records the caption and
    // prompt for the caller to check.
    rig.h.dialogs.QueueModal([this, entry](TForm& form) {
      auto& dialog = dynamic_cast<TFM_PasswordDlg&>(form);
      dialogCaption = dialog.Caption();
      dialogPrompt = dialog.LB_PasswordHelp->Caption();
      if (!entry) return mrCancel;
      dialog.ED_Password->SetText(*entry);
      return mrOk;
    });
  }

  ModemRig rig;
  std::string dialogCaption;
  std::string dialogPrompt;
};

struct LoginCase {
  const char* name;
  void (*adjust)(ModemSimOptions&);
  const char* settings;
  std::optional<std::string> entry;  // the dialog's answer; none cancels it
  int code;
  bool dialogShown;
  const char* loginPassword;  // in force afterwards
  // Counts requests that were neither discovery, nor carrying a valid digest, nor the lone
  // password read.
  int refusedByModem;         // authenticated requests the modem refused
};

void FactoryModem(ModemSimOptions&) {}
void ChangedPassword(ModemSimOptions& o) {
  o.identity.password = "geheim";
}
void UnreadablePassword(ModemSimOptions& o) {
  o.identity.password = "geheim";
  o.webPasswordReadable = false;
}
void LineUnplugged(ModemSimOptions& o) {
  o.line.connected = false;
}
void LineReportsTwo(ModemSimOptions& o) {
  o.line.upStatus = 2;
}
void UnlistedModel(ModemSimOptions& o) {
  o.identity.model = "DSL-Z1";
}

const LoginCase kLoginCases[] = {
    {"factory password", FactoryModem, "", std::nullopt, 0, false, "tovek", 0},
    {"changed, right entry", ChangedPassword, "", "geheim", 0, true, "geheim", 0},
    {"changed, wrong entry", ChangedPassword, "", "falsch", -1011, true, "tovek", 0},
    {"changed, cancelled", ChangedPassword, "", std::nullopt, -1011, true, "tovek", 0},
    {"refused, right entry", UnreadablePassword, "", "geheim", 0, true, "geheim", 1},
    {"refused, wrong entry fails the line check", UnreadablePassword, "", "falsch", -1011, true,
     "falsch", 2},
    // The page's own DSL load is then the first transfer to find out.
    {"refused, wrong entry without line check", UnreadablePassword, "CheckHWLinkTimeout=0\n",
     "falsch", -1011, true, "falsch", 2},
    {"refused, cancelled", UnreadablePassword, "", std::nullopt, -1011, true, "tovek", 1},
    {"line down", LineUnplugged, "", std::nullopt, -5007, false, "tovek", 0},
    {"line down, check off", LineUnplugged, "CheckHWLinkTimeout=0\n", std::nullopt, 0, false,
     "tovek", 0},
    {"status 2 counts as up", LineReportsTwo, "", std::nullopt, 0, false, "tovek", 0},
    {"status 2 is down when only 1 counts", LineReportsTwo, "CheckHWLinkByCmpNEQDSLLink=1\n",
     std::nullopt, -5007, false, "tovek", 0},
    {"unlisted model", UnlistedModel, "", std::nullopt, -5006, false, "tovek", 0},
};

TEST_F(DiscoveryTest, PasswordModesAndLineCheck) {
  for (const LoginCase& c : kLoginCases) {
    SCOPED_TRACE(c.name);
    ModemRig fresh;
    ModemSimOptions options;
    c.adjust(options);
    TFM_Main& form = fresh.Start(c.settings);
    fresh.AddModem(options);
    const bool dialogQueued = c.dialogShown;
    // A dialog is queued only for cases that expect one, and modalCount then confirms it was shown
    // exactly once.
    if (dialogQueued) {
      fresh.h.dialogs.QueueModal([entry = c.entry](TForm& modal) {
        auto& dialog = dynamic_cast<TFM_PasswordDlg&>(modal);
        if (!entry) return mrCancel;
        dialog.ED_Password->SetText(*entry);
        return mrOk;
      });
    }
    EXPECT_EQ(fresh.CodeOf([&] { form.EnterISPPage(); }), c.code) << fresh.lastError;
    EXPECT_EQ(fresh.h.dialogs.modalCount, c.dialogShown ? 1 : 0);
    EXPECT_EQ(DefaultMCFPDevice().loginPassword, c.loginPassword);
    // Whatever the outcome, page 5 is the only visible page.
    EXPECT_EQ(fresh.h.VisiblePages(), (std::vector<int>{5}));
    int refused = 0;
    for (const SimRequest& request : fresh.Modem().Requests()) {
      if (request.command == mcfp::kDiscover || request.digestValid) continue;
      if (request.variables.size() == 1 && request.variables[0].first == kWebLoginPassword)
        continue;
      ++refused;
    }
    // A wrong entry in compare mode is caught before the modem sees it.
    EXPECT_EQ(refused, c.refusedByModem);
    if (c.code == 0) {
      const bool lineChecked =
          std::string(c.settings).find("CheckHWLinkTimeout=0") == std::string::npos;
      // A full line check ends the bar at 100; with CheckHWLinkTimeout=0 it stops at 70.
      EXPECT_EQ(form.PB_CheckHWLinkStatus->Position(), lineChecked ? 100 : 70);
      // Every case that succeeds has chosen the simulated modem with this MAC.
      EXPECT_EQ(DefaultMCFPDevice().targetMac, "0050BA000001");
    }
  }
}

TEST_F(DiscoveryTest, FoundModemFillsTheISPPage) {
  TFM_Main& form = rig.Start();
  ModemSimOptions options;
  options.line = {0, 38};
  ModemSim& modem = rig.AddModem(options);
  // Writes VPI, VCI and encapsulation on the modem; MTU and protocol keep the simulator's values,
  // which show as 1492 and PPPoE.
  ASSERT_TRUE(modem.State().Write(50, "0"));
  ASSERT_TRUE(modem.State().Write(51, "38"));
  ASSERT_TRUE(modem.State().Write(53, "2"));
  form.EnterISPPage();
  EXPECT_EQ(form.ModemModules, "DSL,WAP");
  EXPECT_EQ(form.ED_DSLVPI->Text(), "0");
  EXPECT_EQ(form.ED_DSLVCI->Text(), "38");
  EXPECT_EQ(form.ED_DSLMTU->Text(), "1492");
  EXPECT_EQ(form.CB_DSLProtocol->Text(), "PPPoE");
  // The stored encapsulation value "2" is shown as its label.
  EXPECT_EQ(form.CB_DSLEncapulation->Text(), "VC Mux");
  EXPECT_TRUE(rig.h.dialogs.messages.empty());
  EXPECT_TRUE(form.NetworkReady());
}

TEST_F(DiscoveryTest, DialogCarriesTheProgramNameAndPrompt) {
  ModemSimOptions options;
  ChangedPassword(options);
  TFM_Main& form = rig.Start();
  rig.AddModem(options);
  AnswerPassword("geheim");
  form.EnterISPPage();
  EXPECT_EQ(dialogCaption, "dslsetup");
  EXPECT_EQ(dialogPrompt, ApplicationMessages.Text(5));
  // Only the password was read without a valid digest; everything after it is authenticated.
  for (const SimRequest& request : rig.Modem().Requests()) {
    if (request.command != mcfp::kGet) continue;
    if (request.variables.size() == 1 && request.variables[0].first == kWebLoginPassword) continue;
    EXPECT_TRUE(request.digestValid);
  }
}

TEST_F(DiscoveryTest, UnlistedModemIsAskedThreeTimesThenNotDetected) {
  ModemSimOptions options;
  UnlistedModel(options);
  // DiscoverTimeout=2 gives 2000 ms per attempt.
  TFM_Main& form = rig.Start("DiscoverTimeout=2\n");
  ModemSim& modem = rig.AddModem(options);
  const std::uint64_t start = rig.h.loop.Now();
  EXPECT_EQ(rig.CodeOf([&] { form.EnterISPPage(); }), -5006);
  EXPECT_EQ(rig.lastError, ApplicationErrors.Text(6));
  EXPECT_EQ(modem.Requests().size(), 3u);
  for (const SimRequest& request : modem.Requests()) EXPECT_EQ(request.command, mcfp::kDiscover);
  // The settle wait, then three whole attempts.
  EXPECT_GE(rig.h.loop.Now() - start, 5000u + 3 * 2000u);
  EXPECT_LT(rig.h.loop.Now() - start, 5000u + 3 * 2000u + 500u);
  // Failed discovery leaves the bar at 65 and no modules recorded.
  EXPECT_EQ(form.PB_CheckHWLinkStatus->Position(), 65);
  EXPECT_TRUE(form.ModemModules.empty());
}

TEST_F(DiscoveryTest, FirstListedReplyInArrivalOrderWins) {
  struct Case {
    const char* name;
    const char* firstModel;
    std::uint32_t firstDelayMs;
    const char* expectedMac;
    const char* expectedModules;
  };
  // The second modem answers after 100 ms. An unlisted first reply is passed over, and between two
  // listed replies the one arriving first wins, so a 200 ms delay makes the first modem lose.
  const Case cases[] = {
      {"unlisted first reply is skipped", "DSL-Z1", 0, "0050BA000002", "DSL,WAP,VOIP"},
      {"both listed, earlier reply wins", "DSL-X530N", 0, "0050BA000001", "DSL,WAP"},
      {"both listed, later reply loses", "DSL-X530N", 200, "0050BA000002", "DSL,WAP,VOIP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModemRig fresh;
    TFM_Main& form = fresh.Start();
    ModemSimOptions first;
    first.identity.model = c.firstModel;
    first.faults.delayMs = c.firstDelayMs;
    ModemSimOptions second;
    second.identity.mac = "0050BA000002";
    // Lower case with a trailing space, yet still accepted as listed, since this modem wins when
    // the first reply is unlisted.
    second.identity.model = "dsl-x700v ";
    second.identity.modules = "DSL,WAP,VOIP";
    second.faults.delayMs = 100;
    fresh.AddModem(first);
    fresh.AddModem(second);
    EXPECT_EQ(fresh.CodeOf([&] { form.EnterISPPage(); }), 0) << fresh.lastError;
    EXPECT_EQ(DefaultMCFPDevice().targetMac, c.expectedMac);
    EXPECT_EQ(form.ModemModules, c.expectedModules);
  }
}

TEST_F(DiscoveryTest, NoModemRaisesAfterThreeAttemptsAndRepeatsOnReentry) {
  TFM_Main& form = rig.Start("DiscoverTimeout=1\n");
  EXPECT_EQ(rig.CodeOf([&] { form.EnterISPPage(); }), -5006);
  // The modem is plugged in and the page is entered again: discovery runs from the start.
  rig.AddModem();
  // Nothing from the failed attempt is kept, so the second entry discovers the newly added modem.
  EXPECT_EQ(rig.CodeOf([&] { form.EnterISPPage(); }), 0) << rig.lastError;
  EXPECT_EQ(form.ModemModules, "DSL,WAP");
}

TEST_F(DiscoveryTest, WithoutADatagramNetworkDiscoveryFails) {
  // Cleared before Start, so the window is built without a datagram network.
  rig.h.datagrams = nullptr;
  TFM_Main& form = rig.Start();
  EXPECT_EQ(rig.CodeOf([&] { form.EnterISPPage(); }), -1008);
  EXPECT_FALSE(form.NetworkReady());
}

}  // namespace
