// The page input handlers: connection type, country, provider, protocol, encryption, key
// creation and the key check on leaving the wireless page.

#include <exception>
#include <string>

#include "app/BinderWiring.h"
#include "app/TFM_Main.h"
#include "app/WirelessKeys.h"
#include "common/KvError.h"
#include "mcfp/MCFPTables.h"
#include "text/NumberText.h"

namespace {

// Choosing this provider exposes the manual DSL fields and their fixed ranges.
constexpr const char* kOtherProvider = "Other";
// Positions of the key variables in the wireless security table.
constexpr int kWEPKeyVariable = 3;
// Index into the security binder's variables: encryption values 1 and 2 read slot 3, and every
// higher value reads slot 4.
constexpr int kWPAKeyVariable = 4;

// The constraint of the key box by encryption value; every one is checked only on leaving.
const char* KeySpecification(int encryption) {
  // Values 0, 3 and anything above 6 give null. The caller handles 0 itself and returns early on
  // null, leaving the controls as they were.
  switch (encryption) {
    case 1:
      return "%h{l10nfc}";
    case 2:
      return "%h{l26nfc}";
    case 4:
      return "%h{z8l32nc}";
    case 5:
    case 6:
      return "%s{z8l63nc}";
    default:
      return nullptr;
  }
}

// A missing binder slot, or one of another type, becomes a KvError, which each handler reports
// through ShowError.
KvMCFPRequest2Edits& Binder(TComponent* binder) {
  auto* edits = binder ? binder->As<KvMCFPRequest2Edits>() : nullptr;
  if (!edits) throw KvError("The binders of the main window are missing!", 0);
  return *edits;
}

}  // namespace

void TFM_Main::CB_ConnectionTypeChange(TComponent*) {
  // The USB driver help shows only for the second connection type.
  IMG_InstallUSBDriverHelp->SetVisible(CB_ConnectionType->ItemIndex() == 1);
  // Lit only while the mouse is over its place on the hint.
  IMG_InstallUSBDriverBT->SetVisible(false);
}

