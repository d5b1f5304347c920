// Loading and applying the modem settings and checking the connection.

#include <algorithm>

#include "app/BinderWiring.h"
#include "app/TFM_Main.h"
#include "common/KvError.h"
#include "icmp/KvICMPClient.h"
#include "mcfp/KvMCFPRequest.h"
#include "mcfp/MCFPTables.h"
#include "platform/HttpClient.h"
#include "resources/MessageCatalogue.h"
#include "text/NumberText.h"
#include "text/TextUtils.h"

namespace {

constexpr int kBridge = 0;
constexpr int kDynamicIP = 2;
constexpr int kPPPoE = 3;
constexpr int kPPPoA = 4;
constexpr int kStaticIP = 5;
constexpr std::uint32_t kPingTimeout = 600;
constexpr int kGetAll = 5;

// Positions in the wireless security table.
constexpr int kWEPKey = 3;
constexpr int kWPAKey = 4;

// An option value as a number; -1 when the label names no option (an unknown label is its own
// value, and an empty one is no protocol at all).
int OptionNumber(const KvOptionList& options, const std::string& label) {
  std::int64_t value = 0;
  if (!TryParseIntegerText(options.LabelToValue(label), value)) return -1;
  return static_cast<int>(value);
}

bool HasModule(const std::string& modules, const std::string& module) {
  return IndexInList(modules, module, ',', false) >= 0;
}

// Loads from the device into the bound controls; the timeout is set on the refreshed request
// before the read.
void Load(KvMCFPRequest2Edits& binder, std::int32_t timeout) {
  binder.Request().RefreshDevice();
  binder.Request().SetTimeOut(timeout);
  binder.ReadToControls(kGetAll);
}

void Store(KvMCFPRequest2Edits& binder, std::int32_t timeout) {
  binder.Request().RefreshDevice();
  binder.Request().SetTimeOut(timeout);
  binder.WriteFromControls(true);
}

}  // namespace

// Leaving page 6 with no ISP picked raises ApplicationError(8). A found profile is kept and its
// protocol label overrides the combo. With no profile, SelectedISPProfile is cleared and the
// combo's label is used, which later makes ApplyDSLSettings write straight from the controls. Only
// PPPoE, PPPoA and static IP load a protocol binder.
void TFM_Main::LeaveISPPage() {
  const int isp = CB_ISPSelector->ItemIndex();
  if (isp < 0) throw ApplicationError(8);
  const ISPProfile* profile =
      ispProfiles_.Find(CB_CountrySelector->Text(), CB_ISPSelector->Items()[isp]);
  SelectedISPProfile = profile ? std::optional<ISPProfile>(*profile) : std::nullopt;
  SelectedProtocolLabel = profile ? profile->protocol : CB_DSLProtocol->Text();

  const MainBinders binders = MainBinders::FromOrder(Binders);
  const std::int32_t timeout = Hundredths(parameters_.DefaultTimeout);
  switch (OptionNumber(DSLProtocolOptions, SelectedProtocolLabel)) {
    case kPPPoE:
      Load(*binders.pppoe, timeout);
      // Prefills the confirmation with the loaded password, so the page 8 match check passes
      // unless the user edits one of them.
      ED_PPPConfirmPassword->SetText(ED_PPPPassword->Text());
      break;
    case kPPPoA:
      Load(*binders.pppoa, timeout);
      ED_PPPConfirmPassword->SetText(ED_PPPPassword->Text());
      break;
    case kStaticIP:
      Load(*binders.staticIP, timeout);
      break;
    default:
      break;
  }
  if (HasModule(ModemModules, "WAP")) {
    if (PL_WRadioSettingDlg->Enabled()) Load(*binders.wirelessRadio, timeout);
    KvMCFPRequest2Edits& security = *binders.wirelessSecurity;
    // This access change stays on the binder's variables. EnterCompletionPage overwrites it only
    // for encryption values 0 to 2 and 4 to 6.
    if (parameters_.WPAKeySupport == 0)
      security.Variables().At(kWPAKey).access = MCFPAccess::writeonly;
    Load(security, timeout);
    // Runs the encryption combo's change handler for the value just loaded, as a user's pick
    // would.
    CB_EncryptionTypeChange(this);
  }
  if (HasModule(ModemModules, "VOIP")) Load(*binders.voip, timeout);
}

// Shows the integer percent of the bar's Max and is skipped when Max is 0; for example, position 3
// of 100 reads "(3%)".
void TFM_Main::ShowApplyProgress(int position) {
  PB_CheckSWLinkStatus->SetPosition(position);
  if (PB_CheckSWLinkStatus->Max() != 0) {
    LB_CheckSWLinkStatusProgressPercent->SetCaption(
        "(" + std::to_string(PB_CheckSWLinkStatus->Position() * 100 / PB_CheckSWLinkStatus->Max()) +
        "%)");
  }
}

