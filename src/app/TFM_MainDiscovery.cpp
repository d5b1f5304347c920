// Entering the ISP page: finding the modem, logging in to it and checking the DSL line.

#include <limits>
#include <memory>

#include "app/BinderWiring.h"
#include "app/TFM_Main.h"
#include "app/TFM_PasswordDlg.h"
#include "common/KvError.h"
#include "icmp/KvICMPClient.h"
#include "mcfp/KvMCFPClient.h"
#include "mcfp/KvMCFPRequest.h"
#include "mcfp/MCFPTables.h"
#include "resources/MessageCatalogue.h"
#include "text/NumberText.h"
#include "text/TextUtils.h"

namespace {

constexpr const char* kBroadcastMac = "FFFFFFFFFFFF";
constexpr const char* kFactoryPassword = "tovek";
// The same hundredths of a second that Hundredths returns, so 300 gives the login read three
// seconds.
constexpr std::int32_t kLoginProbeTimeout = 300;
// The KvError code from the status read that sends the user to the password dialog; a status read
// failing with any other code is rethrown.
constexpr std::int32_t kPasswordErrorCode = -1011;
// Each attempt widens the first Discover's third argument by 20: 5, then 25, then 45.
constexpr int kDiscoveryAttempts = 3;

// none: the factory password is accepted; compare: the modem reported its own password and the
// user must type it; ask: the modem refused the status read, so whatever the user types becomes
// the password.
enum class PasswordMode { none, compare, ask };

[[noreturn]] void RaisePasswordError() {
  throw MCFPError(11);
}

}  // namespace

// Example: 30 seconds gives 3000; kMax is 21474836, so any setting from there up gives 2147483600,
// and zero or a negative setting gives 0.
std::int32_t TFM_Main::Hundredths(int seconds) {
  // Settings files may hold any number; a time-out never wraps into a negative one.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max() / 100;
  if (seconds <= 0) return 0;
  return seconds >= kMax ? kMax * 100 : seconds * 100;
}

// With CheckHWLinkByCmpNEQDSLLink set only status 1 counts as up; otherwise any nonzero status
// does, so a status of 2 is up by default but down with the flag.
bool TFM_Main::DSLLinkUp(std::int64_t status) const {
  return parameters_.CheckHWLinkByCmpNEQDSLLink ? status == 1 : status != 0;
}

void TFM_Main::EnterISPPage() {
  ShowPage(5);
  DiscoverAndLogIn();
  // DiscoverAndLogIn has just rewritten the default device's target and password, so the DSL
  // binder's request is refreshed before it reads. An exception from the login leaves this read
  // undone.
  KvMCFPRequest2Edits& dsl = *MainBinders::FromOrder(Binders).dsl;
  dsl.Request().RefreshDevice();
  dsl.Request().SetTimeOut(Hundredths(parameters_.DefaultTimeout));
  dsl.ReadToControls(5);
}

void TFM_Main::DiscoverModem() {
  KvMCFPDevice& device = DefaultMCFPDevice();
  // Until a modem answers, requests go to every device with the factory password.
  device.targetMac = kBroadcastMac;
  device.loginPassword = kFactoryPassword;
  KvMCFPRequest discovery;
  discovery.Variables().Append(DiscoveryTable);
  discovery.SetTimeOut(Hundredths(parameters_.DiscoverTimeout));
  ModemModules.clear();
  // The loop stops after three attempts or as soon as one reply has matched an applied module.
  for (int attempt = 0; attempt < kDiscoveryAttempts && ModemModules.empty(); ++attempt) {
    try {
      // Discover(true, ...) sends the broadcast; each Discover(false) takes the next reply, until
      // none is left.
      for (bool found = discovery.Discover(true, PB_CheckHWLinkStatus, 5 + 20 * attempt, 20); found;
           found = discovery.Discover(false)) {
        const _MCFPVar& group = discovery.Variables().At(0);
        if (!group.members) continue;
        // The group's first member holds the module text matched against AppliedModules, and its
        // second member the modem's MAC.
        ModemModules = FindModules(parameters_.AppliedModules, Trim(group.members->At(0).value));
        if (!ModemModules.empty()) {
          device.targetMac = group.members->At(1).value;
          device.loginPassword = kFactoryPassword;
          // Leaves the reply loop; the attempt loop then ends because ModemModules is no longer
          // empty.
          break;
        }
      }
    } catch (const std::exception&) {
      // a failed attempt is only a reason to try again
    }
  }
  // Reached after three attempts with no matching reply, including attempts that threw.
  if (ModemModules.empty()) throw ApplicationError(6);
}