void TFM_Main::CB_CountrySelectorChange(TComponent*) {
  try {
    ispProfiles_.FillProviders(*CB_CountrySelector, *CB_ISPSelector);
    // Re-runs the provider handler so the manual fields and constraints follow the refilled list's
    // selection.
    CB_ISPSelectorChange(CB_CountrySelector);
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TFM_Main::CB_ISPSelectorChange(TComponent*) {
  try {
    const bool other = CB_ISPSelector->Text() == kOtherProvider;
    // A disabled help picture stays as it is whichever provider is chosen.
    if (IMG_OtherISPHelp->Enabled()) IMG_OtherISPHelp->SetVisible(other);
    TControl* const manualFields[] = {
        IMG_DSLProtocol, CB_DSLProtocol, IMG_DSLEncapulation, CB_DSLEncapulation, IMG_DSLVPI,
        ED_DSLVPI,       IMG_DSLVCI,     ED_DSLVCI,           IMG_DSLMTU,         ED_DSLMTU};
    for (TControl* control : manualFields) control->SetVisible(other);
    KvMCFPRequest2Edits& dsl = Binder(Binders[0]);
    // The manual values are required only when no listed provider supplies them.
    if (other) {
      dsl.SetConstraint("%u{n0x255l3n}", *ED_DSLVPI);
      dsl.SetConstraint("%u{n32x65535l5n}", *ED_DSLVCI);
      dsl.SetConstraint("%u{n0x65535l5n}", *ED_DSLMTU);
      // Rebuilds the encapsulation list for the protocol shown now that the manual fields are
      // visible.
      CB_DSLProtocolChange(CB_ISPSelector);
    } else {
      dsl.SetConstraint(kVPIFormat, *ED_DSLVPI);
      dsl.SetConstraint(kVCIFormat, *ED_DSLVCI);
      dsl.SetConstraint(kMTUFormat, *ED_DSLMTU);
    }
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TFM_Main::CB_DSLProtocolChange(TComponent*) {
  try {
    CB_DSLEncapulation->SetEnabled(true);
    // A label with no numeric value makes StrToInt throw, and the error is shown.
    const int protocol = StrToInt(DSLProtocolOptions.LabelToValue(CB_DSLProtocol->Text()));
    const bool bridge = protocol == 0;
    // For bridge (0) the encapsulation list keeps its earlier entries and the MTU is hidden.
    if (!bridge) {
      // Only Static IP offers the routed encapsulations.
      EncapsulationOptions.Clear();
      EncapsulationOptions.Append(protocol == 5 ? EncapsulationTable : ShortEncapsulationTable);
      // PPPoE fixes the encapsulation to the first entry.
      if (protocol == 3) CB_DSLEncapulation->SetEnabled(false);
    }
    IMG_DSLMTU->SetVisible(!bridge);
    ED_DSLMTU->SetVisible(!bridge);
    EncapsulationOptions.FillComboBox(*CB_DSLEncapulation);
    // Every protocol change resets the encapsulation to the first entry.
    CB_DSLEncapulation->SetItemIndex(0);
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TFM_Main::CB_EncryptionTypeChange(TComponent* sender) {
  try {
    const int encryption = EncryptionValue();
    const struct {
      int value;
      TImage* picture;
    } helps[] = {{1, IMG_WEPKey64Help},
                 {2, IMG_WEPKey128Help},
                 {4, IMG_WPAKeyHexHelp},
                 {5, IMG_WPAKeyASCHelp},
                 {6, IMG_WPA2KeyASCHelp}};
    KvMCFPRequest2Edits& security = Binder(Binders[5]);
    // With no encryption the key box is hidden, its constraint replaced and its text emptied, so a
    // hidden stale key is not validated.
    if (encryption == 0) {
      for (const auto& help : helps) help.picture->SetVisible(false);
      ED_EncryptionKey->SetVisible(false);
      IMG_CreateKeyBT->SetVisible(false);
      security.SetConstraint("%s{c}", *ED_EncryptionKey);
      ED_EncryptionKey->SetText("");
      return;
    }
    const char* specification = KeySpecification(encryption);
    if (!specification) return;
    for (const auto& help : helps) help.picture->SetVisible(help.value == encryption);
    ED_EncryptionKey->SetVisible(true);
    // The create button appears only when it is enabled.
    IMG_CreateKeyBT->SetVisible(IMG_CreateKeyBT->Enabled());
    security.SetConstraint(specification, *ED_EncryptionKey);
    if (sender == CB_EncryptionType) {
      // The user changed the type: a fresh key of the new kind.
      ED_EncryptionKey->SetText(*MakeWirelessKey(KeySource(), encryption));
    } else {
      // On a call from elsewhere the key already held by the security binder is shown instead of a
      // new one.
      const int variable = encryption <= 2 ? kWEPKeyVariable : kWPAKeyVariable;
      ED_EncryptionKey->SetText(security.Variables().At(variable).value);
    }
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TFM_Main::IMG_CreateKeyBTClick(TComponent*) {
  try {
    const int encryption = EncryptionValue();
    // Nothing changes when no key can be made for this encryption value.
    if (auto key = MakeWirelessKey(KeySource(), encryption)) ED_EncryptionKey->SetText(*key);
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

bool TFM_Main::LeaveWirelessPage() {
  // Whether the wizard may leave depends on the constraint CB_EncryptionTypeChange last set for
  // the key box.
  return Binder(Binders[5]).ValidateControl(ED_EncryptionKey);
}

platform::SecureRandom& TFM_Main::KeySource() {
  // Both key makers catch this error and show it.
  if (!seams_.secureRandom) throw KvError("No secure random source to make the key from!", 0);
  return *seams_.secureRandom;
}
