/*
 * Exercises the MCFP payload codec. EncodePayload turns a variable list into a run of TLVs for a
 * set, get or discover command, and returns the byte count or a negative code. DecodePayload fills
 * a list's values from a reply and returns 0 or a negative code. Each TLV shown here is an id
 * byte, then a two-byte big-endian length that counts the three header bytes, then the value.
 * Option lists turn labels into numbers when encoding and numbers back into labels when decoding.
 * The fixture resets the shared option lists before and after every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodecTestBytes.h"
#include "common/KvError.h"
#include "mcfp/MCFPCodec.h"
#include "mcfp/MCFPTables.h"

namespace {

class PayloadTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedOptionLists(); }
  void TearDown() override { ResetSharedOptionLists(); }
};

// Builds a connection list with five values: two integers, the protocol and encapsulation labels
// that encoding must map through their option lists, and an MTU of 1492.
KvMCFPVarList DSLValues(const std::string& protocol, const std::string& encapsulation) {
  KvMCFPVarList vars(DSLConnectionTable);
  vars.At(0).value = "8";
  vars.At(1).value = "35";
  vars.At(2).value = protocol;
  vars.At(3).value = encapsulation;
  vars.At(4).value = "1492";
  return vars;
}

TEST_F(PayloadTest, SetPayloadCarriesEveryWritableValueWithOptionLabelsAsNumbers) {
  std::vector<std::uint8_t> out;
  // Integers go out with length 7, the header plus four bytes: 8 as 00 00 00 08, 35 as 00 00 00 23
  // and 1492 as 00 00 05 D4. The labels become one-byte option values with length 4: PPPoE as 03
  // and vc mux as 02.
  const int length = EncodePayload(DSLValues("PPPoE", "vc mux"), MCFPCommand::set, out);
  const auto expected = Bytes(
      "32 00 07 00 00 00 08  33 00 07 00 00 00 23  34 00 04 03  35 00 04 02"
      "  36 00 07 00 00 05 D4");
  EXPECT_EQ(out, expected);
  EXPECT_EQ(length, static_cast<int>(expected.size()));
}

TEST_F(PayloadTest, DiscoverEncodesWritableVariablesLikeSet) {
  std::vector<std::uint8_t> set, discover;
  EncodePayload(DSLValues("Bridge", "LLC"), MCFPCommand::set, set);
  EncodePayload(DSLValues("Bridge", "LLC"), MCFPCommand::discover, discover);
  EXPECT_EQ(set, discover);
  // Bytes 14 to 17 follow two seven-byte TLVs, so they are the protocol TLV, where Bridge is
  // option value 00.
  EXPECT_EQ(std::vector<std::uint8_t>(set.begin() + 14, set.begin() + 18), Bytes("34 00 04 00"));
}

TEST_F(PayloadTest, TheDiscoveryRequestHasAnEmptyPayload) {
  std::vector<std::uint8_t> out;
  // The discovery table has nothing to write, so a discover over it reports zero bytes, unlike a
  // discover over writable variables.
  EXPECT_EQ(EncodePayload(KvMCFPVarList(DiscoveryTable), MCFPCommand::discover, out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(PayloadTest, GetPayloadListsReadableIdsWithoutValues) {
  // For get, each readable variable adds only its id and length 3, so the value set below is
  // dropped; a table with no readable variable yields zero bytes.
  const std::pair<std::span<const _MCFPVarDef>, std::string> cases[] = {
      {WirelessSecurityTable, "63 00 03 60 00 03 EA 00 03 E9 00 03 EB 00 03"},
      {DiscoveryTable, "00 00 03"},
      {LoginTable, "3B 00 03"},
      {ADSLStatusTable, "11 00 03"},
      {ActionTable, ""},  // write-only
  };
  for (const auto& [table, bytes] : cases) {
    KvMCFPVarList vars(table);
    vars.At(0).value = "ignored";
    std::vector<std::uint8_t> out;
    EXPECT_EQ(EncodePayload(vars, MCFPCommand::get, out), static_cast<int>(Bytes(bytes).size()));
    EXPECT_EQ(out, Bytes(bytes));
  }
}

// The status variable is read-only and is skipped; the appended action variable is written as id
// 05 with one value byte, four bytes in all.
TEST_F(PayloadTest, SetSkipsReadOnlyVariablesAndWritesWriteOnlyOnes) {
  KvMCFPVarList vars(ADSLStatusTable);
  vars.Append(ActionTable);
  vars.At(0).value = "1";
  vars.At(1).value = "2";
  std::vector<std::uint8_t> out;
  EXPECT_EQ(EncodePayload(vars, MCFPCommand::set, out), 4);
  EXPECT_EQ(out, Bytes("05 00 04 02"));
}

TEST_F(PayloadTest, FailuresLeaveTheDestinationAsItWas) {
  // Each of these command values is refused with -1006 before any byte reaches out.
  for (const int command : {0, 2, 4, 6, 255}) {
    std::vector<std::uint8_t> out = Bytes("AA");
    EXPECT_EQ(EncodePayload(DSLValues("PPPoE", "LLC"), static_cast<std::uint8_t>(command), out),
              -1006);
    EXPECT_EQ(out, Bytes("AA"));
  }
  KvMCFPVarList vars = DSLValues("PPPoE", "LLC");
  // An unknown value type makes the whole encoding fail with -1007, and the caller's bytes stay as
  // they were.
  vars.At(4).type = static_cast<MCFPValueType>(19);
  std::vector<std::uint8_t> out = Bytes("AA");
  EXPECT_EQ(EncodePayload(vars, MCFPCommand::set, out), -1007);
  EXPECT_EQ(out, Bytes("AA"));

  // A label that is no option stays text and fails the integer conversion: nothing is kept.
  out = Bytes("AA");
  EXPECT_THROW(EncodePayload(DSLValues("ADSL", "LLC"), MCFPCommand::set, out), KvError);
  EXPECT_EQ(out, Bytes("AA"));
}

TEST_F(PayloadTest, GetReplyFillsValuesAndTurnsOptionValuesIntoLabels) {
  KvMCFPVarList vars(WirelessSecurityTable);
  // The TLVs arrive in a different order from the table and are matched by id. EB has length 0x0B,
  // three header bytes plus the eight characters of secret12. E9 has length 3 and no value, so it
  // decodes to an empty string. Channel 06 stays a number, while encryption 05 is replaced by its
  // label.
  const auto reply = Bytes(
      "EB 00 0B 73 65 63 72 65 74 31 32  60 00 04 06  63 00 07 68 6F 6D 65"
      "  EA 00 04 05  E9 00 03");
  EXPECT_EQ(DecodePayload(vars, MCFPCommand::get, reply), 0);
  EXPECT_EQ(vars.At(0).value, "home");
  EXPECT_EQ(vars.At(1).value, "6");
  EXPECT_EQ(vars.At(2).value, "WPA-PSK(ASCII)");
  EXPECT_EQ(vars.At(3).value, "");
  EXPECT_EQ(vars.At(4).value, "secret12");
}

TEST_F(PayloadTest, EveryVariableTakesTheFirstTlvOfItsIdInAnyOrder) {
  // SSID 63, Channel 60, Encryption EA, WEP key E9, WPA key EB.
  const char* const replies[] = {
      "63 00 04 61  60 00 04 06  EA 00 04 05  E9 00 03  EB 00 04 6B",
      "EB 00 04 6B  E9 00 03  EA 00 04 05  60 00 04 06  63 00 04 61",
      "60 00 04 06  63 00 04 61  60 00 04 07  63 00 04 62  EA 00 04 05  E9 00 03  EB 00 04 6B",
      "63 00 04 61  EB 00 04 6B  60 00 04 06  EA 00 04 05  63 00 04 62  E9 00 03  EB 00 04 6C",
      "99 00 05 00 00  63 00 04 61  E9 00 03  60 00 04 06  99 00 03  EA 00 04 05  EB 00 04 6B",
  };
  // The third reply repeats 60 and 63 with later values 07 and 62, yet the first ones are
  // expected. The fifth reply places unknown id 99 TLVs, one of them with a two-byte value, among
  // the others, and decoding skips them.
  for (const char* reply : replies) {
    KvMCFPVarList vars(WirelessSecurityTable);
    EXPECT_EQ(DecodePayload(vars, MCFPCommand::get, Bytes(reply)), 0) << reply;
    EXPECT_EQ(vars.At(0).value, "a") << reply;
    EXPECT_EQ(vars.At(1).value, "6") << reply;
    EXPECT_EQ(vars.At(2).value, "WPA-PSK(ASCII)") << reply;
    EXPECT_EQ(vars.At(3).value, "") << reply;
    EXPECT_EQ(vars.At(4).value, "k") << reply;
  }
}

TEST_F(PayloadTest, DecodingOverOldValuesLeavesNothingOfThem) {
  KvMCFPVarList vars(WirelessSecurityTable);
  // The same list is decoded three times. Each reply replaces the previous values entirely, so a
  // after long leaves no trailing characters. The zero byte inside 34 00 36 ends the WPA key at 4.
  const char* const replies[] = {
      "63 00 07 6C 6F 6E 67  60 00 04 0B  EA 00 04 06  E9 00 05 41 42  EB 00 06 31 32 33",
      "63 00 04 61  60 00 04 01  EA 00 04 00  E9 00 03  EB 00 06 34 00 36",
      "63 00 04 62  60 00 04 02  EA 00 04 01  E9 00 04 43  EB 00 04 37",
  };
  const std::vector<std::string> expected[] = {
      {"long", "11", "WPA2-PSK(ASCII)", "AB", "123"},
      {"a", "1", "None", "", "4"},
      {"b", "2", "WEP Key(64 bits)", "C", "7"},
  };
  for (std::size_t i = 0; i < std::size(replies); ++i) {
    ASSERT_EQ(DecodePayload(vars, MCFPCommand::get, Bytes(replies[i])), 0) << replies[i];
    for (int v = 0; v < vars.Count(); ++v)
      EXPECT_EQ(vars.At(v).value, expected[i][static_cast<std::size_t>(v)]) << replies[i];
  }
}

// Protocol value 09 has no label in its option list and is kept as the decimal text 9.
// Encapsulation 01 maps to LLC, and 0x05DC reads as 1500.
TEST_F(PayloadTest, OptionValuesWithoutLabelStayNumbers) {
  KvMCFPVarList vars(DSLConnectionTable);
  const auto reply = Bytes(
      "32 00 07 00 00 00 00  33 00 07 00 00 00 26  34 00 04 09  35 00 04 01"
      "  36 00 07 00 00 05 DC");
  EXPECT_EQ(DecodePayload(vars, MCFPCommand::get, reply), 0);
  EXPECT_EQ(vars.At(2).value, "9");
  EXPECT_EQ(vars.At(3).value, "LLC");
  EXPECT_EQ(vars.At(4).value, "1500");
}

TEST_F(PayloadTest, AnEncodedLabelDecodesBackToTheLabel) {
  std::vector<std::uint8_t> payload;
  // The set payload is decoded with get, showing that option values written from labels come back
  // as the same labels.
  ASSERT_GT(EncodePayload(DSLValues("PPPoE", "Routed VC Mux"), MCFPCommand::set, payload), 0);
  KvMCFPVarList decoded(DSLConnectionTable);
  EXPECT_EQ(DecodePayload(decoded, MCFPCommand::get, payload), 0);
  EXPECT_EQ(decoded.At(2).value, "PPPoE");
  EXPECT_EQ(decoded.At(3).value, "Routed VC Mux");
}

TEST_F(PayloadTest, AGetReplyMissingAnIdFailsButKeepsTheValuesBeforeIt) {
  KvMCFPVarList vars(WirelessSecurityTable);
  // EA is missing from this reply. Decoding stops with -1005 at the encryption variable, third in
  // table order. The two variables before it keep their new values and it stays empty.
  const auto reply = Bytes("63 00 07 68 6F 6D 65  60 00 04 06  E9 00 03  EB 00 03");
  EXPECT_EQ(DecodePayload(vars, MCFPCommand::get, reply), -1005);
  EXPECT_EQ(vars.At(0).value, "home");
  EXPECT_EQ(vars.At(1).value, "6");
  EXPECT_EQ(vars.At(2).value, "");
}

TEST_F(PayloadTest, WriteOnlyVariablesAreNotLookedFor) {
  KvMCFPVarList vars(ActionTable);
  vars.At(0).value = "1";
  // The action variable is write-only, so an empty get reply succeeds and its value is left as it
  // was set.
  EXPECT_EQ(DecodePayload(vars, MCFPCommand::get, {}), 0);
  EXPECT_EQ(vars.At(0).value, "1");
}

// Four TLVs: a 12-byte one carrying nine characters, a 9-byte one with six raw bytes, and two
// 7-byte ones with four bytes each. The six bytes are expected back as twelve uppercase hex digits
// and the four-byte values in dotted decimal.
const char* const kDiscoveryReply =
    "01 00 0C 44 53 4C 2D 58 35 33 30 4E  02 00 09 00 E0 4C 12 34 56"
    "  03 00 07 C0 A8 01 01  04 00 07 FF FF FF 00";

TEST_F(PayloadTest, DiscoveryReplyFillsTheGroupMembers) {
  KvMCFPVarList vars(DiscoveryTable);
  EXPECT_EQ(DecodePayload(vars, MCFPCommand::discover, Bytes(kDiscoveryReply)), 0);
  // The discovery table's only variable is a group, so a discover reply fills its member list
  // rather than its own value.
  const KvMCFPResponseVarList& members = *vars.At(0).members;
  EXPECT_EQ(members.At(0).value, "DSL-X530N");
  EXPECT_EQ(members.At(1).value, "00E04C123456");
  EXPECT_EQ(members.At(2).value, "192.168.1.1");
  EXPECT_EQ(members.At(3).value, "255.255.255.0");
}

TEST_F(PayloadTest, DiscoveryReplyMissingAMemberEmptiesItAndKeepsTheOthers) {
  KvMCFPVarList vars(DiscoveryTable);
  vars.At(0).members->At(2).value = "stale";
  // Member 3 is absent, so it is emptied despite its stale text. Member 4 carries two value bytes
  // where four are expected and is emptied as well, yet the discover still returns 0.
  const auto reply = Bytes("01 00 06 41 42 43  02 00 09 00 E0 4C 12 34 56  04 00 05 FF FF");
  EXPECT_EQ(DecodePayload(vars, MCFPCommand::discover, reply), 0);
  const KvMCFPResponseVarList& members = *vars.At(0).members;
  EXPECT_EQ(members.At(0).value, "ABC");
  EXPECT_EQ(members.At(1).value, "00E04C123456");
  EXPECT_EQ(members.At(2).value, "");  // missing
  EXPECT_EQ(members.At(3).value, "");  // wrong width
}

TEST_F(PayloadTest, AGroupReadByGetFailsAtItsFirstBadMember) {
  KvMCFPVarList vars(DiscoveryTable);
  // Under get the same group fails with -1005 at the missing member 2. Member 1 is filled, and
  // member 3 stays empty although its TLV is in the reply.
  const auto reply = Bytes("01 00 06 41 42 43  03 00 07 0A 00 00 01");
  EXPECT_EQ(DecodePayload(vars, MCFPCommand::get, reply), -1005);
  EXPECT_EQ(vars.At(0).members->At(0).value, "ABC");
  EXPECT_EQ(vars.At(0).members->At(2).value, "");
}

TEST_F(PayloadTest, MemberOptionListsTranslateValues) {
  // A one-member group built in place whose member uses the radio option list, so the value 01
  // decodes to the label Enabled.
  constexpr _MCFPResponseVarDef kMembers[] = {{1, "Radio", MCFPValueType::uint8, &RadioOptions}};
  const KvMCFPResponseVarList members(kMembers);
  const _MCFPVarDef kGroup[] = {{0, "Status", MCFPValueType::group, 1, nullptr, &members}};
  KvMCFPVarList vars(kGroup);
  EXPECT_EQ(DecodePayload(vars, MCFPCommand::discover, Bytes("01 00 04 01")), 0);
  EXPECT_EQ(vars.At(0).members->At(0).value, "Enabled");
}

TEST_F(PayloadTest, ATruncatedReplyIsABadPacket) {
  KvMCFPVarList vars(WirelessSecurityTable);
  // The second TLV claims length 4 but the reply ends after its header. Decoding returns -1013 and
  // keeps only the first value.
  const auto reply = Bytes("63 00 07 68 6F 6D 65  60 00 04");
  EXPECT_EQ(DecodePayload(vars, MCFPCommand::get, reply), -1013);
  EXPECT_EQ(vars.At(0).value, "home");
  EXPECT_EQ(vars.At(1).value, "");
}

}  // namespace
