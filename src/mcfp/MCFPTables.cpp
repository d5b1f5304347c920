/*
 * Defines the built-in MCFP variable tables and exposes them as spans over arrays with static
 * storage, so every span stays valid for the whole run. Five of the option arrays are also wrapped
 * in process-wide, non-const KvOptionList objects, and variable rows point at those lists rather
 * than at the arrays. Each _MCFPVarDef row holds an id, a label, a value type, access bits, an
 * optional option list and an optional member list; only the Discovery group row uses a member
 * list. ResetSharedOptionLists refills the shared lists from their arrays and undoes any edits
 * made through the globals.
 */
#include "mcfp/MCFPTables.h"

namespace {

using T = MCFPValueType;
// Access bit sets used in the rows below: ro has only the read bit, wo only the write bit, and rw
// both.
constexpr std::uint8_t ro = MCFPAccess::readonly;
constexpr std::uint8_t wo = MCFPAccess::writeonly;
constexpr std::uint8_t rw = MCFPAccess::readwrite;

// Option codes are not in numeric order. The order of the rows here is the order in which the
// entries are built into the list.
constexpr _OptionDef kDSLProtocol[] = {
    {3, "PPPoE"}, {4, "PPPoA"}, {2, "Dynamic IP"}, {5, "Static IP"}, {0, "Bridge"}};
constexpr _OptionDef kEncapsulation[] = {
    {1, "LLC"}, {2, "VC Mux"}, {3, "Routed LLC"}, {4, "Routed VC Mux"}};
constexpr _OptionDef kShortEncapsulation[] = {{1, "LLC"}, {2, "VC Mux"}};
constexpr _OptionDef kRadio[] = {{0, "Disabled"}, {1, "Enabled"}};
// Each channel's code equals its label.
constexpr _OptionDef kChannel[] = {{1, "1"},   {2, "2"},   {3, "3"},  {4, "4"}, {5, "5"},
                                   {6, "6"},   {7, "7"},   {8, "8"},  {9, "9"}, {10, "10"},
                                   {11, "11"}, {12, "12"}, {13, "13"}};
// Codes jump from 2 to 4, so code 3 has no label here.
constexpr _OptionDef kEncryption[] = {
    {0, "None"},         {1, "WEP Key(64 bits)"}, {2, "WEP Key(128 bits)"},
    {4, "WPA-PSK(Hex)"}, {5, "WPA-PSK(ASCII)"},   {6, "WPA2-PSK(ASCII)"}};

// Member rows of the Discovery group carry no access bits; the fourth field is left null in every
// row.
constexpr _MCFPResponseVarDef kDiscoveryMembers[] = {
    {1, "Module Name", T::displaystr, nullptr},
    {2, "Mac Address", T::macaddress, nullptr},
    {3, "IP Address", T::ipaddress, nullptr},
    {4, "Netmask", T::ipaddress, nullptr},
};

}  // namespace

// constinit makes these spans statically initialised, so code that runs during dynamic
// initialisation can already read them.
constinit const std::span<const _OptionDef> DSLProtocolTable{kDSLProtocol};
constinit const std::span<const _OptionDef> EncapsulationTable{kEncapsulation};
constinit const std::span<const _OptionDef> ShortEncapsulationTable{kShortEncapsulation};
constinit const std::span<const _OptionDef> RadioTable{kRadio};
constinit const std::span<const _OptionDef> ChannelTable{kChannel};
constinit const std::span<const _OptionDef> EncryptionTable{kEncryption};

// These lists are mutable globals that variable rows reach by address. ShortEncapsulation has a
// span but no shared list.
KvOptionList DSLProtocolOptions(kDSLProtocol);
KvOptionList EncapsulationOptions(kEncapsulation);
KvOptionList RadioOptions(kRadio);
KvOptionList ChannelOptions(kChannel);
KvOptionList EncryptionOptions(kEncryption);

constinit const std::span<const _MCFPResponseVarDef> DiscoveryMemberTable{kDiscoveryMembers};
// Const and built once from the member array; the Discovery group row refers to it by address.
const KvMCFPResponseVarList DiscoveryMembers(kDiscoveryMembers);

