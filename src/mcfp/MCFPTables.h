#pragma once
// The built-in variable tables and the process-wide option lists they refer to.
//
// Option lists (kind integer, labels compared without regard to case), shared by every record:
//   extern KvOptionList DSLProtocolOptions;
//       3 PPPoE, 4 PPPoA, 2 Dynamic IP, 5 Static IP, 0 Bridge
//   extern KvOptionList EncapsulationOptions;
//       1 LLC, 2 VC Mux, 3 Routed LLC, 4 Routed VC Mux
//   extern KvOptionList RadioOptions;
//       0 Disabled, 1 Enabled
//   extern KvOptionList ChannelOptions;
//       1 "1" .. 13 "13"
//   extern KvOptionList EncryptionOptions;
//       0 None, 1 WEP Key(64 bits), 2 WEP Key(128 bits), 4 WPA-PSK(Hex), 5 WPA-PSK(ASCII),
//       6 WPA2-PSK(ASCII)
// Option tables to build or refill them from (std::span<const _OptionDef>):
//   DSLProtocolTable, EncapsulationTable, ShortEncapsulationTable (1 LLC, 2 VC Mux),
//   RadioTable, ChannelTable, EncryptionTable
// Member table and the process-wide member list of the "Discovery" group:
//   extern const std::span<const _MCFPResponseVarDef> DiscoveryMemberTable;
//   extern const KvMCFPResponseVarList DiscoveryMembers;
// Variable tables (std::span<const _MCFPVarDef>), index order as listed in MCFPTables.cpp:
//   DiscoveryTable, LoginTable, DSLConnectionTable, DSLConnectionTableEx, StaticIPTable,
//   PPPoAUserTable, PPPoEUserTable, WirelessRadioTable, WirelessSecurityTable, VOIPTable,
//   ADSLStatusTable, ProtocolStatusTable, ActionTable
//   void ResetSharedOptionLists();  // every shared option list back to its built-in entries

#include <span>

#include "mcfp/KvMCFPVarList.h"
#include "mcfp/KvOptionList.h"

extern KvOptionList DSLProtocolOptions;
extern KvOptionList EncapsulationOptions;
extern KvOptionList RadioOptions;
extern KvOptionList ChannelOptions;
extern KvOptionList EncryptionOptions;

extern const std::span<const _OptionDef> DSLProtocolTable;
extern const std::span<const _OptionDef> EncapsulationTable;
extern const std::span<const _OptionDef> ShortEncapsulationTable;
extern const std::span<const _OptionDef> RadioTable;
extern const std::span<const _OptionDef> ChannelTable;
extern const std::span<const _OptionDef> EncryptionTable;

extern const std::span<const _MCFPResponseVarDef> DiscoveryMemberTable;
extern const KvMCFPResponseVarList DiscoveryMembers;

extern const std::span<const _MCFPVarDef> DiscoveryTable;
extern const std::span<const _MCFPVarDef> LoginTable;
extern const std::span<const _MCFPVarDef> DSLConnectionTable;
extern const std::span<const _MCFPVarDef> DSLConnectionTableEx;
extern const std::span<const _MCFPVarDef> StaticIPTable;
extern const std::span<const _MCFPVarDef> PPPoAUserTable;
extern const std::span<const _MCFPVarDef> PPPoEUserTable;
extern const std::span<const _MCFPVarDef> WirelessRadioTable;
extern const std::span<const _MCFPVarDef> WirelessSecurityTable;
extern const std::span<const _MCFPVarDef> VOIPTable;
extern const std::span<const _MCFPVarDef> ADSLStatusTable;
extern const std::span<const _MCFPVarDef> ProtocolStatusTable;
extern const std::span<const _MCFPVarDef> ActionTable;

void ResetSharedOptionLists();