// Centres the dialog over the main window and fills `entered` even when the user cancels; only the
// return value tells OK apart.
bool TFM_Main::AskAdministrationPassword(std::string& entered) {
  auto dialog = std::make_unique<TFM_PasswordDlg>(this);
  dialog->SetCaption(executableFileName_);
  dialog->LB_PasswordHelp->SetCaption(ApplicationMessages.Text(5));
  dialog->SetBounds(Left() + (Width() - dialog->Width()) / 2,
                    Top() + (Height() - dialog->Height()) / 2, dialog->Width(), dialog->Height());
  const bool accepted = dialog->ShowModal() == mrOk;
  entered = dialog->ED_Password->Text();
  return accepted;
}

void TFM_Main::DiscoverAndLogIn() {
  TProgressBar* bar = PB_CheckHWLinkStatus;
  WaitWithProgress(5, bar, 0, 5, nullptr);
  // The shared client and the ICMP client are made once; later entries to the ISP page skip this
  // block.
  if (!networkReady_) {
    if (!seams_.datagrams) throw MCFPError(8);
    platform::EventLoop& loop = Application()->EventLoop();
    CreateSharedClient(this, loop, *seams_.datagrams);
    // Without an ICMP socket the Internet test still has its HTTP fallback.
    if (seams_.icmp) {
      try {
        ICMPClient = new KvICMPClient(this, loop, *seams_.icmp, seams_.facts);
      } catch (const KvError&) {
        ICMPClient = nullptr;
      }
    }
    networkReady_ = true;
  }

  DiscoverModem();
  bar->SetPosition(65);

  KvMCFPRequest login;
  login.Variables().Append(LoginTable);
  login.SetTimeOut(kLoginProbeTimeout);
  PasswordMode mode = PasswordMode::none;
  std::string modemPassword;
  // A successful login read yields the modem's own password. Only when it differs from the factory
  // one must the user prove they know it.
  try {
    login.Get(bar, 65, 5);
    modemPassword = login.Variables().At(0).value;
    if (modemPassword != kFactoryPassword) mode = PasswordMode::compare;
  } catch (const std::exception&) {
    login.Variables().Assign(KvMCFPVarList(ADSLStatusTable));
    try {
      login.Get(bar, 70, 5);
    } catch (const KvError& error) {
      if (error.Code() != kPasswordErrorCode) throw;
      mode = PasswordMode::ask;
    }
  }

  if (mode != PasswordMode::none) {
    std::string entered;
    if (!AskAdministrationPassword(entered)) RaisePasswordError();
    if (mode == PasswordMode::compare && entered != modemPassword) RaisePasswordError();
    // The modem authenticates every later transfer with its own password, in both modes.
    DefaultMCFPDevice().loginPassword = entered;
  }

  // A CheckHWLinkTimeout of zero or less skips the line check, and the login ends after the
  // password step.
  if (parameters_.CheckHWLinkTimeout > 0) {
    login.RefreshDevice();
    login.Variables().Assign(KvMCFPVarList(ADSLStatusTable));
    login.SetTimeOut(Hundredths(parameters_.CheckHWLinkTimeout));
    login.Get(bar, 75, 25);
    // Only the leading integer of the first status value is judged; ApplicationError(7) reports a
    // line that is down.
    if (!DSLLinkUp(LeadingInteger(login.Variables().At(0).value))) {
      throw ApplicationError(7);
    }
  }
}
