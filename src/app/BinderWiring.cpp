/*
 * Builds the main window's seven table binders, binds each table variable to a named control of
 * the form, and lets the settings file renumber the variables. CreateBinders must run first:
 * ReadAttributeTableNumbers pairs each binder with its key by position in MainBinders::InOrder, so
 * its key list follows the same order. Every control and variable is found by its exact name, and
 * a missing one raises KvError with code 0. The option lists of the DSL protocols and the
 * encryptions are filtered before their combo boxes are bound.
 */
#include "app/BinderWiring.h"

#include <cstdint>
#include <vector>

#include "common/KvError.h"
#include "mcfp/KvOptionList.h"
#include "mcfp/MCFPTables.h"
#include "platform/PrivateProfile.h"
#include "text/NumberText.h"
#include "text/TextUtils.h"
#include "ui/TComboBox.h"
#include "ui/TEdit.h"
#include "ui/TForm.h"
#include "ui/TPanel.h"

namespace {

constexpr const char* kAttributeSection = "Attribute Table Numbers";
constexpr std::size_t kProfileBufferSize = 1024;

// Turns a failed lookup into an error, so callers can take a reference without a null check.
template <class T>
T& Control(TForm& form, const char* name) {
  T* control = form.Find<T>(name);
  if (!control) throw KvError(std::string("The main window has no control named ") + name + "!", 0);
  return *control;
}

// Linear search with an exact, case-sensitive compare; the first variable of that name wins.
int IndexOf(const KvMCFPVarList& variables, std::string_view name) {
  for (int i = 0; i < variables.Count(); ++i)
    if (variables.At(i).name == name) return i;
  throw KvError("The variable table has no variable named " + std::string(name) + "!", 0);
}

// The binder is created with the form as its owner, so the caller never deletes it, even when a
// later step raises.
KvMCFPRequest2Edits* NewBinder(TForm& form, std::span<const _MCFPVarDef> table,
                               const BinderSettings& settings) {
  auto* binder = new KvMCFPRequest2Edits(&form);
  binder->Constraints().SetMessageCaption(settings.programFileName);
  binder->Variables().Append(table);
  return binder;
}

void BindEdit(KvMCFPRequest2Edits& binder, TForm& form, std::string_view variable,
              const char* control, const char* format) {
  binder.BindEdits(IndexOf(binder.Variables(), variable), 0, format,
                   {&Control<TEdit>(form, control)});
}

void BindCombo(KvMCFPRequest2Edits& binder, TForm& form, std::string_view variable,
               const char* control) {
  binder.BindComboBox(IndexOf(binder.Variables(), variable), 0, Control<TComboBox>(form, control));
}

// Both PPP user tables bind by position, not by name: variable 0 to the user name box, variable 1
// to the password box.
void BindUserTable(KvMCFPRequest2Edits& binder, TForm& form) {
  binder.BindEdits(0, 0, "%s{l64}", {&Control<TEdit>(form, "ED_PPPUsername")});
  binder.BindEdits(1, 0, "%s{l64}", {&Control<TEdit>(form, "ED_PPPPassword")});
}

}  // namespace

// A null entry, or one that is not a KvMCFPRequest2Edits, gives a null member.
MainBinders MainBinders::FromOrder(const std::array<TComponent*, 7>& binders) {
  const auto at = [&](std::size_t i) {
    return binders[i] ? binders[i]->As<KvMCFPRequest2Edits>() : nullptr;
  };
  return {at(0), at(1), at(2), at(3), at(4), at(5), at(6)};
}

void FilterProtocolOptions(KvOptionList& protocols, int protocolSupport) {
  if (protocolSupport <= 0) return;
  // Walks from position 4 down, so removing an entry never shifts the positions still to be
  // checked. Example: 0x05 sets bits 0 and 2, so positions 4, 3 and 1 go and positions 0 and 2
  // stay.
  for (int position = 4; position >= 0; --position) {
    if (!(protocolSupport & (1 << position))) protocols.RemoveAt(position);
  }
}

void FilterWPAKeyOptions(KvOptionList& encryptions, int wpaKeySupport) {
  // Example: 6 is 0x04 plus 0x02, so positions 5 and 4 stay and position 3 goes; 0 removes all
  // three WPA entries. Removing from the highest position down keeps the lower positions in place.
  if (wpaKeySupport < 0 || wpaKeySupport > 6) return;
  // Bits 0x04, 0x02, 0x01 keep the entries at positions 5, 4, 3.
  for (int bit = 2; bit >= 0; --bit) {
    if (!(wpaKeySupport & (1 << bit))) encryptions.RemoveAt(3 + bit);
  }
}

