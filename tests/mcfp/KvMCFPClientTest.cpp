/*
 * Drives the MCFP client against an in-memory network and a virtual event loop. It checks the
 * request datagrams the client builds, how replies are matched and turned into outcomes, and how
 * requests end by deadline, cancellation or shutdown. Each test builds a ClientFixture, sends
 * through SendRequest with the fixture's handler, feeds replies through Answer, and advances
 * virtual time with RunFor or RunUntil. Outcomes collect in f.outcomes together with the tick they
 * arrived at. The datagram checks pin a 36-byte header, with the command at byte 4, the sequence
 * at byte 5, the length ending at byte 7, the status at byte 10 and the MD5 digest at bytes 12 to
 * 27, followed by the TLV payload.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <list>
#include <optional>

#include "../support/Environment.h"
#include "MCFPTestNetwork.h"
#include "common/KvError.h"
#include "mcfp/MCFPTables.h"
#include "platform/Md5.h"

using namespace mcfptest;

namespace {

using T = MCFPValueType;

// Builds a DSL connection list with all five values filled in as text a set must convert: ids 50,
// 51 and 54 take numbers, and the third and fourth entries are names that the set encodes as
// single bytes.
KvMCFPVarList DslList() {
  KvMCFPVarList list(DSLConnectionTable);
  const char* values[] = {"8", "35", "PPPoE", "LLC", "1492"};
  for (int i = 0; i < 5; ++i) list.At(i).value = values[i];
  return list;
}

// Sends a get to the device MAC and returns the sequence number the client assigned. The timeout
// counts in tens of ticks, so 300 from tick 1000 gives a deadline of 4000, as the timing tests
// below show.
std::uint8_t Get(ClientFixture& f, const KvMCFPVarList& list, std::int32_t timeout = 100,
                 const std::string& password = "tovek") {
  return f.client->SendRequest(kMacText, password, list, mcfp::kGet, f.handler, nullptr, timeout);
}

}  // namespace

TEST(KvMCFPClient, RequestDatagramLayoutAndDigest) {
  ClientFixture f;
  const KvMCFPVarList list(DSLConnectionTable);
  // A fresh client hands out sequence 0 first, even for a list that holds no values.
  EXPECT_EQ(Get(f, list), 0);
  ASSERT_EQ(f.network.Sent().size(), 1u);
  // With no target set in the environment, the request goes to the broadcast address.
  EXPECT_EQ(f.network.Sent()[0].to, kBroadcast);
  // Byte 4 is the get command 5, byte 5 is sequence 0, and bytes 6 and 7 hold the total length 36
  // + 15 = 51. Bytes 28 to 33 are the device MAC.
  const std::vector<std::uint8_t> expectedHeader{0x09, 0x2B, 0x13, 0x38, 5, 0, 0, 36 + 15, 0, 0,
                                                 0x10, 0,
                                                 // digest (checked below)
                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                                 0x00, 0x50, 0xBA, 0x00, 0x00, 0x01, 1, 0};
  const auto& sent = f.LastSent();
  ASSERT_EQ(sent.size(), 36u + 15u);
  std::vector<std::uint8_t> header(sent.begin(), sent.begin() + 36);
  // The digest field is zeroed before comparing, because its value depends on the password and is
  // checked separately below.
  std::fill(header.begin() + 12, header.begin() + 28, 0);
  EXPECT_EQ(header, expectedHeader);
  const std::vector<std::uint8_t> payload(sent.begin() + 36, sent.end());
  // A get carries each id with a TLV length of 3 and no value, that is, the id byte plus two
  // length bytes, for ids 50 to 54 in table order.
  EXPECT_EQ(payload, (std::vector<std::uint8_t>{50, 0, 3, 51, 0, 3, 52, 0, 3, 53, 0, 3, 54, 0, 3}));

  // MD5 over the header with a zero digest field, the payload and the password bytes.
  std::vector<std::uint8_t> input = header;
  input.insert(input.end(), payload.begin(), payload.end());
  for (char c : std::string("tovek")) input.push_back(static_cast<std::uint8_t>(c));
  const auto digest = platform::Md5(input);
  // The MD5 computed here must equal the 16 bytes sent at offsets 12 to 27.
  EXPECT_TRUE(std::equal(digest.begin(), digest.end(), sent.begin() + 12));
}

// With an empty password nothing is appended, so the digest covers exactly the sent datagram with
// its digest field zeroed.
TEST(KvMCFPClient, EmptyPasswordDigestCoversHeaderAndPayloadOnly) {
  ClientFixture f;
  Get(f, KvMCFPVarList(LoginTable), 100, "");
  std::vector<std::uint8_t> input = f.LastSent();
  std::fill(input.begin() + 12, input.begin() + 28, 0);
  const auto digest = platform::Md5(input);
  EXPECT_TRUE(std::equal(digest.begin(), digest.end(), f.LastSent().begin() + 12));
}

// Every case must throw before anything is sent, leaving the sequence counter at 0 and no request
// outstanding.
TEST(KvMCFPClient, RefusedRequestsSendNothingAndKeepTheSequence) {
  ClientFixture f;
  KvMCFPVarList badNumber = DslList();
  badNumber.At(0).value = "abc";
  KvMCFPVarList wideNumber = DslList();
  wideNumber.At(0).value = "4294968792";  // uint32: its low bits would be 1496
  KvMCFPVarList huge(WirelessSecurityTable);
  huge.At(0).value = std::string(8192 - 36 - 10, 'x');  // with the other TLVs and password: over
  huge.At(1).value = "6";
  huge.At(2).value = "None";
  struct Case {
    const char* name;
    std::string mac;
    std::uint8_t command;
    const KvMCFPVarList* list;
    int code;
  };
  const KvMCFPVarList dsl = DslList();
  // Wrong MAC lengths give -1010 and an unknown command gives -1006. A datagram over the send
  // buffer gives -1009. Text that is no number of its type raises the codec's conversion error,
  // whose code is 0.
  const Case cases[] = {
      {"5-byte MAC", "0050BA0000", mcfp::kGet, &dsl, -1010},
      {"7-byte MAC", "0050BA00000102", mcfp::kGet, &dsl, -1010},
      {"empty MAC", "", mcfp::kGet, &dsl, -1010},
      {"unknown command", kMacText, 2, &dsl, -1006},
      {"text in a number", kMacText, mcfp::kSet, &badNumber, 0},
      {"number wider than its type", kMacText, mcfp::kSet, &wideNumber, 0},
      {"over the send buffer", kMacText, mcfp::kSet, &huge, -1009},
  };
  // One fixture serves all cases, so the checks after each catch also show that earlier refusals
  // left nothing behind.
  for (const auto& [name, mac, command, list, code] : cases) {
    SCOPED_TRACE(name);
    try {
      f.client->SendRequest(mac, "tovek", *list, command, f.handler, nullptr, 100);
      // Reached only if SendRequest returned instead of throwing.
      ADD_FAILURE() << "no error";
    } catch (const KvError& error) {
      EXPECT_EQ(error.Code(), code);
    }
    EXPECT_TRUE(f.network.Sent().empty());
    EXPECT_EQ(f.client->NextSequence(), 0);
    EXPECT_EQ(f.client->OutstandingCount(), 0u);
  }
  // The 5-byte MAC is sent once more to see the message text that goes with -1010.
  try {
    f.client->SendRequest("0050BA0000", "", dsl, mcfp::kGet, f.handler, nullptr, 100);
  } catch (const KvError& error) {
    EXPECT_STREQ(error.Message(), "Bad MAC address!");
  }
}

// The 8192-byte budget counts the password even though the password is never sent: only the header
// and TLV go out, and the password is hashed into the digest.
TEST(KvMCFPClient, RequestFillingTheSendBufferExactlyIsSent) {
  ClientFixture f;
  KvMCFPVarList list(LoginTable);  // read-only: a get carries its id only
  // Made writable so the set carries the value, not just the id.
  list.At(0).access = MCFPAccess::readwrite;
  const std::string password = "pw";
  // header 36 + TLV (3 + n) + password 2 = 8192
  list.At(0).value = std::string(8192 - 36 - 3 - 2, 'a');
  f.client->SendRequest(kMacText, password, list, mcfp::kSet, f.handler, nullptr, 100);
  // 36 + 3 + 8151 = 8190 bytes go out, two fewer than the budget, the two being the password.
  EXPECT_EQ(f.LastSent().size(), 8192u - 2);
  // One more byte brings the total to 8193, so the request is refused.
  list.At(0).value += 'a';
  EXPECT_THROW(f.client->SendRequest(kMacText, password, list, mcfp::kSet, f.handler, nullptr, 100),
               KvError);
}

// An empty set reply completes the set, and a get reply's values are decoded back into the
// outcome's list.
TEST(KvMCFPClient, SetSuccessAndGetValues) {
  ClientFixture f;
  const std::uint8_t set =
      f.client->SendRequest(kMacText, "tovek", DslList(), mcfp::kSet, f.handler, nullptr, 100);
  // Each set TLV's length is 3 plus the value size. Ids 50, 51 and 54 carry 4-byte big-endian
  // numbers, so 1492 becomes 00 00 05 D4. Ids 52 and 53 carry one byte each: 3 for "PPPoE" and 1
  // for "LLC".
  EXPECT_EQ(std::vector<std::uint8_t>(f.LastSent().begin() + 36, f.LastSent().end()),
            (std::vector<std::uint8_t>{50, 0, 7, 0,  0, 0, 8, 51, 0, 7, 0, 0, 0, 35,  52,
                                       0,  4, 3, 53, 0, 4, 1, 54, 0, 7, 0, 0, 5, 0xD4}));
  f.Answer(Reply(3, set, kMac, 0));  // a 36-byte set reply is a success
  f.RunUntil([&] { return !f.outcomes.empty(); });
  ASSERT_EQ(f.outcomes.size(), 1u);
  // The outcome echoes the command, MAC text and password of the request it answers.
  EXPECT_EQ(f.outcomes[0].error.code, 0);
  EXPECT_EQ(f.outcomes[0].error.message, "Ok!");
  EXPECT_EQ(f.outcomes[0].error.command, 3);
  EXPECT_EQ(f.outcomes[0].error.mac, kMacText);
  EXPECT_EQ(f.outcomes[0].error.password, "tovek");

  // The second request from the same client takes sequence 1.
  const std::uint8_t get = Get(f, KvMCFPVarList(DSLConnectionTable));
  EXPECT_EQ(get, 1);
  // The one-byte values 4 and 2 for ids 52 and 53 come back as the names "PPPoA" and "VC Mux".
  f.Answer(Reply(5, get, kMac, 0,
                 Tlvs({{50, T::uint32, "0"},
                       {51, T::uint32, "38"},
                       {52, T::uint8, "4"},
                       {53, T::uint8, "2"},
                       {54, T::uint32, "1500"}})));
  f.RunUntil([&] { return f.outcomes.size() == 2; });
  ASSERT_EQ(f.outcomes.size(), 2u);
  EXPECT_EQ(f.outcomes[1].error.code, 0);
  EXPECT_EQ(f.outcomes[1].variables.At(1).value, "38");
  EXPECT_EQ(f.outcomes[1].variables.At(2).value, "PPPoA");
  EXPECT_EQ(f.outcomes[1].variables.At(3).value, "VC Mux");
  // An answered get no longer counts as outstanding.
  EXPECT_EQ(f.client->OutstandingCount(), 0u);
}

// A malformed or unmatched reply is dropped with a recorded reason, and the request it would have
// answered ends only at its deadline.
TEST(KvMCFPClient, ReceiptDropsWhatIsNotAnAnswer) {
  const auto good = [](std::uint8_t sequence) {
    return Reply(5, sequence, kMac, 0, Tlvs({{59, T::displaystr, "tovek"}}));
  };
  struct Case {
    const char* name;
    std::function<std::vector<std::uint8_t>(std::uint8_t sequence)> datagram;
    platform::DatagramAddress from;
    const char* reason;
  };
  const Case cases[] = {
      {"from another port", good, {kDevice.host, 64513}, "not from the device port"},
      {"shorter than a header",
       [&](std::uint8_t s) {
         auto d = good(s);
         // 35 bytes cannot hold the 36-byte header.
         d.resize(35);
         return d;
       },
       kDevice, "shorter than a header"},
      {"no magic",
       [&](std::uint8_t s) {
         auto d = good(s);
         // Changing byte 3 alone is enough to fail the magic check.
         d[3] = 0x39;
         return d;
       },
       kDevice, "no magic"},
      {"length field one more",
       [&](std::uint8_t s) {
         auto d = good(s);
         // Byte 7 is the low byte of the length field, which must equal the datagram size exactly,
         // whether the field is one more or one less.
         ++d[7];
         return d;
       },
       kDevice, "length field differs from the size"},
      {"length field one less",
       [&](std::uint8_t s) {
         auto d = good(s);
         --d[7];
         return d;
       },
       kDevice, "length field differs from the size"},
      {"unknown sequence", [&](std::uint8_t s) { return good(static_cast<std::uint8_t>(s + 1)); },
       kDevice, "no outstanding request with this sequence number"},
      {"another device's MAC",
       [](std::uint8_t s) {
         mcfp::MacBytes other = kMac;
         // Only the last MAC byte differs from the device the request went to.
         other[5] = 2;
         return Reply(5, s, other, 0, Tlvs({{59, T::displaystr, "tovek"}}));
       },
       kDevice, "reply from another device"},
      {"get reply without values", [](std::uint8_t s) { return Reply(5, s, kMac, 0); }, kDevice,
       "get reply without values"},
  };
  for (const auto& [name, datagram, from, reason] : cases) {
    SCOPED_TRACE(name);
    // A fresh fixture per case keeps one case's drop from showing up in the next case's
    // LastDropReason.
    ClientFixture f;
    const std::uint8_t sequence = Get(f, KvMCFPVarList(LoginTable), 100);
    f.Answer(datagram(sequence), from);
    // 50 ticks is enough to deliver and process the reply while the one-second deadline is still
    // far off.
    f.RunFor(50);
    EXPECT_EQ(f.client->LastDropReason(), reason);
    EXPECT_TRUE(f.outcomes.empty());
    // The request runs into its deadline instead.
    f.RunUntil([&] { return !f.outcomes.empty(); });
    ASSERT_EQ(f.outcomes.size(), 1u);
    EXPECT_EQ(f.outcomes[0].error.code, -1014);
    EXPECT_EQ(f.outcomes[0].error.message, "Connection timeout!");
  }
}

// The status byte at offset 10 of a 36-byte reply becomes the outcome's code and message from the
// table. The outcome still carries the variables as they were sent.
TEST(KvMCFPClient, ReplyStatusesBecomeCodes) {
  struct Case {
    std::uint8_t byte10;
    std::uint8_t command;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {0x11, 5, -1011, "Password Error!"},   {0x02, 3, -1012, "Not Done!"},
      {0xF3, 5, -1006, "Bad command type!"}, {0x04, 3, -1015, "Unknown error!"},
      {0x1F, 5, -1015, "Unknown error!"},
  };
  for (const auto& [byte10, command, code, message] : cases) {
    SCOPED_TRACE(message);
    ClientFixture f;
    KvMCFPVarList list = DslList();
    const std::uint8_t sequence =
        f.client->SendRequest(kMacText, "x", list, command, f.handler, nullptr, 100);
    auto reply = Reply(command, sequence, kMac, 0);  // 36 bytes, but the status is not 0
    reply[10] = byte10;
    f.Answer(reply);
    f.RunUntil([&] { return !f.outcomes.empty(); });
    ASSERT_EQ(f.outcomes.size(), 1u);
    EXPECT_EQ(f.outcomes[0].error.code, code);
    EXPECT_EQ(f.outcomes[0].error.message, message);
    EXPECT_EQ(f.outcomes[0].variables.At(2).value, "PPPoE");  // the values as sent
  }
}

// A get reply holding only id 50 fails at id 51. The codec's -1005 becomes the outcome's error
// instead of causing a drop.
TEST(KvMCFPClient, GetReplyThatDoesNotDecodeReportsTheCodecError) {
  ClientFixture f;
  const std::uint8_t sequence = Get(f, KvMCFPVarList(DSLConnectionTable));
  f.Answer(Reply(5, sequence, kMac, 0, Tlvs({{50, T::uint32, "8"}})));  // 51 and on missing
  f.RunUntil([&] { return !f.outcomes.empty(); });
  ASSERT_EQ(f.outcomes.size(), 1u);
  EXPECT_EQ(f.outcomes[0].error.code, -1005);
  EXPECT_EQ(f.outcomes[0].error.message, "Bad variable ID!");
}

// Deadlines are checked by a scan every 20 ticks, and a request expires only on a scan past its
// deadline.
TEST(KvMCFPClient, TimeoutExpiresOnTheFirstTickPastTheDeadline) {
  ClientFixture f(1000);
  Get(f, KvMCFPVarList(LoginTable), 300);  // sent at 1000, deadline 4000
  f.RunUntil([&] { return !f.outcomes.empty(); });
  ASSERT_EQ(f.outcomes.size(), 1u);
  EXPECT_EQ(f.outcomes[0].at, 4020u);  // the 20 ms scan after 4000
  EXPECT_EQ(f.client->OutstandingCount(), 0u);
}

// The request is sent at 1010 with a zero timeout, so its deadline is 1010 and the scan at 1020 is
// the first one after it.
TEST(KvMCFPClient, ZeroTimeoutExpiresOnTheFirstTickAfterTheClockMoved) {
  ClientFixture f(1000);
  f.RunFor(10);  // send between two ticks
  Get(f, KvMCFPVarList(LoginTable), 0);
  f.RunUntil([&] { return !f.outcomes.empty(); });
  ASSERT_EQ(f.outcomes.size(), 1u);
  EXPECT_EQ(f.outcomes[0].at, 1020u);
}

// Three zero-timeout requests share one deadline, yet each scan expires only one of them, oldest
// first.
TEST(KvMCFPClient, OneRequestExpiresPerTick) {
  ClientFixture f(1000);
  for (int i = 0; i < 3; ++i) Get(f, KvMCFPVarList(LoginTable), 0);
  // Five ticks puts all three deadlines behind the next scan at 1020.
  f.loop.Advance(5);
  f.RunUntil([&] { return f.outcomes.size() == 3; });
  ASSERT_EQ(f.outcomes.size(), 3u);
  EXPECT_EQ(f.outcomes[0].at, 1020u);
  EXPECT_EQ(f.outcomes[1].at, 1040u);
  EXPECT_EQ(f.outcomes[2].at, 1060u);
  EXPECT_EQ(f.outcomes[0].error.sequence, 0);  // in send order
  EXPECT_EQ(f.outcomes[2].error.sequence, 2);
}

// Starts 256 ticks before the 32-bit tick counter wraps, so the deadline lies past the wrap.
// TicksSince measures across it, and the wait must still come out at the usual 1000 + 20.
TEST(KvMCFPClient, TickWrapDoesNotExpireEarly) {
  ClientFixture f(0xFFFFFF00u);
  Get(f, KvMCFPVarList(LoginTable), 100);  // one second across the wrap
  f.RunUntil([&] { return !f.outcomes.empty(); });
  ASSERT_EQ(f.outcomes.size(), 1u);
  EXPECT_EQ(platform::TicksSince(0xFFFFFF00u, f.outcomes[0].at), 1020u);
}

// A discovery stays outstanding after its replies and reports each as its own outcome, including
// replies from other hosts on the protocol port. It ends with a timeout outcome at its deadline.
TEST(KvMCFPClient, DiscoveryReportsEveryReplyAndEndsAtItsDeadline) {
  ClientFixture f(1000);
  const std::uint8_t sequence =
      f.client->SendRequest("FFFFFFFFFFFF", "tovek", KvMCFPVarList(DiscoveryTable), mcfp::kDiscover,
                            f.handler, nullptr, 200);
  EXPECT_EQ(f.LastSent().size(), 36u);  // "Discovery" is read-only: no payload
  const auto members = [](const std::string& model, const std::string& mac) {
    return Tlvs({{1, T::displaystr, model},
                 {2, T::macaddress, mac},
                 {3, T::ipaddress, "192.168.1.1"},
                 {4, T::ipaddress, "255.255.255.0"}});
  };
  mcfp::MacBytes second = kMac;
  second[5] = 2;
  f.Answer(Reply(1, sequence, kMac, 0, members("DSL-X530N", kMacText)));
  // A reply from another host is taken because it comes from mcfp::kPort.
  f.Answer(Reply(1, sequence, second, 0, members("DSL-OTHER", "0050BA000002")),
           {0x0A000003, mcfp::kPort});
  // A reply built with status 1 is reported as -1011 and still leaves the discovery running.
  f.Answer(Reply(1, sequence, kMac, 1), {0x0A000004, mcfp::kPort});
  f.RunUntil([&] { return f.outcomes.size() == 3; });
  ASSERT_EQ(f.outcomes.size(), 3u);
  EXPECT_EQ(f.client->OutstandingCount(), 1u);  // still listening
  EXPECT_EQ(f.outcomes[0].error.code, 0);
  EXPECT_EQ(f.outcomes[0].variables.At(0).members->At(0).value, "DSL-X530N");
  EXPECT_EQ(f.outcomes[1].variables.At(0).members->At(1).value, "0050BA000002");
  EXPECT_EQ(f.outcomes[2].error.code, -1011);

  f.RunUntil([&] { return f.outcomes.size() == 4; });
  ASSERT_EQ(f.outcomes.size(), 4u);
  EXPECT_EQ(f.outcomes[3].error.code, -1014);
  // Timeout 200 from tick 1000 gives a deadline of 3000, which expires on the scan at 3020.
  EXPECT_EQ(f.outcomes[3].at, 3020u);
  EXPECT_EQ(f.outcomes[3].error.mac, "FFFFFFFFFFFF");
  EXPECT_EQ(f.client->OutstandingCount(), 0u);
}

// A discovery reply holding only member 1 is still a success, and the missing members keep empty
// values.
TEST(KvMCFPClient, DiscoveryReplyMissingAMemberKeepsTheOthers) {
  ClientFixture f;
  const std::uint8_t sequence = f.client->SendRequest(
      "FFFFFFFFFFFF", "", KvMCFPVarList(DiscoveryTable), mcfp::kDiscover, f.handler, nullptr, 100);
  f.Answer(Reply(1, sequence, kMac, 0, Tlvs({{1, T::displaystr, "DSL-X530N"}})));
  f.RunUntil([&] { return !f.outcomes.empty(); });
  ASSERT_FALSE(f.outcomes.empty());
  EXPECT_EQ(f.outcomes[0].error.code, 0);
  EXPECT_EQ(f.outcomes[0].variables.At(0).members->At(0).value, "DSL-X530N");
  EXPECT_EQ(f.outcomes[0].variables.At(0).members->At(1).value, "");
}

// The 8-bit sequence wraps after 256 sends, so two requests share sequence 0 and a reply to 0
// completes the older one.
TEST(KvMCFPClient, SequenceNumbersWrapAndTheFirstMatchingEntryTakesTheReply) {
  ClientFixture f;
  const KvMCFPVarList list(LoginTable);
  // Timeout 1000 keeps all 257 requests outstanding for the whole test.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(Get(f, list, 1000), static_cast<std::uint8_t>(i));
  EXPECT_EQ(Get(f, list, 1000), 0);  // the 257th
  EXPECT_EQ(f.LastSent()[5], 0);
  f.Answer(Reply(5, 0, kMac, 0, Tlvs({{59, T::displaystr, "first"}})));
  f.RunUntil([&] { return !f.outcomes.empty(); });
  ASSERT_EQ(f.outcomes.size(), 1u);
  EXPECT_EQ(f.outcomes[0].variables.At(0).value, "first");
  // 257 sent minus the one answered.
  EXPECT_EQ(f.client->OutstandingCount(), 256u);
}

// A completion handler may call SendRequest on the same client. The timeout of the request it
// sends produces the second call.
TEST(KvMCFPClient, HandlerMaySendAgain) {
  ClientFixture f;
  int calls = 0;
  KvMCFPCompletion again = [&](void*, const KvMCFPError& error, KvMCFPVarList&) {
    ++calls;
    // Only the first timeout sends again, so the test settles at two calls.
    if (error.code == -1014 && calls == 1)
      f.client->SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, again, nullptr, 0);
  };
  f.client->SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, again, nullptr, 0);
  f.RunUntil([&] { return calls == 2; });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(f.client->OutstandingCount(), 0u);
}

// CancelRequests removes requests by their context pointer. A cancelled request gets no outcome,
// even after its deadline has passed.
TEST(KvMCFPClient, CancelledRequestsAreNeverReported) {
  ClientFixture f;
  int mine = 0, theirs = 0;
  f.client->SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, f.handler, &mine, 10);
  f.client->SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, f.handler, &theirs,
                        10);
  f.client->CancelRequests(&mine);
  // 500 ticks passes both 100-tick deadlines.
  f.RunFor(500);
  ASSERT_EQ(f.outcomes.size(), 1u);
  // Only the second request, sequence 1 with context &theirs, is reported.
  EXPECT_EQ(f.outcomes[0].error.sequence, 1);
}

// Destroying the client keeps processing events while requests remain, without the deadline scan.
// It stops at about tick 7000 and drops what is left unreported.
TEST(KvMCFPClient, ShutdownWaitsForOutstandingRequestsThenDropsThem) {
  ClientFixture f(1000);
  f.client->SendRequest("FFFFFFFFFFFF", "", KvMCFPVarList(DiscoveryTable), mcfp::kDiscover,
                        f.handler, nullptr, 100);
  f.client.reset();  // the discovery can only end at its deadline, and the timer is off
  EXPECT_GE(f.loop.TickCount(), 7000u);
  // The wait ends within one idle slice of the loop after 7000.
  EXPECT_LT(f.loop.TickCount(), 7000u + platform::EventLoop::kIdleSliceMs + 1);
  EXPECT_TRUE(f.outcomes.empty());
}

// Shutdown still delivers replies, so the wait ends as soon as the last outstanding request is
// answered.
TEST(KvMCFPClient, ShutdownEndsWhenTheLastReplyArrives) {
  ClientFixture f(1000);
  const std::uint8_t sequence = Get(f, KvMCFPVarList(LoginTable), 100);
  // A 2500-tick delay puts the reply at 3500, well past the scan at 2020 that would otherwise have
  // expired the request.
  f.network.SetFaults({.delayMs = 2500});
  f.Answer(Reply(5, sequence, kMac, 0, Tlvs({{59, T::displaystr, "late"}})));
  f.client.reset();
  ASSERT_EQ(f.outcomes.size(), 1u);  // deadlines no longer fire, but replies still complete
  EXPECT_EQ(f.outcomes[0].error.code, 0);
  // The destructor returns exactly when the reply arrives.
  EXPECT_EQ(f.loop.TickCount(), 3500u);
}

// A completion handler run by the time-out scan may send and wait: the scan must run inside
// that wait, or the new request never times out.
TEST(KvMCFPClient, HandlerOfATimeOutSendsAndWaitsForItsOwnTimeOut) {
  ClientFixture f;
  // One record per inner request. Code stays 1 until the inner completion stores the outcome code,
  // and sent and done bracket the outer handler's wait.
  struct Inner {
    std::int32_t code = 1;
    platform::Tick sent = 0;
    platform::Tick done = 0;
  };
  std::list<Inner> inners;  // stays in place while handlers hold on to their entries
  int outerCalls = 0;
  KvMCFPCompletion inner = [&](void* context, const KvMCFPError& outcome, KvMCFPVarList&) {
    auto& record = *static_cast<Inner*>(context);
    record.code = outcome.code;
    record.done = f.loop.TickCount();
  };
  KvMCFPCompletion outer = [&](void*, const KvMCFPError& outcome, KvMCFPVarList&) {
    ++outerCalls;
    if (outcome.code != -1014) return;
    // The record is created before sending because the request holds its address as context.
    Inner& record = inners.emplace_back(Inner{1, f.loop.TickCount(), 0});
    f.client->SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, inner, &record, 100);
    // the caller's own limit: ten times the request's time-out
    const platform::Tick start = f.loop.TickCount();
    // Once the inner request completes, its code is no longer 1, which ends the wait.
    while (record.code == 1 && platform::TicksSince(start, f.loop.TickCount()) < 10000)
      f.loop.ProcessMessages();
  };
  // two requests expire in the same scan tick: each handler waits inside the scan
  f.client->SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, outer, nullptr, 50);
  f.client->SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, outer, nullptr, 50);
  f.RunUntil([&] { return f.client->OutstandingCount() == 0 && inners.size() == 2; }, 30000);
  EXPECT_EQ(outerCalls, 2);
  ASSERT_EQ(inners.size(), 2u);
  for (const auto& [code, sent, done] : inners) {
    EXPECT_EQ(code, -1014);
    const auto waited = platform::TicksSince(sent, done);
    // The inner timeout of 100 is 1000 ticks, and expiry comes on the first scan past it, at most
    // one scan interval later.
    EXPECT_GT(waited, 1000u);
    EXPECT_LE(waited, 1000u + KvMCFPClient::kScanIntervalMs);
  }
  EXPECT_EQ(f.client->OutstandingCount(), 0u);
}

// Resetting the client from inside its own completion handler stops it. The other zero-timeout
// request is dropped at shutdown instead of being reported.
TEST(KvMCFPClient, ClientDestroyedFromAHandlerStopsCleanly) {
  ClientFixture f;
  KvMCFPCompletion destroy = [&](void*, const KvMCFPError&, KvMCFPVarList&) { f.client.reset(); };
  f.client->SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, destroy, nullptr, 0);
  f.client->SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, f.handler, nullptr, 0);
  // RunUntil watches the pointer, because the client is gone once the handler has run.
  f.RunUntil([&] { return f.client == nullptr; }, 1000);
  EXPECT_EQ(f.client, nullptr);
  EXPECT_TRUE(f.outcomes.empty());  // the second one was dropped at shut-down
}

// DSLSETUP_MCFP_TARGET picks the destination. Unset or empty means broadcast, and a host without a
// port uses 64512. A port must be 1 to 65535 and only dotted IPv4 or localhost names resolve here.
// Any other value makes the client constructor throw -1008 instead of falling back.
TEST(KvMCFPClient, TargetFromTheEnvironmentNeverFallsBackToBroadcast) {
  struct Case {
    const char* value;  // null: unset
    std::optional<platform::DatagramAddress> target;
  };
  const platform::DatagramAddress loopback{platform::kLoopbackHost, 5000};
  const std::array cases{
      Case{nullptr, kBroadcast},
      Case{"", kBroadcast},
      Case{"127.0.0.1:5000", loopback},
      Case{"localhost:5000", loopback},
      Case{"localhost", platform::DatagramAddress{platform::kLoopbackHost, 64512}},
      Case{"10.1.2.3", platform::DatagramAddress{0x0A010203, 64512}},
      Case{"127.0.0.1:1", platform::DatagramAddress{platform::kLoopbackHost, 1}},
      Case{"127.0.0.1:65535", platform::DatagramAddress{platform::kLoopbackHost, 65535}},
      Case{"127.0.0.1:0", std::nullopt},
      Case{"127.0.0.1:65536", std::nullopt},
      Case{"localhost:", std::nullopt},
      Case{":5000", std::nullopt},
      Case{"localhost:50x", std::nullopt},
      Case{"1.2.3.4:5:6", std::nullopt},
      Case{"[::1]:5000", std::nullopt},
      Case{"256.1.1.1", std::nullopt},
      Case{"modem.example:5000", std::nullopt},  // the in-memory network knows no names
  };
  for (const auto& [value, target] : cases) {
    // The environment is shared by the whole process, so the variable is cleared again after the
    // loop.
    if (value)
      ASSERT_TRUE(SetEnvironment("DSLSETUP_MCFP_TARGET", value));
    else
      UnsetEnvironment("DSLSETUP_MCFP_TARGET");
    platform::VirtualEventLoop loop;
    platform::MemoryNetwork network(loop);
    const char* shown = value ? value : "(unset)";
    if (target) {
      EXPECT_EQ(MCFPDestinationFromEnvironment(network), *target) << shown;
      continue;
    }
    try {
      // For a rejected value the constructor must throw; the send below it runs only if it did
      // not.
      KvMCFPClient client(nullptr, loop, network);
      ADD_FAILURE() << shown << " was taken";
      client.SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, {}, nullptr, 100);
    } catch (const KvError& error) {
      EXPECT_EQ(error.Code(), -1008) << shown;
      EXPECT_NE(std::string(error.Message()).find("DSLSETUP_MCFP_TARGET"), std::string::npos);
      // The message names both the variable and its value.
      EXPECT_NE(std::string(error.Message()).find(value), std::string::npos);
    }
    EXPECT_TRUE(network.Sent().empty()) << shown;
  }
  UnsetEnvironment("DSLSETUP_MCFP_TARGET");
}

// With a target set, requests go to it, and only replies from the target's port count, so the
// default device port is now refused.
TEST(KvMCFPClient, TargetFromTheEnvironmentAndRepliesOnlyFromItsPort) {
  const platform::DatagramAddress target{platform::kLoopbackHost, 5000};
  ClientFixture f(1000, target);
  const std::uint8_t sequence = Get(f, KvMCFPVarList(LoginTable));
  EXPECT_EQ(f.network.Sent().back().to, target);
  const auto reply = Reply(5, sequence, kMac, 0, Tlvs({{59, T::displaystr, "x"}}));
  f.Answer(reply, kDevice);  // port 64512 is not the device's port now
  f.RunFor(50);
  EXPECT_EQ(f.client->LastDropReason(), "not from the device port");
  f.Answer(reply, target);
  f.RunUntil([&] { return !f.outcomes.empty(); });

  ASSERT_EQ(f.outcomes.size(), 1u);
  EXPECT_EQ(f.outcomes[0].error.code, 0);
}

// A network whose Open returns no socket makes the constructor throw -1008.
TEST(KvMCFPClient, SocketThatCannotBePreparedRaises1008) {
  struct NoSockets : platform::DatagramNetwork {
    std::unique_ptr<platform::DatagramSocket> Open(const platform::DatagramAddress&) override {
      return nullptr;
    }
  } network;
  platform::VirtualEventLoop loop;
  try {
    KvMCFPClient client(nullptr, loop, network);
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1008);
    EXPECT_STREQ(error.Message(), "Socket not ready!Please check if the network is ready.");
  }
}

// A socket whose SendTo returns false gives -1009. The sequence counter and the outstanding set
// stay as they were, so a failed send uses no sequence number.
TEST(KvMCFPClient, SendFailureRaises1009AndKeepsTheSequence) {
  struct DeafSocket : platform::DatagramSocket {
    bool SendTo(const platform::DatagramAddress&, std::span<const std::uint8_t>) override {
      return false;
    }
    std::optional<std::size_t> ReceiveFrom(std::span<std::uint8_t>,
                                           platform::DatagramAddress&) override {
      return std::nullopt;
    }
    platform::DatagramAddress LocalAddress() const override { return {}; }
    // This socket never becomes readable, so no reply can arrive.
    void SetOnReadable(std::function<void()>) override {}
  };
  struct DeafNetwork : platform::DatagramNetwork {
    std::unique_ptr<platform::DatagramSocket> Open(const platform::DatagramAddress&) override {
      return std::make_unique<DeafSocket>();
    }
  } network;
  platform::VirtualEventLoop loop;
  KvMCFPClient client(nullptr, loop, network);
  try {
    client.SendRequest(kMacText, "", KvMCFPVarList(LoginTable), mcfp::kGet, nullptr, nullptr, 1);
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1009);
    EXPECT_STREQ(error.Message(), "Socket read/write error!");
  }
  EXPECT_EQ(client.NextSequence(), 0);
  EXPECT_EQ(client.OutstandingCount(), 0u);
}