// Runs from GoToPage(14). It shows progress page 13 without pushing it, then writes in a fixed
// order: DSL line, the protocol's own settings, wireless, VOIP, then save, reset and check. The
// first failure stops the rest, and every exception leaves as a KvError, with other kinds
// rewrapped under code 0.
void TFM_Main::EnterCompletionPage() {
  try {
    ShowPage(13);
    ShowApplyProgress(0);
    const int protocol = OptionNumber(DSLProtocolOptions, SelectedProtocolLabel);
    ApplyDSLSettings(protocol);

    ShowApplyProgress(1);
    const MainBinders binders = MainBinders::FromOrder(Binders);
    switch (protocol) {
      case kPPPoE:
        Store(*binders.pppoe, Hundredths(parameters_.PPPSetTimeout));
        break;
      case kPPPoA:
        Store(*binders.pppoa, Hundredths(parameters_.PPPSetTimeout));
        break;
      case kStaticIP:
        Store(*binders.staticIP, Hundredths(parameters_.StaticIPSetTimeout));
        break;
      default:
        break;
    }

    ShowApplyProgress(2);
    if (HasModule(ModemModules, "WAP")) {
      const std::int32_t timeout = Hundredths(parameters_.WirelessSetTimeout);
      if (PL_WRadioSettingDlg->Enabled()) Store(*binders.wirelessRadio, timeout);
      KvMCFPRequest2Edits& security = *binders.wirelessSecurity;
      std::uint8_t& wep = security.Variables().At(kWEPKey).access;
      std::uint8_t& wpa = security.Variables().At(kWPAKey).access;
      // Only the key kind in use is writable: none for 0, WEP for 1 and 2, WPA for 4 to 6. Any
      // other value keeps the flags from the last change, including the write-only mark set in
      // LeaveISPPage.
      switch (OptionNumber(EncryptionOptions, CB_EncryptionType->Text())) {
        case 0:
          wep = MCFPAccess::readonly;
          wpa = MCFPAccess::readonly;
          break;
        case 1:
        case 2:
          wep = MCFPAccess::readwrite;
          wpa = MCFPAccess::readonly;
          break;
        case 4:
        case 5:
        case 6:
          wep = MCFPAccess::readonly;
          wpa = MCFPAccess::readwrite;
          break;
        default:
          break;
      }
      Store(security, timeout);
    }
    if (HasModule(ModemModules, "VOIP")) {
      Store(*binders.voip, Hundredths(parameters_.VOIPSetTimeout));
    }

    ShowApplyProgress(3);
    SaveResetAndCheck(protocol);
  } catch (const KvError&) {
    throw;
  } catch (const std::exception& error) {
    throw KvError(error.what(), 0);
  }
}

// The extended table swaps positions 2 and 4 between protocol and MTU. Without a profile, the DSL
// binder writes the controls, and writes the MTU only for a non-bridge protocol with a non-blank
// MTU edit. With a profile, a separate request starting from the binder's variables is filled from
// the profile and sent with Set.
void TFM_Main::ApplyDSLSettings(int protocol) {
  KvMCFPRequest2Edits& dsl = *MainBinders::FromOrder(Binders).dsl;
  const bool extended = parameters_.UseDSLConnectionTableEx;
  const int protocolAt = extended ? 4 : 2;
  const int mtuAt = extended ? 2 : 4;
  constexpr int kVPIAt = 0, kVCIAt = 1, kEncapsulationAt = 3;
  const std::int32_t timeout = Hundredths(parameters_.DSLSetTimeout);

  if (!SelectedISPProfile) {
    const bool writeMTU = protocol != kBridge && !Trim(ED_DSLMTU->Text()).empty();
    dsl.Variables().At(mtuAt).access = writeMTU ? MCFPAccess::readwrite : MCFPAccess::readonly;
    Store(dsl, timeout);
    return;
  }

  const ISPProfile& profile = *SelectedISPProfile;
  // The ISP page may have left the short encapsulation list in force.
  EncapsulationOptions.Clear();
  EncapsulationOptions.Append(EncapsulationTable);
  KvMCFPRequest request;
  request.Variables().Assign(dsl.Variables());
  request.SetTimeOut(timeout);
  KvMCFPVarList& variables = request.Variables();
  // Every field gets the profile's value but is marked read-write only when the profile has it. A
  // negative VPI or VCI stays read-only, and so does the MTU for a bridge profile.
  const auto put = [&](int at, std::string value, bool write) {
    variables.At(at).value = std::move(value);
    variables.At(at).access = write ? MCFPAccess::readwrite : MCFPAccess::readonly;
  };
  put(kVPIAt, std::to_string(profile.VPI), profile.VPI >= 0);
  put(kVCIAt, std::to_string(profile.VCI), profile.VCI >= 0);
  put(protocolAt, profile.protocol, !profile.protocol.empty());
  put(kEncapsulationAt, profile.encapsulation, !profile.encapsulation.empty());
  const bool bridge =
      !profile.protocol.empty() && OptionNumber(DSLProtocolOptions, profile.protocol) == kBridge;
  put(mtuAt, std::to_string(profile.MTU), profile.MTU >= 0 && !bridge);
  request.Set();
}