// Each member of `binders` is set only after all of that binder's bindings succeed, so when a
// lookup raises, the binder being wired is owned by the form but left out of `binders`.
void CreateBinders(TForm& form, const BinderSettings& settings, MainBinders& binders) {
  KvMCFPRequest2Edits* dsl = NewBinder(
      form, settings.useDSLConnectionTableEx ? DSLConnectionTableEx : DSLConnectionTable, settings);
  const KvMCFPVarList& dslVariables = dsl->Variables();
  // The filter runs only when the table gives "Connection Type" an option list.
  if (KvOptionList* protocols = dslVariables.At(IndexOf(dslVariables, "Connection Type")).options)
    FilterProtocolOptions(*protocols, settings.protocolSupport);
  BindEdit(*dsl, form, "PVC VPI", "ED_DSLVPI", kVPIFormat);
  BindEdit(*dsl, form, "PVC VCI", "ED_DSLVCI", kVCIFormat);
  BindCombo(*dsl, form, "Connection Type", "CB_DSLProtocol");
  // The name must match the table's spelling exactly, since IndexOf compares exactly.
  BindCombo(*dsl, form, "Encapulation", "CB_DSLEncapulation");
  BindEdit(*dsl, form, "MTU", "ED_DSLMTU", kMTUFormat);
  binders.dsl = dsl;

  KvMCFPRequest2Edits* staticIP = NewBinder(form, StaticIPTable, settings);
  const char* const panels[] = {"PL_WANIPAddressEdit", "PL_SubnetNetmaskEdit",
                                "PL_GatewayAddressEdit", "PL_DNSIPAddressEdit"};
  // The four address parts are variables 0 to 3 in the table's order.
  for (int i = 0; i < 4; ++i)
    staticIP->BindPanel(i, 0, kAddressFormat, Control<TPanel>(form, panels[i]));
  binders.staticIP = staticIP;

  KvMCFPRequest2Edits* pppoa = NewBinder(form, PPPoAUserTable, settings);
  BindUserTable(*pppoa, form);
  binders.pppoa = pppoa;

  KvMCFPRequest2Edits* pppoe = NewBinder(form, PPPoEUserTable, settings);
  BindUserTable(*pppoe, form);
  binders.pppoe = pppoe;

  KvMCFPRequest2Edits* radio = NewBinder(form, WirelessRadioTable, settings);
  BindCombo(*radio, form, "Wireless Radio", "CB_WRadio");
  binders.wirelessRadio = radio;

  KvMCFPRequest2Edits* security = NewBinder(form, WirelessSecurityTable, settings);
  const KvMCFPVarList& securityVariables = security->Variables();
  if (KvOptionList* encryptions =
          securityVariables.At(IndexOf(securityVariables, "Encryption")).options)
    FilterWPAKeyOptions(*encryptions, settings.wpaKeySupport);
  BindEdit(*security, form, "SSID", "ED_SSID", "%s{l32}");
  BindCombo(*security, form, "Channel", "CB_Channel");
  BindCombo(*security, form, "Encryption", "CB_EncryptionType");
  // The WEP and WPA key variables are both bound to the same edit box.
  BindEdit(*security, form, "WEP Key", "ED_EncryptionKey", "%s{c}");
  BindEdit(*security, form, "WPA Key", "ED_EncryptionKey", "%s{c}");
  binders.wirelessSecurity = security;

  KvMCFPRequest2Edits* voip = NewBinder(form, VOIPTable, settings);
  voip->BindEdits(0, 0, "%s{l128}", {&Control<TEdit>(form, "ED_VOIPSIPServerAddress")});
  const char* const lines[] = {"ED_Line1PhoneNumber", "ED_Line1UserName", "ED_Line1Password",
                               "ED_Line2PhoneNumber", "ED_Line2UserName", "ED_Line2Password"};
  // Variable 0 is the server address; variables 1 to 6 are the two lines' number, user name and
  // password, in that order.
  for (int i = 0; i < 6; ++i)
    voip->BindEdits(i + 1, 0, "%s{l164}", {&Control<TEdit>(form, lines[i])});
  binders.voip = voip;
}

// The DSL key is chosen by the same flag that chose the DSL table in CreateBinders, so the numbers
// go to the table in use.
void ReadAttributeTableNumbers(platform::PrivateProfile& profile, const std::string& settingsFile,
                               bool useDSLConnectionTableEx, MainBinders& binders) {
  const char* const keys[] = {
      useDSLConnectionTableEx ? "DSLConnectionTableEx" : "DSLConnectionTable",
      "StaticIPTable",
      "PPPoAUserTable",
      "PPPoEUserTable",
      "WirelessRadioTable",
      "WirelessSecurityTable",
      "VOIPTable",
  };
  const auto inOrder = binders.InOrder();
  for (std::size_t i = 0; i < inOrder.size(); ++i) {
    if (!inOrder[i]) continue;
    const std::string value =
        profile.GetString(kAttributeSection, keys[i], "", kProfileBufferSize, settingsFile);
    if (value.empty()) continue;
    std::vector<std::string> pieces;
    // Example: "1, 2,3" gives pieces "1", "2" and "3"; a piece that does not convert raises and
    // leaves this binder and all later ones with their old numbers.
    SplitTrimmed(value, pieces, ',');
    std::vector<std::int64_t> numbers;
    for (const std::string& piece : pieces) numbers.push_back(ParseIntegerText(piece));
    inOrder[i]->Variables().Renumber(numbers);  // low 8 bits; extra numbers are ignored
  }
}