namespace {

// A global's address is a constant expression, so this constexpr row can hold &DiscoveryMembers.
constexpr _MCFPVarDef kDiscovery[] = {
    {0, "Discovery", T::group, ro, nullptr, &DiscoveryMembers},
};
constexpr _MCFPVarDef kLogin[] = {
    {59, "Web Login Password", T::displaystr, ro, nullptr, nullptr},
};
// MTU (54) sits last here, after Encapsulation (53).
constexpr _MCFPVarDef kDSLConnection[] = {
    {50, "PVC VPI", T::uint32, rw, nullptr, nullptr},
    {51, "PVC VCI", T::uint32, rw, nullptr, nullptr},
    {52, "Connection Type", T::uint8, rw, &DSLProtocolOptions, nullptr},
    {53, "Encapulation", T::uint8, rw, &EncapsulationOptions, nullptr},
    {54, "MTU", T::uint32, rw, nullptr, nullptr},
};
// Same five rows as kDSLConnection, reordered as 50, 51, 54, 53, 52. Callers rely on row position,
// so the two tables are not interchangeable.
constexpr _MCFPVarDef kDSLConnectionEx[] = {
    {50, "PVC VPI", T::uint32, rw, nullptr, nullptr},
    {51, "PVC VCI", T::uint32, rw, nullptr, nullptr},
    {54, "MTU", T::uint32, rw, nullptr, nullptr},
    {53, "Encapulation", T::uint8, rw, &EncapsulationOptions, nullptr},
    {52, "Connection Type", T::uint8, rw, &DSLProtocolOptions, nullptr},
};
constexpr _MCFPVarDef kStaticIP[] = {
    {20, "WAN IP Address", T::ipaddress, rw, nullptr, nullptr},
    {21, "Subnet Netmask", T::ipaddress, rw, nullptr, nullptr},
    {22, "Gateway Address", T::ipaddress, rw, nullptr, nullptr},
    {24, "DNS IP Address", T::ipaddress, rw, nullptr, nullptr},
};
constexpr _MCFPVarDef kPPPoAUser[] = {
    {103, "PPPoA User Name", T::displaystr, rw, nullptr, nullptr},
    {104, "PPPoA Password", T::displaystr, rw, nullptr, nullptr},
};
constexpr _MCFPVarDef kPPPoEUser[] = {
    {106, "PPPoE User Name", T::displaystr, rw, nullptr, nullptr},
    {107, "PPPoE Password", T::displaystr, rw, nullptr, nullptr},
};
constexpr _MCFPVarDef kWirelessRadio[] = {
    {101, "Wireless Radio", T::uint8, rw, &RadioOptions, nullptr},
};
constexpr _MCFPVarDef kWirelessSecurity[] = {
    {99, "SSID", T::displaystr, rw, nullptr, nullptr},
    {96, "Channel", T::uint8, rw, &ChannelOptions, nullptr},
    {234, "Encryption", T::uint8, rw, &EncryptionOptions, nullptr},
    {233, "WEP Key", T::displaystr, rw, nullptr, nullptr},
    {235, "WPA Key", T::displaystr, rw, nullptr, nullptr},
};
// All VOIP rows use trimstr, unlike the displaystr text rows in the other tables.
constexpr _MCFPVarDef kVOIP[] = {
    {71, "SIP Server Address", T::trimstr, rw, nullptr, nullptr},
    {72, "Line1 Phone Number", T::trimstr, rw, nullptr, nullptr},
    {73, "Line1 User Name", T::trimstr, rw, nullptr, nullptr},
    {74, "Line1 Password", T::trimstr, rw, nullptr, nullptr},
    {75, "Line2 Phone Number", T::trimstr, rw, nullptr, nullptr},
    {76, "Line2 User Name", T::trimstr, rw, nullptr, nullptr},
    {77, "Line2 Password", T::trimstr, rw, nullptr, nullptr},
};
constexpr _MCFPVarDef kADSLStatus[] = {
    {17, "ADSL Link Status", T::uint8, ro, nullptr, nullptr},
};
constexpr _MCFPVarDef kProtocolStatus[] = {
    {91, "Protocol Link Status", T::uint8, ro, nullptr, nullptr},
};
// The only write-only row in these tables.
constexpr _MCFPVarDef kAction[] = {
    {5, "Action", T::uint8, wo, nullptr, nullptr},
};

}  // namespace

constinit const std::span<const _MCFPVarDef> DiscoveryTable{kDiscovery};
constinit const std::span<const _MCFPVarDef> LoginTable{kLogin};
constinit const std::span<const _MCFPVarDef> DSLConnectionTable{kDSLConnection};
constinit const std::span<const _MCFPVarDef> DSLConnectionTableEx{kDSLConnectionEx};
constinit const std::span<const _MCFPVarDef> StaticIPTable{kStaticIP};
constinit const std::span<const _MCFPVarDef> PPPoAUserTable{kPPPoAUser};
constinit const std::span<const _MCFPVarDef> PPPoEUserTable{kPPPoEUser};
constinit const std::span<const _MCFPVarDef> WirelessRadioTable{kWirelessRadio};
constinit const std::span<const _MCFPVarDef> WirelessSecurityTable{kWirelessSecurity};
constinit const std::span<const _MCFPVarDef> VOIPTable{kVOIP};
constinit const std::span<const _MCFPVarDef> ADSLStatusTable{kADSLStatus};
constinit const std::span<const _MCFPVarDef> ProtocolStatusTable{kProtocolStatus};
constinit const std::span<const _MCFPVarDef> ActionTable{kAction};

// Each list is cleared before it is appended to, so calling this repeatedly never duplicates
// entries. The lists are independent, so the order of the pairs does not matter.
void ResetSharedOptionLists() {
  // Each array converts to a span of its own length, which is what Append receives.
  const std::pair<KvOptionList*, std::span<const _OptionDef>> lists[] = {
      {&DSLProtocolOptions, kDSLProtocol},
      {&EncapsulationOptions, kEncapsulation},
      {&RadioOptions, kRadio},
      {&ChannelOptions, kChannel},
      {&EncryptionOptions, kEncryption}};
  for (const auto& [list, table] : lists) {
    list->Clear();
    list->Append(table);
  }
}
