/*
 * Drives the ISP page's leave step and the completion page directly on the window against a
 * simulated modem from ModemRig. The tests check which modem variables are read and written and
 * which error codes come back. The fixture starts the rig with kIspList, adds a modem and enters
 * the ISP page. Choose then picks a provider and EnterAccount fills the PPP fields. Every test
 * calls LeaveISPPage before EnterCompletionPage, which writes what that leave step chose.
 * Assertions inspect the modem's request log, its final state, the fake ICMP and HTTP networks,
 * and BarRecorder's log of progress bar positions. Cases that need other settings or modem options
 * build a fresh rig each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ModemRig.h"
#include "app/BinderWiring.h"
#include "resources/MessageCatalogue.h"

namespace {

// Variable ids of the simulated modem.
constexpr std::uint8_t kAdslLinkStatus = 17, kAction = 5;
constexpr std::uint8_t kVPI = 50, kVCI = 51, kProtocol = 52, kEncapsulation = 53, kMTU = 54;
constexpr std::uint8_t kPPPoEUser = 106, kPPPoEPassword = 107;
constexpr std::uint8_t kWANIP = 20;
constexpr std::uint8_t kRadio = 101, kSSID = 99, kEncryption = 234, kWEPKey = 233, kWPAKey = 235;

// Profiles give name, protocol, encapsulation and two numbers, written as VPI and VCI, with an
// optional sixth field written as MTU. NoMTU and Provider have no MTU. WrongLine's VPI of 0 makes
// the DSL poll fail. Empty leaves every field blank.
const char* const kIspList =
    "@Land\nProvider, PPPoE, LLC, 8, 35\nNoMTU, PPPoE, LLC, 8, 35\nWithMTU, PPPoE, LLC, 8, 35, "
    "1400\nWrongLine, PPPoE, LLC, 0, 35\nBridged, Bridge, LLC, 8, 35, 1400\n"
    "Empty, , , , \n";

// Records the progress bar's position with the number of requests the modem had received.
class BarRecorder : public TComponentObserver {
 public:
  // Registers itself as the bar's observer so that every property change on the bar is logged.
  BarRecorder(TProgressBar& bar, ModemSim& modem) : bar_(bar), modem_(modem) {
    bar_.SetObserver(this);
  }
  // Detaches on destruction so the bar keeps no pointer to a destroyed recorder.
  ~BarRecorder() override { bar_.SetObserver(nullptr); }
  void PropertyChanged(TComponent& component, TProperty) override {
    // Pairs the new position with how many requests the modem had received at that moment.
    if (&component == &bar_) log.push_back({bar_.Position(), modem_.Requests().size()});
  }
  void ComponentDestroying(TComponent&) override {}

  // The bar's position when the modem received request number `index`.
  int PositionAt(std::size_t index) const {
    // Returns the latest position logged while at most `index` requests had arrived, that is,
    // before request `index` was received. With log {(10,3),(20,5)}, index 4 gives 10 and index 2
    // gives -1 because the bar had not moved yet.
    int position = -1;
    for (const auto& [at, count] : log) {
      if (count <= index) position = at;
    }
    return position;
  }

  std::vector<std::pair<int, std::size_t>> log;

 private:
  TProgressBar& bar_;
  ModemSim& modem_;
};

// The page work around the ISP page and the completion page, driven directly on the window
// against a simulated modem.
class PageWorkTest : public ::testing::Test {
 protected:
  // Starts the rig with the test provider list, adds a modem built from `options` and enters the
  // ISP page, which finds the modem.
  TFM_Main& StartAndDiscover(const std::string& settings = {}, ModemSimOptions options = {}) {
    TFM_Main& form = rig.Start(settings, kIspList);
    rig.AddModem(std::move(options));
    form.EnterISPPage();
    return form;
  }
  // Fills the provider box straight through ISPProfiles rather than through the country change
  // handler. The assertion stops the test when `isp` is not in Land's list.
  static void Choose(TFM_Main& form, const std::string& isp) {
    form.CB_CountrySelector->SetText("Land");
    form.ISPProfiles().FillProviders(*form.CB_CountrySelector, *form.CB_ISPSelector);
    form.CB_ISPSelector->SetText(isp);
    ASSERT_EQ(form.CB_ISPSelector->Text(), isp);
  }
  // The user's PPP account, as the modem's simulated ISP expects it.
  static void EnterAccount(TFM_Main& form) {
    form.ED_PPPUsername->SetText("user@isp");
    form.ED_PPPPassword->SetText("secret");
    form.ED_PPPConfirmPassword->SetText("secret");
  }
  // Reads the modem's current value of a variable, whether or not the wizard ever wrote it.
  std::string Value(std::uint8_t id) { return rig.Modem().State().Find(id)->value; }
  // Ids of every set the modem received.
  std::set<int> SetIds() {
    std::set<int> ids;
    for (const SimRequest& request : rig.Modem().Requests()) {
      if (request.command != mcfp::kSet) continue;
      for (const auto& [id, value] : request.variables) ids.insert(id);
    }
    return ids;
  }
  std::set<int> GetIds() {
    std::set<int> ids;
    for (const SimRequest& request : rig.Modem().Requests()) {
      if (request.command != mcfp::kGet) continue;
      for (const auto& [id, value] : request.variables) ids.insert(id);
    }
    return ids;
  }

  ModemRig rig;
};

TEST_F(PageWorkTest, LeavingWithoutAnISPRaises) {
  TFM_Main& form = StartAndDiscover();
  form.CB_ISPSelector->SetItemIndex(-1);
  // Checks both the raised code and the recorded error text.
  EXPECT_EQ(rig.CodeOf([&] { form.LeaveISPPage(); }), -5008);
  EXPECT_EQ(rig.lastError, ApplicationErrors.Text(8));
}

TEST_F(PageWorkTest, LeavingLoadsThePagesThatFollow) {
  ModemSimOptions options;
  options.identity.modules = "DSL,WAP,VOIP";
  options.identity.model = "DSL-X700V";
  // WPAKeySupport=0 takes the WPA kinds off offer, which the comment below relies on.
  TFM_Main& form = StartAndDiscover("WPAKeySupport=0\n", options);
  ModemState& state = rig.Modem().State();
  // Values stored in the modem before leaving must appear in the pages that follow.
  ASSERT_TRUE(state.Write(kPPPoEUser, "old@isp"));
  ASSERT_TRUE(state.Write(kPPPoEPassword, "oldpass"));
  ASSERT_TRUE(state.Write(kSSID, "home"));
  ASSERT_TRUE(state.Write(72, "5551234"));
  // The radio page must be enabled for the radio setting to be loaded.
  form.PL_WRadioSettingDlg->SetEnabled(true);
  Choose(form, "Provider");
  form.LeaveISPPage();
  EXPECT_EQ(form.SelectedProtocolLabel, "PPPoE");
  ASSERT_TRUE(form.SelectedISPProfile);
  EXPECT_EQ(form.SelectedISPProfile->name, "Provider");
  EXPECT_EQ(form.ED_PPPUsername->Text(), "old@isp");
  EXPECT_EQ(form.ED_PPPPassword->Text(), "oldpass");
  EXPECT_EQ(form.ED_PPPConfirmPassword->Text(), "oldpass");
  EXPECT_EQ(form.ED_SSID->Text(), "home");
  EXPECT_EQ(form.CB_WRadio->Text(), "Enabled");
  EXPECT_EQ(form.ED_Line1PhoneNumber->Text(), "5551234");
  // Without WPA kinds on offer the WPA key is never read.
  EXPECT_EQ(GetIds().count(kWPAKey), 0u);
  EXPECT_EQ(GetIds().count(kWEPKey), 1u);
}

TEST_F(PageWorkTest, LeavingLoadsOnlyWhatTheProtocolAndModulesAsk) {
  struct Case {
    const char* name;
    const char* protocol;  // chosen under "Other"
    const char* modules;
    bool radioPage;
    std::set<int> read;
    std::set<int> notRead;
  };
  // Static IP reads the WAN address, and only a modem with WAP has its wireless values read. With
  // the radio page off, the radio value is not read even though the SSID is.
  const Case cases[] = {
      {"static IP, no wireless", "Static IP", "DSL", true, {kWANIP}, {kPPPoEUser, kSSID, kRadio}},
      {"dynamic IP, wireless",
       "Dynamic IP",
       "DSL,WAP",
       true,
       {kSSID, kRadio, kWPAKey},
       {kPPPoEUser, kWANIP, 72}},
      {"radio page off", "Bridge", "DSL,WAP", false, {kSSID}, {kRadio, kPPPoEUser}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh rig per case, since modules, model and settings differ.
    ModemRig fresh;
    TFM_Main& form = fresh.Start("WPAKeySupport=7\n", kIspList);
    ModemSimOptions options;
    options.identity.modules = c.modules;
    if (std::string(c.modules) == "DSL") options.identity.model = "DSL-X100";
    ModemSim& modem = fresh.AddModem(options);
    form.EnterISPPage();
    form.PL_WRadioSettingDlg->SetEnabled(c.radioPage);
    Choose(form, "Other");
    form.CB_DSLProtocol->SetText(c.protocol);
    // Code 0 means the leave step raised nothing. lastError is printed when it did.
    EXPECT_EQ(fresh.CodeOf([&] { form.LeaveISPPage(); }), 0) << fresh.lastError;
    // Under "Other" no profile is selected, only the protocol label.
    EXPECT_FALSE(form.SelectedISPProfile);
    EXPECT_EQ(form.SelectedProtocolLabel, c.protocol);
    std::set<int> read;
    for (const SimRequest& request : modem.Requests()) {
      if (request.command != mcfp::kGet) continue;
      for (const auto& [id, value] : request.variables) read.insert(id);
    }
    for (int id : c.read) EXPECT_EQ(read.count(id), 1u) << id;
    for (int id : c.notRead) EXPECT_EQ(read.count(id), 0u) << id;
  }
}

TEST_F(PageWorkTest, CompletionWritesTheProfileAndTheAccount) {
  TFM_Main& form = StartAndDiscover();
  Choose(form, "Provider");
  form.LeaveISPPage();
  EnterAccount(form);
  // No encryption, so neither key should be written.
  form.CB_EncryptionType->SetText("None");
  EXPECT_EQ(rig.CodeOf([&] { form.EnterCompletionPage(); }), 0) << rig.lastError;
  EXPECT_EQ(form.PB_CheckSWLinkStatus->Position(), 100);
  EXPECT_EQ(form.LB_CheckSWLinkStatusProgressPercent->Caption(), "(100%)");
  EXPECT_EQ(rig.h.VisiblePages(), (std::vector<int>{13}));
  EXPECT_EQ(Value(kPPPoEUser), "user@isp");
  EXPECT_EQ(Value(kPPPoEPassword), "secret");
  // The MTU keeps the modem's own value because the profile gives none.
  EXPECT_EQ(Value(kMTU), "1492");
  // No MTU in the profile and no encryption: neither is written.
  EXPECT_EQ(SetIds().count(kMTU), 0u);
  EXPECT_EQ(SetIds().count(kWEPKey), 0u);
  EXPECT_EQ(SetIds().count(kWPAKey), 0u);
  // The first test address answered the ping.
  ASSERT_EQ(rig.icmp.sent.size(), 1u);
  EXPECT_TRUE(rig.http.calls.empty());
}

TEST_F(PageWorkTest, ProfileFieldsAreWrittenOnlyWhereGiven) {
  struct Case {
    const char* isp;
    std::map<int, std::string> written;
    std::set<int> notWritten;
  };
  // Bridged writes only its protocol and no MTU even though it gives 1400. Empty gives blank
  // fields and writes none of them.
  const Case cases[] = {
      {"WithMTU",
       {{kVPI, "8"}, {kVCI, "35"}, {kProtocol, "3"}, {kEncapsulation, "1"}, {kMTU, "1400"}},
       {}},
      {"Bridged", {{kProtocol, "0"}}, {kMTU}},
      {"Empty", {}, {kVPI, kVCI, kProtocol, kEncapsulation, kMTU}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isp);
    ModemRig fresh;
    TFM_Main& form = fresh.Start({}, kIspList);
    ModemSim& modem = fresh.AddModem();
    form.EnterISPPage();
    Choose(form, c.isp);
    form.LeaveISPPage();
    // The result code is ignored. Only the writes made along the way matter.
    fresh.CodeOf([&] { form.EnterCompletionPage(); });
    std::map<int, std::string> written;
    for (const SimRequest& request : modem.Requests()) {
      if (request.command != mcfp::kSet) continue;
      // A later write of the same id overwrites the earlier one, so the map holds the last value
      // sent.
      for (const auto& [id, value] : request.variables) written[id] = value;
    }
    // operator[] inserts an empty string for a missing id, so an unwritten field shows up as a
    // mismatch with "".
    for (const auto& [id, value] : c.written) EXPECT_EQ(written[id], value) << id;
    for (int id : c.notWritten) EXPECT_EQ(written.count(id), 0u) << id;
  }
}

TEST_F(PageWorkTest, OtherWritesThePageAndTheMTUOnlyWhenGiven) {
  struct Case {
    const char* name;
    const char* protocol;
    const char* mtu;
    bool mtuWritten;
  };
  // A blank MTU made only of spaces counts as not given. Under Bridge the MTU is never written,
  // even when one is typed.
  const Case cases[] = {
      {"MTU given", "PPPoE", "1450", true},
      {"MTU blank", "PPPoE", "  ", false},
      {"bridge keeps the MTU", "Bridge", "1450", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModemRig fresh;
    TFM_Main& form = fresh.Start({}, kIspList);
    ModemSim& modem = fresh.AddModem();
    form.EnterISPPage();
    Choose(form, "Other");
    form.CB_DSLProtocol->SetText(c.protocol);
    form.ED_DSLVPI->SetText("8");
    form.ED_DSLVCI->SetText("35");
    form.ED_DSLMTU->SetText(c.mtu);
    form.LeaveISPPage();
    EnterAccount(form);
    fresh.CodeOf([&] { form.EnterCompletionPage(); });
    bool mtuWritten = false;
    for (const SimRequest& request : modem.Requests()) {
      if (request.command != mcfp::kSet) continue;
      for (const auto& [id, value] : request.variables) mtuWritten |= id == kMTU;
    }
    EXPECT_EQ(mtuWritten, c.mtuWritten);
    // When the wizard did not write the MTU, the modem keeps its default.
    EXPECT_EQ(modem.State().Find(kMTU)->value, c.mtuWritten ? "1450" : "1492");
  }
}

TEST_F(PageWorkTest, EncryptionDecidesWhichKeyIsWritten) {
  struct Case {
    const char* encryption;
    bool wep;
    bool wpa;
  };
  // WEP kinds write only the WEP key, WPA kinds only the WPA key, and "None" neither. The
  // encryption kind itself is written in every case.
  const Case cases[] = {
      {"None", false, false},
      {"WEP Key(64 bits)", true, false},
      {"WEP Key(128 bits)", true, false},
      {"WPA-PSK(ASCII)", false, true},
      {"WPA2-PSK(ASCII)", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encryption);
    ModemRig fresh;
    TFM_Main& form = fresh.Start("WPAKeySupport=7\n", kIspList);
    ModemSim& modem = fresh.AddModem();
    form.EnterISPPage();
    Choose(form, "Provider");
    form.LeaveISPPage();
    EnterAccount(form);
    form.CB_EncryptionType->SetText(c.encryption);
    // The same key text is used for every kind, since only which variable receives it is checked.
    form.ED_EncryptionKey->SetText("1234567890");
    EXPECT_EQ(fresh.CodeOf([&] { form.EnterCompletionPage(); }), 0) << fresh.lastError;
    std::set<int> ids;
    for (const SimRequest& request : modem.Requests()) {
      if (request.command != mcfp::kSet) continue;
      for (const auto& [id, value] : request.variables) ids.insert(id);
    }
    EXPECT_EQ(ids.count(kWEPKey), c.wep ? 1u : 0u);
    EXPECT_EQ(ids.count(kWPAKey), c.wpa ? 1u : 0u);
    EXPECT_EQ(ids.count(kEncryption), 1u);
  }
}

TEST_F(PageWorkTest, DSLPollMovesTheBarByThePlanAndFails) {
  // CheckSWLinkStatusTimes=3 gives three link polls before the failure.
  TFM_Main& form = StartAndDiscover("CheckSWLinkStatusTimes=3\n");
  Choose(form, "WrongLine");
  form.LeaveISPPage();
  EnterAccount(form);
  BarRecorder bar(*form.PB_CheckSWLinkStatus, rig.Modem());
  // Requests made before completion are skipped, so only the completion page's work is examined.
  const std::size_t before = rig.Modem().Requests().size();
  EXPECT_EQ(rig.CodeOf([&] { form.EnterCompletionPage(); }), -5010);
  std::vector<int> pollPositions;
  std::vector<int> actions;
  const auto& requests = rig.Modem().Requests();
  for (std::size_t i = before; i < requests.size(); ++i) {
    const SimRequest& request = requests[i];
    // A poll is a get whose first variable is the ADSL link status. An action is a set of kAction,
    // whose value is recorded.
    if (request.command == mcfp::kGet && request.variables.at(0).first == kAdslLinkStatus) {
      pollPositions.push_back(bar.PositionAt(i));
    }
    if (request.command == mcfp::kSet && request.variables.at(0).first == kAction) {
      actions.push_back(std::stoi(request.variables.at(0).second));
    }
  }
  // Bar positions at the moment each poll was received.
  EXPECT_EQ(pollPositions, (std::vector<int>{40, 46, 53}));
  // Saved, then reset; no PPP disconnect unless the settings ask for it.
  EXPECT_EQ(actions, (std::vector<int>{3, 1}));
  // The last wait of the poll spans 5 units from 54.
  EXPECT_EQ(form.PB_CheckSWLinkStatus->Position(), 59);
}

TEST_F(PageWorkTest, ProtocolLinkDownRaisesByProtocol) {
  struct Case {
    const char* protocol;
    int code;
  };
  const Case cases[] = {
      {"PPPoE", -5014},      {"PPPoA", -5014},  {"Static IP", -5012},
      {"Dynamic IP", -5013}, {"Bridge", -5011},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    ModemRig fresh;
    // PPPDisconnectBeforeReset=1 adds action 7 between the save (3) and the reset (1) that
    // DSLPollMovesTheBarByThePlanAndFails sees without it.
    TFM_Main& form = fresh.Start("PPPDisconnectBeforeReset=1\n", kIspList);
    ModemSimOptions options;
    options.isp.protocol = 4;  // an account none of the cases but PPPoA matches
    options.isp.password = "other";
    fresh.AddModem(options);
    form.EnterISPPage();
    Choose(form, "Other");
    form.CB_DSLProtocol->SetText(c.protocol);
    form.LeaveISPPage();
    EnterAccount(form);
    // Each protocol's link failure ends with its own code.
    EXPECT_EQ(fresh.CodeOf([&] { form.EnterCompletionPage(); }), c.code) << fresh.lastError;
    std::vector<std::string> actions;
    for (const SimRequest& request : fresh.Modem().Requests()) {
      if (request.command == mcfp::kSet && request.variables.at(0).first == kAction)
        actions.push_back(request.variables.at(0).second);
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"3", "7", "1"}));
  }
}

TEST_F(PageWorkTest, InternetTestPingsThenFallsBackToHTTP) {
  struct Case {
    const char* name;
    const char* addresses;
    std::set<std::string> webServers;
    int code;
    std::vector<std::string> gets;
  };
  // Addresses are split on ";". An empty middle entry is still tried as an empty address, a
  // trailing separator adds nothing, and the test stops at the first web server that answers.
  const Case cases[] = {
      {"nothing answers", "192.0.2.1;;192.0.2.3", {}, -5015, {"192.0.2.1", "", "192.0.2.3"}},
      {"trailing separator adds nothing",
       "192.0.2.1;192.0.2.2;",
       {},
       -5015,
       {"192.0.2.1", "192.0.2.2"}},
      {"web server answers", "192.0.2.1;192.0.2.2", {"192.0.2.2"}, 0, {"192.0.2.1", "192.0.2.2"}},
      {"first web server ends the test", "192.0.2.1;192.0.2.2", {"192.0.2.1"}, 0, {"192.0.2.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModemRig fresh;
    TFM_Main& form =
        fresh.Start(std::string("InternetTestIPAddresses=") + c.addresses + "\n", kIspList);
    fresh.AddModem();
    // The ICMP peer never replies, so every ping fails and each address falls back to an HTTP get.
    fresh.icmp.peer = [](const platform::MemoryIcmpNetwork::Message&) {
      return std::vector<platform::MemoryIcmpNetwork::Datagram>{};
    };
    fresh.http.reachable = c.webServers;
    form.EnterISPPage();
    Choose(form, "Provider");
    form.LeaveISPPage();
    EnterAccount(form);
    EXPECT_EQ(fresh.CodeOf([&] { form.EnterCompletionPage(); }), c.code) << fresh.lastError;
    std::vector<std::string> gets;
    for (const auto& call : fresh.http.calls) {
      gets.push_back(call.address);
      // Every HTTP attempt uses a 20000 ms timeout.
      EXPECT_EQ(call.timeoutMs, 20000u);
    }
    EXPECT_EQ(gets, c.gets);
  }
}

TEST_F(PageWorkTest, BridgeRunsNoInternetTest) {
  ModemSimOptions options;
  // Protocol 0 is the value the Bridged profile writes, so the modem's ISP expects a bridge.
  options.isp.protocol = 0;
  TFM_Main& form = StartAndDiscover({}, options);
  Choose(form, "Other");
  form.CB_DSLProtocol->SetText("Bridge");
  form.LeaveISPPage();
  EXPECT_EQ(rig.CodeOf([&] { form.EnterCompletionPage(); }), 0) << rig.lastError;
  // The bar still reaches 100 while neither ping nor HTTP is used.
  EXPECT_EQ(form.PB_CheckSWLinkStatus->Position(), 100);
  EXPECT_TRUE(rig.icmp.sent.empty());
  EXPECT_TRUE(rig.http.calls.empty());
}

}  // namespace
