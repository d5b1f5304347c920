/*
 * Drives the modem simulator through the shared MCFP client on the in-memory network, in virtual
 * time. Each SimTest::Start replaces the simulator at one fixed address and recreates the shared
 * client. It also points the default device at the simulator's MAC and the password tovek, so
 * plain requests reach it. Tests cover discovery, factory values, password rules, all-or-nothing
 * sets, line and WAN state across polls and resets, the state file, the JSON log, reply size
 * limits and injected faults. ModemState is also tested on its own for loading saved lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ModemSim.h"
#include "common/KvError.h"
#include "mcfp/KvMCFPRequest.h"
#include "mcfp/MCFPTables.h"
#include "platform/fake/MemoryNetwork.h"
#include "platform/fake/VirtualEventLoop.h"

namespace {

// Every simulator takes this address because Start overrides whatever the options say, so a new
// one can bind only after the previous one is gone.
constexpr platform::DatagramAddress kModem{0x0A000001, mcfp::kPort};

// A simulator and the shared client on the in-memory network, in virtual time.
class SimTest : public ::testing::Test {
 protected:
  SimTest() : loop(1000), network(loop), root(nullptr) {}

  // Tests may call this repeatedly in a loop to start over with other options; each call discards
  // the previous simulator.
  ModemSim& Start(ModemSimOptions options = {}) {
    options.address = kModem;
    modem.reset();  // frees the address
    modem = std::make_unique<ModemSim>(loop, network, options);
    CreateSharedClient(&root, loop, network);
    // Requests that set no target MAC or password go to this simulator with tovek, the default
    // identity's password.
    DefaultMCFPDevice() = {modem->Mac(), "tovek"};
    return *modem;
  }

  // A request of `table` addressed to the simulator, time-out one second.
  static std::unique_ptr<KvMCFPRequest> Request(std::span<const _MCFPVarDef> table) {
    auto request = std::make_unique<KvMCFPRequest>();
    request->Variables().Assign(KvMCFPVarList(table));
    return request;
  }

  // Returns the first variable's value only. Get raises KvError on failure, which ErrorOf turns
  // into a code.
  std::string GetOne(std::span<const _MCFPVarDef> table) {
    auto request = Request(table);
    request->Get();
    return request->Variables().At(0).value;
  }

  // Values fill the variables from index 0 in order; variables beyond the end of values keep their
  // initial contents.
  void SetOne(std::span<const _MCFPVarDef> table, const std::vector<std::string>& values) {
    auto request = Request(table);
    for (std::size_t i = 0; i < values.size(); ++i)
      request->Variables().At(static_cast<int>(i)).value = values[i];
    request->Set();
  }

  // Sends one action number through the action table. The tests use 3 to save, 1 to reset and 7 to
  // drop the WAN link, as their effects show.
  void Action(int action) { SetOne(ActionTable, {std::to_string(action)}); }

  // Returns 0 when the step completes, otherwise the KvError code; any other exception passes
  // through.
  int ErrorOf(const std::function<void()>& step) {
    try {
      step();
    } catch (const KvError& error) {
      return error.Code();
    }
    return 0;
  }

  // Advances virtual time by pumping the loop until ms ticks have passed, so timers and delayed
  // datagrams due in that span fire.
  void Wait(std::uint32_t ms) {
    const auto start = loop.TickCount();
    while (platform::TicksSince(start, loop.TickCount()) < ms) loop.ProcessMessages();
  }

  platform::VirtualEventLoop loop;
  platform::MemoryNetwork network;
  std::unique_ptr<ModemSim> modem;
  TComponent root;
};

}  // namespace

TEST_F(SimTest, DiscoveryAnswersWithTheIdentity) {
  ModemSimOptions options;
  options.identity.mac = "001122334455";
  Start(options);
  auto request = Request(DiscoveryTable);
  // The all-F MAC addresses any device.
  request->SetTargetMAC("FFFFFFFFFFFF");
  request->SetLoginPassword("not the password");  // discovery answers anyone
  ASSERT_TRUE(request->Discover(true));
  // Discovery results come back as members of the first variable: model, MAC, then address and
  // netmask.
  const auto& members = *request->Variables().At(0).members;
  EXPECT_EQ(members.At(0).value, "DSL-X530N");
  EXPECT_EQ(members.At(1).value, "001122334455");
  EXPECT_EQ(members.At(2).value, "192.168.1.1");
  EXPECT_EQ(members.At(3).value, "255.255.255.0");
  EXPECT_FALSE(request->Discover(false));
}

TEST_F(SimTest, FactoryValuesAndModules) {
  Start();
  // The factory DSL settings are PVC 8/35, PPPoE, LLC and 1492; later tests rely on this PVC.
  auto dsl = Request(DSLConnectionTable);
  dsl->Get();
  EXPECT_EQ(dsl->Variables().At(0).value, "8");
  EXPECT_EQ(dsl->Variables().At(1).value, "35");
  EXPECT_EQ(dsl->Variables().At(2).value, "PPPoE");
  EXPECT_EQ(dsl->Variables().At(3).value, "LLC");
  EXPECT_EQ(dsl->Variables().At(4).value, "1492");
  auto wireless = Request(WirelessSecurityTable);
  wireless->Get();
  EXPECT_EQ(wireless->Variables().At(2).value, "None");
  EXPECT_EQ(ErrorOf([&] { Request(VOIPTable)->Get(); }), -1012);  // no VOIP module
}

TEST_F(SimTest, PasswordChecksAndTheReadableWebPassword) {
  struct Case {
    bool readable;
    const char* password;
    std::span<const _MCFPVarDef> table;
    int code;
  };
  // Here the simulator password is admin1. When readable is set, the login table is answered even
  // for a wrong password. When it is not set, that table is refused with -1012 for the right
  // password and -1011 for a wrong one. The ADSL status table needs the right password in both
  // shown cases.
  const Case cases[] = {
      {true, "tovek", LoginTable, 0},
      {true, "wrong", LoginTable, 0},  // the password is handed to anyone asking for it alone
      {true, "wrong", ADSLStatusTable, -1011},
      {false, "tovek", LoginTable, -1012},
      {false, "wrong", LoginTable, -1011},
      {false, "tovek", ADSLStatusTable, 0},
  };
  for (const auto& [readable, password, table, code] : cases) {
    SCOPED_TRACE(std::string(password) + (readable ? " readable" : " unreadable"));
    ModemSimOptions options;
    options.identity.password = "admin1";
    options.webPasswordReadable = readable;
    Start(options);
    auto request = Request(table);
    // A case naming tovek logs in with the configured password admin1; any other password is sent
    // unchanged.
    request->SetLoginPassword(std::string(password) == "tovek" ? "admin1" : password);
    EXPECT_EQ(ErrorOf([&] { request->Get(); }), code);
    // The value is checked only after a successful read of the login table, and it must be the
    // configured password.
    if (code == 0 && table.data() == LoginTable.data()) {
      EXPECT_EQ(request->Variables().At(0).value, "admin1");
    }
  }
}

TEST_F(SimTest, SetIsAllOrNothingAndAuthenticated) {
  Start();
  auto request = Request(DSLConnectionTable);
  request->Get();
  // The PVC is changed to 0/38 locally; the set with the wrong password must leave the stored 8 in
  // place.
  request->Variables().At(0).value = "0";
  request->Variables().At(1).value = "38";
  request->SetLoginPassword("wrong");
  EXPECT_EQ(ErrorOf([&] { request->Set(); }), -1011);
  EXPECT_EQ(GetOne(DSLConnectionTable), "8");
  // A read-only variable in a set: nothing changes.
  auto mixed = Request(DSLConnectionTable);
  mixed->Variables().Append(ADSLStatusTable);
  mixed->Get();
  mixed->Variables().At(0).value = "1";
  // Raising its local access puts a read-only variable into the set. The simulator refuses the
  // whole set with -1012, so the edit at index 0 is not stored either.
  mixed->Variables().At(5).access = MCFPAccess::readwrite;
  EXPECT_EQ(ErrorOf([&] { mixed->Set(); }), -1012);
  EXPECT_EQ(GetOne(DSLConnectionTable), "8");
  // The same edited list, now sent with the right password, is stored.
  request->SetLoginPassword("tovek");
  request->Set();
  EXPECT_EQ(GetOne(DSLConnectionTable), "0");
}

TEST_F(SimTest, DslLineComesUpOnlyOnTheLinesPvcAfterThePolls) {
  ModemSimOptions options;
  // The simulated line is on PVC 0/38 and needs three status polls after a restart before it
  // reports up.
  options.line = {0, 38};
  options.dslPolls = 3;
  options.resetTimeMs = 2000;
  Start(options);
  EXPECT_EQ(GetOne(ADSLStatusTable), "0");  // factory 8/35 is not this line
  // Sets the matching PVC, saves it with action 3 and restarts with action 1; the final check
  // shows the saved PVC survived the reset.
  SetOne(DSLConnectionTable, {"0", "38", "PPPoE", "LLC", "1492"});
  Action(3);
  Action(1);
  // Silent while it restarts.
  EXPECT_EQ(ErrorOf([&] { GetOne(ADSLStatusTable); }), -1014);
  Wait(1000);
  EXPECT_EQ(GetOne(ADSLStatusTable), "0");  // first poll after the restart
  EXPECT_EQ(GetOne(ADSLStatusTable), "0");
  // The third poll reports the line up, matching dslPolls = 3.
  EXPECT_EQ(GetOne(ADSLStatusTable), "1");
  EXPECT_EQ(GetOne(DSLConnectionTable), "0");
}

TEST_F(SimTest, ResetLosesUnsavedChanges) {
  ModemSimOptions options;
  // The reset takes 500 ms, which the 600 ms wait below outlasts.
  options.resetTimeMs = 500;
  Start(options);
  SetOne(WirelessSecurityTable, {"saved", "6", "None", "", ""});
  // Action 3 saves "saved"; the later "unsaved" value lives only until the reset that action 1
  // starts.
  Action(3);
  SetOne(WirelessSecurityTable, {"unsaved", "6", "None", "", ""});
  EXPECT_EQ(GetOne(WirelessSecurityTable), "unsaved");
  Action(1);
  // Resetting is already true right after the action, before any time passes.
  EXPECT_TRUE(modem->Resetting());
  Wait(600);
  EXPECT_EQ(GetOne(WirelessSecurityTable), "saved");
}

TEST_F(SimTest, WanLinkNeedsTheIspAccount) {
  struct Case {
    const char* name;
    SimIspAccount account;
    std::vector<std::string> dsl;
    std::span<const _MCFPVarDef> table;
    std::vector<std::string> values;
    const char* link;
  };
  // The cases show the default account accepts user@isp with secret over PPPoE. The PPPoA account
  // wants VC Mux encapsulation, and the protocol-5 account wants the static address set that
  // includes gateway 10.0.0.1.
  SimIspAccount pppoe;
  SimIspAccount pppoa;
  pppoa.protocol = 4;
  pppoa.encapsulation = 2;
  SimIspAccount fixed;
  fixed.protocol = 5;
  // Each failing case differs from a passing one in a single point: password, table,
  // encapsulation, gateway or protocol.
  const Case cases[] = {
      {"PPPoE",
       pppoe,
       {"8", "35", "PPPoE", "LLC", "1492"},
       PPPoEUserTable,
       {"user@isp", "secret"},
       "1"},
      {"PPPoE wrong password",
       pppoe,
       {"8", "35", "PPPoE", "LLC", "1492"},
       PPPoEUserTable,
       {"user@isp", "guess"},
       "0"},
      {"PPPoE credentials in the PPPoA table",
       pppoe,
       {"8", "35", "PPPoE", "LLC", "1492"},
       PPPoAUserTable,
       {"user@isp", "secret"},
       "0"},
      {"PPPoA",
       pppoa,
       {"8", "35", "PPPoA", "VC Mux", "1492"},
       PPPoAUserTable,
       {"user@isp", "secret"},
       "1"},
      {"PPPoA wrong encapsulation",
       pppoa,
       {"8", "35", "PPPoA", "LLC", "1492"},
       PPPoAUserTable,
       {"user@isp", "secret"},
       "0"},
      {"static",
       fixed,
       {"8", "35", "Static IP", "LLC", "1492"},
       StaticIPTable,
       {"10.0.0.2", "255.255.255.0", "10.0.0.1", "10.0.0.1"},
       "1"},
      {"static wrong gateway",
       fixed,
       {"8", "35", "Static IP", "LLC", "1492"},
       StaticIPTable,
       {"10.0.0.2", "255.255.255.0", "10.0.0.254", "10.0.0.1"},
       "0"},
      {"wrong protocol",
       pppoe,
       {"8", "35", "Dynamic IP", "LLC", "1492"},
       PPPoEUserTable,
       {"user@isp", "secret"},
       "0"},
  };
  for (const auto& [name, account, dsl, table, values, link] : cases) {
    SCOPED_TRACE(name);
    ModemSimOptions options;
    options.isp = account;
    // With wanPolls = 2, the first protocol status poll reads 0 and the second gives the result.
    options.wanPolls = 2;
    Start(options);
    SetOne(DSLConnectionTable, dsl);
    SetOne(table, values);
    // The DSL line must read up on its first poll, so only the WAN link is under test.
    EXPECT_EQ(GetOne(ADSLStatusTable), "1");
    EXPECT_EQ(GetOne(ProtocolStatusTable), "0");  // first poll
    EXPECT_EQ(GetOne(ProtocolStatusTable), link);
  }
}

TEST_F(SimTest, DroppingPppRestartsTheLink) {
  ModemSimOptions options;
  options.wanPolls = 2;
  options.isp.protocol = 2;  // dynamic IP: protocol and encapsulation suffice
  Start(options);
  SetOne(DSLConnectionTable, {"8", "35", "Dynamic IP", "LLC", "1492"});
  EXPECT_EQ(GetOne(ADSLStatusTable), "1");
  EXPECT_EQ(GetOne(ProtocolStatusTable), "0");
  EXPECT_EQ(GetOne(ProtocolStatusTable), "1");
  // Action 7 drops the link: the next poll reads 0, and the one after reads 1 again because
  // wanPolls is 2.
  Action(7);
  EXPECT_EQ(GetOne(ProtocolStatusTable), "0");
  EXPECT_EQ(GetOne(ProtocolStatusTable), "1");
}

TEST_F(SimTest, StateFileKeepsTheSavedConfiguration) {
  // The process id keeps the file name apart from other test processes, and any leftover file is
  // removed first.
  const auto file = std::filesystem::temp_directory_path() /
                    ("modemsim-state-" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(file);
  ModemSimOptions options;
  options.stateFile = file.string();
  Start(options);
  // A newline, blanks and a backslash in the name check that saved values are written and read
  // back exactly.
  SetOne(WirelessSecurityTable, {"line1\nline2 \\ end", "11", "WPA2-PSK(ASCII)", "", "key"});
  Action(3);
  // A new simulator started with the same file must load the values saved by action 3.
  modem.reset();
  Start(options);
  auto request = Request(WirelessSecurityTable);
  request->Get();
  EXPECT_EQ(request->Variables().At(0).value, "line1\nline2 \\ end");
  EXPECT_EQ(request->Variables().At(1).value, "11");
  EXPECT_EQ(request->Variables().At(2).value, "WPA2-PSK(ASCII)");
  EXPECT_EQ(request->Variables().At(4).value, "key");
  std::filesystem::remove(file);
}

// A hand-edited state file: only a line whose id is decimal digits alone, naming a writable
// variable, changes it.
TEST(ModemStateFile, OnlyLinesNamingAWritableVariableLoad) {
  // Each case loads one line into a fresh state and reads the value at that id. An empty expected
  // value means the line was ignored and the variable kept its initial empty text.
  struct Case {
    const char* line;
    std::uint8_t id;
    const char* value;  // after loading the line
  } const cases[] = {
      {"235=key", 235, "key"},      // the largest id of a writable variable
      {"0235=key", 235, "key"},     // leading zeros
      {"491=key", 235, ""},         // 256 + 235: beyond the id range
      {"4294967531=key", 235, ""},  // 2^32 + 235
      {"235x=key", 235, ""},        // more than digits
      {"+235=key", 235, ""},        // a sign
      {" 235=key", 235, ""},        // a blank
      {"=key", 235, ""},            // no id
      {"5=1", 5, "0"},              // the action is never saved
      {"1=Other", 1, "DSL-X530N"},  // read-only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ModemState state(ModemIdentity{}, SimLine{}, SimIspAccount{}, 1, 1);
    state.LoadSaved(std::string(c.line) + "\n");
    EXPECT_EQ(state.Values()[c.id], c.value);
  }
}

TEST_F(SimTest, LogHasOneJsonLinePerRequest) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("modemsim-log-" + std::to_string(::getpid()) + ".jsonl");
  std::filesystem::remove(file);
  ModemSimOptions options;
  options.logFile = file.string();
  Start(options);
  // The set becomes the first logged line and the wrong-MAC get the second.
  SetOne(WirelessRadioTable, {"Disabled"});
  auto wrong = Request(LoginTable);
  // The simulator logs this request as addressed to another device and does not answer it, so the
  // client ends with -1014.
  wrong->SetTargetMAC("0050BA0000FF");
  EXPECT_EQ(ErrorOf([&] { wrong->Get(); }), -1014);
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  // The whole first line is fixed: key order, the id 101 written by the set, and the outcome text.
  EXPECT_EQ(lines[0],
            "{\"command\":3,\"sequence\":0,\"target_mac\":\"0050BA000001\",\"digest_valid\":true,"
            "\"variables\":[{\"id\":101,\"value\":\"0\"}],\"outcome\":\"status 0\"}");
  EXPECT_NE(lines[1].find("\"target_mac\":\"0050BA0000FF\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"outcome\":\"ignored: addressed to another device\""),
            std::string::npos);
  // Ignored requests are counted as well.
  EXPECT_EQ(modem->Requests().size(), 2u);
  in.close();
  modem.reset();  // closes the log: Windows deletes no open file
  std::filesystem::remove(file);
}

// A get repeating one id: the reply fills the send buffer at most; one more copy is refused
// whole instead of going out with a wrapped length field.
TEST_F(SimTest, GetReplyNeverOutgrowsTheSendBuffer) {
  Start();
  // Datagrams are injected directly from a loopback port, bypassing KvMCFPRequest, so the test
  // builds the request bytes itself.
  const platform::DatagramAddress client{platform::kLoopbackHost, 50000};
  const auto reply = [&](std::size_t copies) {
    // Room for the header comes first, followed by one copy of the same three-byte entry per
    // requested copy.
    std::vector<std::uint8_t> request(mcfp::kHeaderSize);
    for (std::size_t i = 0; i < copies; ++i) request.insert(request.end(), {1, 0, 3});
    mcfp::WriteRequestHeader(request, mcfp::kGet, 7, {0x00, 0x50, 0xBA, 0x00, 0x00, 0x01},
                             request.size() - mcfp::kHeaderSize);
    // The digest is computed with the default password over the built datagram and written at its
    // offset, so the simulator accepts the request.
    const auto digest = mcfp::ComputeDigest(request, "tovek");
    std::copy(digest.begin(), digest.end(), request.begin() + mcfp::kDigestOffset);
    // Clearing the sent list leaves only this round's datagrams, of which exactly one must come
    // from the simulator.
    network.ClearSent();
    network.Inject(client, kModem, request);
    Wait(10);
    std::vector<std::vector<std::uint8_t>> replies;
    for (const platform::MemoryDatagram& sent : network.Sent()) {
      if (sent.from == kModem) replies.push_back(sent.bytes);
    }
    EXPECT_EQ(replies.size(), 1u);
    return replies.empty() ? std::vector<std::uint8_t>() : replies.front();
  };
  // This is the payload one copy adds to a reply. fitting is how many copies fit after the header:
  // for example, 100 free bytes at 7 per copy give 14, and 15 would be refused.
  const std::size_t one = reply(1).size() - mcfp::kHeaderSize;
  const std::size_t fitting = (mcfp::kSendBufferSize - mcfp::kHeaderSize) / one;
  struct Case {
    std::size_t copies;
    std::uint8_t status;
    std::size_t size;
  } const cases[] = {
      {fitting, 0, mcfp::kHeaderSize + fitting * one},
      {fitting + 1, 2, mcfp::kHeaderSize},
      {2000, 2, mcfp::kHeaderSize},
  };
  // The largest fitting count gets status 0 and a full reply. One more copy, or 2000, gets status
  // 2 and a bare header. Each reply's length field must equal its real size.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copies);
    const std::vector<std::uint8_t> bytes = reply(c.copies);
    const auto header = mcfp::ReadHeader(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->status, c.status);
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_EQ(header->totalLength, bytes.size());
  }
}

TEST_F(SimTest, InjectedFaultsReachTheClient) {
  struct Case {
    const char* name;
    SimFaults faults;
    int code;
  };
  // The delays of 900 and 1100 ms sit either side of the one-second request time-out.
  const Case cases[] = {
      {"wrong MAC", {.wrongMac = true}, -1014},
      {"wrong sequence", {.wrongSequence = true}, -1014},
      {"wrong length", {.wrongLength = true}, -1014},
      {"truncated TLV", {.truncatedTlv = true}, -1013},
      {"error status", {.errorStatus = 2}, -1012},
      {"unknown status", {.errorStatus = 9}, -1015},
      {"all dropped", {.dropRate = 1}, -1014},
      {"duplicated", {.duplicateRate = 1}, 0},
      {"delayed within the time-out", {.delayMs = 900}, 0},
      {"delayed past the time-out", {.delayMs = 1100}, -1014},
  };
  for (const auto& [name, faults, code] : cases) {
    SCOPED_TRACE(name);
    // Each case gets a fresh simulator, and its faults are set after it starts.
    Start();
    modem->SetFaults(faults);
    auto request = Request(DSLConnectionTable);
    EXPECT_EQ(ErrorOf([&] { request->Get(); }), code);
    Wait(2000);  // late and duplicate replies find nothing outstanding
    // Once the late and duplicate replies have arrived, no request may stay outstanding.
    EXPECT_EQ(SharedClient()->OutstandingCount(), 0u);
  }
}