// Reads variable 0 of `table` up to CheckSWLinkStatusTimes times, at least once, and returns the
// first non-zero leading number, or 0 if none appears. Each try owns 20/times of the bar from
// `base`: with 4 tries and base 40, the reads sit at 40, 45, 50 and 55, and each wait fills the
// next 4.
std::int64_t TFM_Main::PollLinkStatus(std::span<const _MCFPVarDef> table, int base) {
  const int times = std::max(1, parameters_.CheckSWLinkStatusTimes);
  KvMCFPRequest status;
  status.Variables().Append(table);
  status.SetTimeOut(Hundredths(parameters_.DefaultTimeout));
  std::int64_t value = 0;
  for (int i = 0; i < times; ++i) {
    status.Get(PB_CheckSWLinkStatus, i * 20 / times + base, 1, LB_CheckSWLinkStatusProgressPercent);
    value = LeadingInteger(status.Variables().At(0).value);
    if (value != 0) break;
    WaitWithProgress(parameters_.CheckSWLinkStatusInterval, PB_CheckSWLinkStatus,
                     i * 20 / times + base + 1, 20 / times - 1,
                     LB_CheckSWLinkStatusProgressPercent);
  }
  return value;
}

// Bar layout: action "3" fills 4 to 20, the saved wait 20 to 25, the reset wait 25 to 40, the line
// poll 40 to 60, the protocol poll 60 to 80 and the internet test 80 to 100.
void TFM_Main::SaveResetAndCheck(int protocol) {
  TProgressBar* bar = PB_CheckSWLinkStatus;
  TLabel* label = LB_CheckSWLinkStatusProgressPercent;
  KvMCFPRequest action;
  action.Variables().Append(ActionTable);
  const auto act = [&](const char* value, std::int32_t timeout) {
    action.Variables().At(0).value = value;
    action.SetTimeOut(timeout);
  };
  act("3", Hundredths(parameters_.ConfigSaveTimeout));
  // Only this first action's failure aborts the sequence; the later actions ignore their errors.
  action.Set(bar, 4, 16, label);
  if (parameters_.PPPDisconnectBeforeReset) {
    act("7", Hundredths(parameters_.DefaultTimeout));
    try {
      action.Set();
    } catch (const std::exception&) {
      // the link drops with the reset anyway
    }
  }
  WaitWithProgress(parameters_.ConfigSavedWaitTime, bar, 20, 5, label);
  act("1", Hundredths(parameters_.DefaultTimeout));
  try {
    action.Set();
  } catch (const std::exception&) {
    // the modem may restart before it answers
  }
  WaitWithProgress(parameters_.ResetWaitTime, bar, 25, 15, label);

  if (!DSLLinkUp(PollLinkStatus(ADSLStatusTable, 40))) throw ApplicationError(10);
  ShowApplyProgress(60);
  // A zero protocol status raises an error chosen by protocol: 13 for dynamic IP, 14 for PPPoE or
  // PPPoA, 12 for static IP and 11 for any other.
  if (PollLinkStatus(ProtocolStatusTable, 60) == 0) {
    switch (protocol) {
      case kDynamicIP:
        throw ApplicationError(13);
      case kPPPoE:
      case kPPPoA:
        throw ApplicationError(14);
      case kStaticIP:
        throw ApplicationError(12);
      default:
        throw ApplicationError(11);
    }
  }
  ShowApplyProgress(80);
  if (protocol != kBridge && !parameters_.InternetTestIPAddresses.empty()) TestInternet();
  ShowApplyProgress(100);
}

// Tries each ';'-separated address in turn: first a ping when ICMPClient is a KvICMPClient, then
// an HTTP GET when a client is set. The first success returns, and failure on every address raises
// ApplicationError(15). Each address owns 20/count of the bar from 80, so two addresses get 10
// each.
void TFM_Main::TestInternet() {
  const std::string& list = parameters_.InternetTestIPAddresses;
  int count = 0;
  for (std::string rest = list; !rest.empty(); rest = TextAfter(rest, ";", "")) ++count;
  auto* icmp = dynamic_cast<KvICMPClient*>(ICMPClient);
  platform::EventLoop& loop = Application()->EventLoop();
  int i = 0;
  for (std::string rest = list; !rest.empty(); rest = TextAfter(rest, ";", ""), ++i) {
    const std::string address = TextBefore(rest, ";", rest);
    if (icmp) {
      try {
        icmp->Ping(address, kPingTimeout, PB_CheckSWLinkStatus, 80 + i * 20 / count, 20 / count,
                   LB_CheckSWLinkStatusProgressPercent);
        return;
      } catch (const std::exception&) {
        // an address that drops pings may still serve web pages
      }
    }
    if (seams_.http) {
      try {
        seams_.http->Get(address, static_cast<std::uint32_t>(NMHTTP->TimeOut()), loop);
        return;
      } catch (const std::exception&) {
        // on to the next address
      }
    }
  }
  throw ApplicationError(15);
}
