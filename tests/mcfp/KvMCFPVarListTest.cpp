/*
 * Checks KvMCFPVarList and KvMCFPResponseVarList: that each built-in table yields its variables
 * with the right ids, names, types, access and option lists, and how lists copy, assign, append,
 * renumber and index. Variable lists copy their values and group members but point at the
 * process-wide option lists. The fixture therefore resets those lists before and after each test,
 * so one test's edits cannot reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/KvError.h"
#include "mcfp/KvMCFPVarList.h"
#include "mcfp/MCFPTables.h"

namespace {

using T = MCFPValueType;

class VarListTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedOptionLists(); }
  void TearDown() override { ResetSharedOptionLists(); }
};

// One expected variable: its table, its position in that table and the fields it should have.
struct Row {
  std::span<const _MCFPVarDef> table;
  int index;
  int id;
  std::string name;
  T type;
  std::uint8_t access;
  const KvOptionList* options;
};

// DSLConnectionTableEx holds the same variables as DSLConnectionTable in another order, so ids 52
// and 54 swap positions. Every variable starts with an empty value and has members exactly when it
// is a group.
TEST_F(VarListTest, BuiltInTablesHoldTheirVariablesInOrder) {
  const std::uint8_t rw = MCFPAccess::readwrite, ro = MCFPAccess::readonly;
  const Row rows[] = {
      {DiscoveryTable, 0, 0, "Discovery", T::group, ro, nullptr},
      {LoginTable, 0, 59, "Web Login Password", T::displaystr, ro, nullptr},
      {DSLConnectionTable, 0, 50, "PVC VPI", T::uint32, rw, nullptr},
      {DSLConnectionTable, 2, 52, "Connection Type", T::uint8, rw, &DSLProtocolOptions},
      {DSLConnectionTable, 3, 53, "Encapulation", T::uint8, rw, &EncapsulationOptions},
      {DSLConnectionTable, 4, 54, "MTU", T::uint32, rw, nullptr},
      {DSLConnectionTableEx, 2, 54, "MTU", T::uint32, rw, nullptr},
      {DSLConnectionTableEx, 3, 53, "Encapulation", T::uint8, rw, &EncapsulationOptions},
      {DSLConnectionTableEx, 4, 52, "Connection Type", T::uint8, rw, &DSLProtocolOptions},
      {StaticIPTable, 3, 24, "DNS IP Address", T::ipaddress, rw, nullptr},
      {PPPoAUserTable, 1, 104, "PPPoA Password", T::displaystr, rw, nullptr},
      {PPPoEUserTable, 0, 106, "PPPoE User Name", T::displaystr, rw, nullptr},
      {WirelessRadioTable, 0, 101, "Wireless Radio", T::uint8, rw, &RadioOptions},
      {WirelessSecurityTable, 0, 99, "SSID", T::displaystr, rw, nullptr},
      {WirelessSecurityTable, 1, 96, "Channel", T::uint8, rw, &ChannelOptions},
      {WirelessSecurityTable, 2, 234, "Encryption", T::uint8, rw, &EncryptionOptions},
      {WirelessSecurityTable, 3, 233, "WEP Key", T::displaystr, rw, nullptr},
      {WirelessSecurityTable, 4, 235, "WPA Key", T::displaystr, rw, nullptr},
      {VOIPTable, 0, 71, "SIP Server Address", T::trimstr, rw, nullptr},
      {VOIPTable, 6, 77, "Line2 Password", T::trimstr, rw, nullptr},
      {ADSLStatusTable, 0, 17, "ADSL Link Status", T::uint8, ro, nullptr},
      {ProtocolStatusTable, 0, 91, "Protocol Link Status", T::uint8, ro, nullptr},
      {ActionTable, 0, 5, "Action", T::uint8, MCFPAccess::writeonly, nullptr},
  };
  for (const Row& row : rows) {
    const KvMCFPVarList list(row.table);
    const _MCFPVar& var = list.At(row.index);
    EXPECT_EQ(var.id, row.id) << row.name;
    EXPECT_EQ(var.name, row.name);
    EXPECT_EQ(var.type, row.type) << row.name;
    EXPECT_EQ(var.access, row.access) << row.name;
    EXPECT_EQ(var.options, row.options) << row.name;
    EXPECT_EQ(var.value, "") << row.name;
    EXPECT_EQ(var.members.has_value(), row.type == T::group) << row.name;
  }
  const std::pair<std::span<const _MCFPVarDef>, int> counts[] = {
      {DSLConnectionTable, 5},    {DSLConnectionTableEx, 5},
      {StaticIPTable, 4},         {PPPoAUserTable, 2},
      {PPPoEUserTable, 2},        {WirelessRadioTable, 1},
      {WirelessSecurityTable, 5}, {VOIPTable, 7},
      {DiscoveryTable, 1}};
  // Each table's count, checked on a list built fresh from it.
  for (const auto& [table, count] : counts) EXPECT_EQ(KvMCFPVarList(table).Count(), count);
  std::vector<int> voipIds;
  const KvMCFPVarList voip(VOIPTable);
  for (int i = 0; i < voip.Count(); ++i) voipIds.push_back(voip.At(i).id);
  // VOIP ids run consecutively from 71 to 77.
  EXPECT_EQ(voipIds, (std::vector<int>{71, 72, 73, 74, 75, 76, 77}));
}

// The single Discovery variable's members come from the discovery member definitions, and none of
// them has options.
TEST_F(VarListTest, TheDiscoveryGroupCarriesItsFourMembers) {
  const KvMCFPVarList list(DiscoveryTable);
  const KvMCFPResponseVarList& members = *list.At(0).members;
  ASSERT_EQ(members.Count(), 4);
  const std::tuple<int, std::string, T> expected[] = {{1, "Module Name", T::displaystr},
                                                      {2, "Mac Address", T::macaddress},
                                                      {3, "IP Address", T::ipaddress},
                                                      {4, "Netmask", T::ipaddress}};
  for (int i = 0; i < 4; ++i) {
    const auto& [id, name, type] = expected[i];
    EXPECT_EQ(members.At(i).id, id);
    EXPECT_EQ(members.At(i).name, name);
    EXPECT_EQ(members.At(i).type, type);
    EXPECT_EQ(members.At(i).options, nullptr);
  }
}

// Copy construction and Assign both take independent copies of names, values and members. Neither
// writes to the process-wide DiscoveryMembers.
TEST_F(VarListTest, CopiesOwnTheirMembersAndValues) {
  KvMCFPVarList source(DiscoveryTable);
  source.At(0).members->At(0).value = "DSL-X530N";
  KvMCFPVarList copy(source);
  copy.At(0).members->At(0).value = "changed";
  copy.At(0).name = "renamed";
  EXPECT_EQ(source.At(0).members->At(0).value, "DSL-X530N");
  EXPECT_EQ(source.At(0).name, "Discovery");
  EXPECT_EQ(DiscoveryMembers.At(0).value, "") << "the process-wide members stay untouched";

  KvMCFPVarList assigned;
  assigned.Assign(source);
  source.At(0).members->At(0).value = "later";
  EXPECT_EQ(assigned.At(0).members->At(0).value, "DSL-X530N");
}

// Option lists are held by pointer: removing Bridge through one list shows in another list, in the
// shared DSLProtocolOptions and in later copies.
TEST_F(VarListTest, ListsShareTheirOptionLists) {
  KvMCFPVarList first(DSLConnectionTable);
  const KvMCFPVarList second(DSLConnectionTable);
  first.At(2).options->RemoveAt(4);
  EXPECT_EQ(second.At(2).options->FindByLabel("Bridge"), -1);
  EXPECT_EQ(DSLProtocolOptions.Count(), 4);
  const KvMCFPVarList copy(second);
  EXPECT_EQ(copy.At(2).options, &DSLProtocolOptions);
}

// Assign replaces only the records; the name set with SetName survives.
TEST_F(VarListTest, AssignReplacesRecordsButKeepsTheName) {
  KvMCFPVarList list(VOIPTable);
  list.SetName("voip");
  list.Assign(KvMCFPVarList());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Name(), "voip");
  list.Assign(KvMCFPVarList(PPPoEUserTable));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(1).name, "PPPoE Password");
}

// Append adds table entries at the end and keeps duplicates, while an empty table adds nothing.
// Response lists behave the same way, so the second copy of Module Name lands at index 4.
TEST_F(VarListTest, AppendAddsTableEntriesAfterTheExistingOnes) {
  KvMCFPVarList list(PPPoAUserTable);
  list.Append(PPPoAUserTable);
  list.Append({});
  ASSERT_EQ(list.Count(), 4);
  const std::vector<int> ids = {list.At(0).id, list.At(1).id, list.At(2).id, list.At(3).id};
  EXPECT_EQ(ids, (std::vector<int>{103, 104, 103, 104}));

  KvMCFPResponseVarList members(DiscoveryMemberTable);
  members.Append(DiscoveryMemberTable);
  EXPECT_EQ(members.Count(), 8);
  EXPECT_EQ(members.At(4).name, "Module Name");
}

// Renumber gives variable i the low eight bits of number i and ignores numbers beyond the list:
// 300 is 0x12C, whose low byte 0x2C is 44. Names stay in place and the source table is not
// changed.
TEST_F(VarListTest, RenumberTakesTheLowEightBitsByPosition) {
  KvMCFPVarList dsl(DSLConnectionTable);
  const std::int64_t numbers[] = {60, 61, 62, 63, 64, 65};  // one number too many is ignored
  dsl.Renumber(numbers);
  const std::vector<int> ids = {dsl.At(0).id, dsl.At(1).id, dsl.At(2).id, dsl.At(3).id,
                                dsl.At(4).id};
  EXPECT_EQ(ids, (std::vector<int>{60, 61, 62, 63, 64}));
  EXPECT_EQ(dsl.At(2).name, "Connection Type");

  KvMCFPVarList radio(WirelessRadioTable);
  const std::int64_t big[] = {300};
  radio.Renumber(big);
  EXPECT_EQ(radio.At(0).id, 44);
  EXPECT_EQ(KvMCFPVarList(WirelessRadioTable).At(0).id, 101) << "the table itself is unchanged";
}

// Both -1 and Count() are out of range and raise -15; an empty response list raises too.
TEST_F(VarListTest, IndexOutsideTheListRaisesTheRangeError) {
  const KvMCFPVarList list(LoginTable);
  for (const int index : {-1, 1}) {
    try {
      (void)list.At(index);
      ADD_FAILURE() << index;
    } catch (const KvError& e) {
      EXPECT_EQ(e.Code(), -15);
    }
  }
  EXPECT_THROW((void)KvMCFPResponseVarList().At(0), KvError);
}

}  // namespace
