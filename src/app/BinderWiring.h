#pragma once

#include <array>
#include <string>

#include "mcfp/KvMCFPRequest2Edits.h"

class KvOptionList;
class TForm;
namespace platform {
class PrivateProfile;
}

// The seven binders of the main window, one per settings table; the window owns them.
struct MainBinders {
  KvMCFPRequest2Edits* dsl = nullptr;
  KvMCFPRequest2Edits* staticIP = nullptr;
  KvMCFPRequest2Edits* pppoa = nullptr;
  KvMCFPRequest2Edits* pppoe = nullptr;
  KvMCFPRequest2Edits* wirelessRadio = nullptr;
  KvMCFPRequest2Edits* wirelessSecurity = nullptr;
  KvMCFPRequest2Edits* voip = nullptr;

  // In creation order: DSL, static IP, PPPoA, PPPoE, wireless radio, wireless security, VoIP.
  std::array<KvMCFPRequest2Edits*, 7> InOrder() const {
    return {dsl, staticIP, pppoa, pppoe, wirelessRadio, wirelessSecurity, voip};
  }
  // The binders of a list in creation order; entries of another kind stay empty.
  static MainBinders FromOrder(const std::array<TComponent*, 7>& binders);
};

// The setup parameters the binders depend on.
struct BinderSettings {
  bool useDSLConnectionTableEx = false;
  int protocolSupport = 0;
  int wpaKeySupport = 0;
  std::string programFileName;  // caption of the validation message boxes
};

// Field formats of the bound edit boxes.
inline constexpr const char* kVPIFormat = "%u{n0x255l3}";
inline constexpr const char* kVCIFormat = "%u{n32x65535l5}";
inline constexpr const char* kMTUFormat = "%u{n0x65535l5}";
inline constexpr const char* kAddressFormat =
    "%u{w36n0x255l3ae.}.%u{w36n0x255l3ae.}.%u{w36n0x255l3ae.}.%u{w36n0x255l3ae.}";

// Creates the binders in order, owned by `form`, on its named controls: each gets its table, the
// option filters where they apply and its bindings. Raises when a control is missing; the
// binders created until then stay with the form.
void CreateBinders(TForm& form, const BinderSettings& settings, MainBinders& binders);

// Removes the DSL protocols whose bit is clear; a value of 0 or less offers all of them.
void FilterProtocolOptions(KvOptionList& protocols, int protocolSupport);
// Keeps "None" and both WEP kinds; the WPA kinds follow bits 0x01, 0x02 and 0x04. Values outside
// 0 to 6 offer all three.
void FilterWPAKeyOptions(KvOptionList& encryptions, int wpaKeySupport);

// Renumbers the binders' variables from section "Attribute Table Numbers" of the settings file.
// A missing or empty key keeps the built-in numbers; numbers beyond a table's length are ignored.
// A piece that is no integer raises a conversion error.
void ReadAttributeTableNumbers(platform::PrivateProfile& profile, const std::string& settingsFile,
                               bool useDSLConnectionTableEx, MainBinders& binders);
