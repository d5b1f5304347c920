#pragma once

#include <array>
#include <memory>
#include <string>

#include "mcfp/KvMCFPRequest2Edits.h"

class KvOptionList;
class TForm;
namespace platform {
class PrivateProfile;
}

// The seven binders of the main window, one per settings table.
struct MainBinders {
  std::unique_ptr<KvMCFPRequest2Edits> dsl;
  std::unique_ptr<KvMCFPRequest2Edits> staticIP;
  std::unique_ptr<KvMCFPRequest2Edits> pppoa;
  std::unique_ptr<KvMCFPRequest2Edits> pppoe;
  std::unique_ptr<KvMCFPRequest2Edits> wirelessRadio;
  std::unique_ptr<KvMCFPRequest2Edits> wirelessSecurity;
  std::unique_ptr<KvMCFPRequest2Edits> voip;

  // In creation order: DSL, static IP, PPPoA, PPPoE, wireless radio, wireless security, VoIP.
  std::array<KvMCFPRequest2Edits*, 7> InOrder() const {
    return {dsl.get(),           staticIP.get(),         pppoa.get(), pppoe.get(),
            wirelessRadio.get(), wirelessSecurity.get(), voip.get()};
  }
};

// The setup parameters the binders depend on.
struct BinderSettings {
  bool useDSLConnectionTableEx = false;
  int protocolSupport = 0;
  int wpaKeySupport = 0;
  std::string programFileName;  // caption of the validation message boxes
};

// Field specifications of the bound edit boxes.
inline constexpr const char* kVPIFormat = "%u{n0x255l3}";
inline constexpr const char* kVCIFormat = "%u{n32x65535l5}";
inline constexpr const char* kMTUFormat = "%u{n0x65535l5}";
inline constexpr const char* kAddressFormat =
    "%u{w36n0x255l3ae.}.%u{w36n0x255l3ae.}.%u{w36n0x255l3ae.}.%u{w36n0x255l3ae.}";

// Creates the binders in order on the named controls of `form`: each gets its table, the option
// filters where they apply and its bindings. Raises when a control is missing.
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
