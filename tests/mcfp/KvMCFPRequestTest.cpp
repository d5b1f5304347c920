/*
 * Exercises KvMCFPRequest transactions against scripted devices on an in-memory network driven by
 * a virtual event loop, so every wait advances virtual time instead of real time. Each test's
 * fixture builds the loop, the network and a root component, creates the shared client under that
 * root and sets the default device that new requests copy. ScriptedDevice sockets parse each
 * datagram's header and answer through a callback. After schedules code that runs inside a
 * request's blocking wait, which is how the tests reach the busy, destroyed-client and
 * destroyed-request paths. The last tests cover reference substitution and expression evaluation
 * over variable lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "MCFPTestNetwork.h"
#include "common/KvError.h"
#include "mcfp/KvMCFPRequest.h"
#include "mcfp/MCFPTables.h"
#include "ui/TLabel.h"
#include "ui/TProgressBar.h"

using namespace mcfptest;

namespace {

using T = MCFPValueType;

// A device on the in-memory network that answers every request through `respond`.
class ScriptedDevice {
 public:
  using Respond = std::function<std::optional<std::vector<std::uint8_t>>(
      const mcfp::Header& header, std::span<const std::uint8_t> payload)>;

  // Opens a socket at `at` on the network; the readable callback reads one datagram per call and
  // hands its parsed header and the bytes after the header to `respond`.
  ScriptedDevice(platform::MemoryNetwork& network, platform::DatagramAddress at, Respond respond)
      : socket_(network.Open(at)), respond_(std::move(respond)) {
    socket_->SetOnReadable([this] {
      // Sized to the protocol's receive buffer, then trimmed to the received length so the payload
      // span ends where the datagram ends.
      std::vector<std::uint8_t> buffer(mcfp::kReceiveBufferSize);
      platform::DatagramAddress from;
      const auto size = socket_->ReceiveFrom(buffer, from);
      if (!size) return;
      buffer.resize(*size);
      // Counted before the header is parsed, so a datagram too short or malformed to parse still
      // counts as a request.
      ++requests;
      const auto header = mcfp::ReadHeader(buffer);
      if (!header) return;
      // A nullopt response sends nothing, which is how a test makes a device silent; otherwise the
      // reply goes back to the sender's address.
      if (auto reply = respond_(*header, std::span(buffer).subspan(mcfp::kHeaderSize)))
        socket_->SendTo(from, *reply);
    });
  }
  // Number of datagrams received, read by tests to check how many sends reached the device.
  int requests = 0;

 private:
  std::unique_ptr<platform::DatagramSocket> socket_;
  Respond respond_;
};

// Records every position a progress bar takes.
struct BarRecorder : TComponentObserver {
  // Registers itself as the bar's observer and detaches in its destructor, so it must be declared
  // after the bar it watches and therefore destroyed first.
  explicit BarRecorder(TProgressBar& bar) : bar(bar) { bar.SetObserver(this); }
  ~BarRecorder() override { bar.SetObserver(nullptr); }
  void PropertyChanged(TComponent& component, TProperty property) override {
    // Only progress changes of the watched bar are recorded, in the order they happen.
    if (&component == &bar && property == TProperty::Progress) positions.push_back(bar.Position());
  }
  void ComponentDestroying(TComponent&) override {}
  TProgressBar& bar;
  std::vector<int> positions;
};

class RequestTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the loop exists before the network that uses it.
  // The tick assertions take 1000 as the loop's starting tick.
  RequestTest() : loop(1000), network(loop), root(nullptr) {
    // Replaces any earlier shared client; a request constructed later copies the default device
    // set on the next line.
    CreateSharedClient(&root, loop, network);
    DefaultMCFPDevice() = {kMacText, "tovek"};
  }

  // Runs `action` once after `ms` of virtual time, from inside whatever wait is running then.
  void After(std::uint32_t ms, std::function<void()> action) {
    // The id is shared so the callback can stop the same timer whose id StartTimer returns only
    // after the lambda is built. Stopping it before the action keeps it from firing again while
    // the action runs.
    auto id = std::make_shared<platform::TimerId>();
    *id = loop.StartTimer(ms, [this, id, action] {
      loop.StopTimer(*id);
      action();
    });
  }

  // Builds a responder that always replies with the given payload, status and MAC, copying the
  // command and sequence from each request header.
  static ScriptedDevice::Respond Answering(std::vector<std::uint8_t> payload,
                                           std::uint8_t status = 0, mcfp::MacBytes mac = kMac) {
    return [=](const mcfp::Header& header, std::span<const std::uint8_t>) {
      return Reply(header.command, header.sequence, mac, status, payload);
    };
  }

  platform::VirtualEventLoop loop;
  platform::MemoryNetwork network;
  TComponent root;
};

// TLV payload for the four discovery members, ids 1 to 4: model, MAC, an address and a netmask.
std::vector<std::uint8_t> DiscoveryMembersOf(const std::string& model, const std::string& mac) {
  return Tlvs({{1, T::displaystr, model},
               {2, T::macaddress, mac},
               {3, T::ipaddress, "192.168.1.1"},
               {4, T::ipaddress, "255.255.255.0"}});
}

}  // namespace

// A new request takes the default time-out, the default device's MAC and password, and an "Ok!"
// result. RefreshDevice copies the device again after it changes.
TEST_F(RequestTest, ConstructionCopiesTheDefaultDevice) {
  KvMCFPRequest request;
  EXPECT_EQ(request.TimeOut(), 100);
  EXPECT_EQ(request.TargetMAC(), kMacText);
  EXPECT_EQ(request.LoginPassword(), "tovek");
  EXPECT_EQ(request.ResultMessage(), "Ok!");
  DefaultMCFPDevice() = {"FFFFFFFFFFFF", "other"};
  request.RefreshDevice();
  EXPECT_EQ(request.TargetMAC(), "FFFFFFFFFFFF");
  EXPECT_EQ(request.LoginPassword(), "other");
}

// Creating the client again deletes the one the fixture made, so the root keeps a single child,
// and empties the default device.
TEST_F(RequestTest, CreatingTheSharedClientClearsTheDefaultDevice) {
  CreateSharedClient(&root, loop, network);
  EXPECT_EQ(DefaultMCFPDevice().targetMac, "");
  EXPECT_EQ(DefaultMCFPDevice().loginPassword, "");
  EXPECT_EQ(root.ComponentCount(), 1);  // the previous client is gone
}

// No device listens, so the get waits its full time-out. The bar starts at 65 and moves one
// position at a time by 5 in total, ending at 70. The label shows the final percent.
TEST_F(RequestTest, GetAgainstASilentModemTimesOutAndMovesTheBar) {
  TProgressBar bar(nullptr);
  TLabel label(nullptr);
  BarRecorder recorder(bar);
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(ADSLStatusTable));
  request.SetTimeOut(300);
  try {
    request.Get(&bar, 65, 5, &label);
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1014);
    EXPECT_STREQ(error.Message(), "Connection timeout!");
  }
  // A time-out of 300 gives a wait of 3020 ms after the starting tick of 1000.
  EXPECT_EQ(loop.TickCount(), 1000u + 3020u);  // a little more than 3 seconds
  EXPECT_EQ(recorder.positions, (std::vector<int>{65, 66, 67, 68, 69, 70}));
  EXPECT_EQ(label.Caption(), "(70%)");
  EXPECT_EQ(request.ResultCode(), -1014);
  EXPECT_FALSE(request.Busy());
}

// The device answers ADSL Link Status (id 17) with 1. With maximum 200 and position 37, 37 * 100 /
// 200 = 18.5 truncates to 18, so the label reads (18%). A step of 0 leaves the bar at 37.
TEST_F(RequestTest, PercentLabelUsesIntegerDivisionOverTheBarMaximum) {
  ScriptedDevice device(network, kDevice, Answering(Tlvs({{17, T::uint8, "1"}})));
  TProgressBar bar(nullptr);
  bar.SetMax(200);
  TLabel label(nullptr);
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(ADSLStatusTable));
  request.Get(&bar, 37, 0, &label);
  EXPECT_EQ(label.Caption(), "(18%)");
  EXPECT_EQ(request.Variables().At(0).value, "1");
}

// With time-out 0 the wait still advances the bar by its whole step: it starts at 10 and ends at
// 10 + 20 = 30.
TEST_F(RequestTest, ZeroTimeOutCountsAsOneUnitInTheProgress) {
  TProgressBar bar(nullptr);
  BarRecorder recorder(bar);
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(ADSLStatusTable));
  request.SetTimeOut(0);
  EXPECT_THROW(request.Get(&bar, 10, 20, nullptr), KvError);
  ASSERT_FALSE(recorder.positions.empty());
  EXPECT_EQ(recorder.positions.front(), 10);
  EXPECT_EQ(bar.Position(), 30);
}

// The device replies with status 1, which the request raises as -1011. The empty reply does not
// overwrite the values, and the result command and MAC come from the reply.
TEST_F(RequestTest, SetRaisesTheOutcomeAndKeepsTheValuesAsSent) {
  ScriptedDevice device(network, kDevice, Answering({}, 1));
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(WirelessRadioTable));
  request.Variables().At(0).value = "Enabled";
  try {
    request.Set();
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1011);
    EXPECT_STREQ(error.Message(), "Password Error!");
  }
  EXPECT_EQ(request.Variables().At(0).value, "Enabled");
  EXPECT_EQ(request.ResultCommand(), 3);
  EXPECT_EQ(request.ResultMAC(), kMacText);
  EXPECT_EQ(loop.TickCount(), 1000u);  // the answer ended the wait at once
}

// Three devices listen: two answer status 0 with their own MAC and members, and one answers status
// 1 and is not counted. Discover(true) sends, collects for the whole time-out and loads the first
// answer. Each Discover(false) loads the next and returns false once none are left. Reply order is
// not fixed, so the models are compared as a set.
TEST_F(RequestTest, DiscoveryHandsOutEveryAnsweringDeviceThenEndsWithTimeout) {
  mcfp::MacBytes secondMac = kMac;
  secondMac[5] = 2;
  ScriptedDevice first(network, kDevice, Answering(DiscoveryMembersOf("DSL-X530N", kMacText)));
  ScriptedDevice second(network, {0x0A000003, mcfp::kPort},
                        Answering(DiscoveryMembersOf("DSL-Y", "0050BA000002"), 0, secondMac));
  ScriptedDevice refusing(network, {0x0A000004, mcfp::kPort}, Answering({}, 1));
  KvMCFPRequest request;
  request.SetTargetMAC("FFFFFFFFFFFF");
  request.Variables().Assign(KvMCFPVarList(DiscoveryTable));
  request.SetTimeOut(200);
  TProgressBar bar(nullptr);

  EXPECT_TRUE(request.Discover(true, &bar, 5, 20));
  EXPECT_EQ(loop.TickCount(), 1000u + 2020u);  // a discovery always waits its whole time-out
  // Start position 5 plus step 20.
  EXPECT_EQ(bar.Position(), 25);
  // A discovery ends with the timeout code even though devices answered.
  EXPECT_EQ(request.ResultCode(), -1014);
  EXPECT_EQ(request.DiscoveredCount(), 2u);
  const std::string firstModel = request.Variables().At(0).members->At(0).value;
  EXPECT_TRUE(request.Discover(false));
  const std::string secondModel = request.Variables().At(0).members->At(0).value;
  EXPECT_EQ((std::set<std::string>{firstModel, secondModel}),
            (std::set<std::string>{"DSL-X530N", "DSL-Y"}));
  EXPECT_FALSE(request.Discover(false));
}

// Discover(false) with nothing collected returns false. A broadcast with no listener also returns
// false and leaves the timeout code.
TEST_F(RequestTest, DiscoveryThatNobodyAnswers) {
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(DiscoveryTable));
  EXPECT_FALSE(request.Discover(false));  // before any discovery
  request.SetTargetMAC("FFFFFFFFFFFF");
  EXPECT_FALSE(request.Discover(true));
  EXPECT_EQ(request.ResultCode(), -1014);
}

// The scheduled get runs 100 ms into the first get's wait and is refused with -1012 because the
// first is busy. The device therefore sees only the first request.
TEST_F(RequestTest, SecondTransactionOnABusyRequestIsRefused) {
  ScriptedDevice device(network, kDevice, [](const mcfp::Header&, std::span<const std::uint8_t>) {
    return std::nullopt;  // silent: the first get waits its whole time-out
  });
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(ADSLStatusTable));
  std::optional<int> refused;
  After(100, [&] {
    try {
      request.Get();
    } catch (const KvError& error) {
      refused = error.Code();
    }
  });
  // The outer get fails too, because the device never answers.
  EXPECT_THROW(request.Get(), KvError);
  EXPECT_EQ(refused, -1012);
  EXPECT_EQ(device.requests, 1);
}

// A six-digit MAC text makes the send fail with -1010. The busy flag is cleared on that path, so
// the same request can send again once the MAC is corrected.
TEST_F(RequestTest, FailedSendLeavesTheRequestUsable) {
  ScriptedDevice device(network, kDevice, Answering(Tlvs({{17, T::uint8, "1"}})));
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(ADSLStatusTable));
  request.SetTargetMAC("0050BA");
  try {
    request.Get();
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1010);
  }
  EXPECT_FALSE(request.Busy());
  request.SetTargetMAC(kMacText);
  EXPECT_NO_THROW(request.Get());
}

// Deleting the shared client before the transaction makes it fail with -1009.
TEST_F(RequestTest, WithoutASharedClientTheTransactionFails) {
  delete SharedClient();
  KvMCFPRequest request;
  try {
    request.Get();
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1009);
  }
}

// The client is deleted from inside the wait. The test expects the get to fail with -1009, the
// shared client pointer to become null and at least 6100 ms to pass after the starting tick.
TEST_F(RequestTest, ClientDestroyedDuringTheWaitEndsIt) {
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(ADSLStatusTable));
  request.SetTimeOut(1000);
  After(100, [] { delete SharedClient(); });  // waits 6000 ms for our get, then drops it
  try {
    request.Get();
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1009);
  }
  EXPECT_EQ(SharedClient(), nullptr);
  EXPECT_GE(loop.TickCount(), 1000u + 100u + 6000u);
}

// The owner deletes the request 100 ms into its own Get. The test expects Get to still end with a
// KvError and the client to hold no outstanding entry for it.
TEST_F(RequestTest, RequestDestroyedDuringItsWaitDoesNotTouchItself) {
  auto request = std::make_unique<KvMCFPRequest>();
  request->Variables().Assign(KvMCFPVarList(ADSLStatusTable));
  KvMCFPRequest* raw = request.get();
  After(100, [&] { request.reset(); });
  EXPECT_THROW(raw->Get(), KvError);
  EXPECT_EQ(SharedClient()->OutstandingCount(), 0u);  // its entry was cancelled
}

namespace {

// Covers each value type that substitution treats differently: an option-backed integer, a group
// with members, text, a boolean and time ticks.
constexpr _MCFPVarDef kExpressionTable[] = {
    {52, "Connection Type", T::uint8, MCFPAccess::readwrite, &DSLProtocolOptions, nullptr},
    {0, "Discovery", T::group, MCFPAccess::readonly, nullptr, &DiscoveryMembers},
    {99, "SSID", T::displaystr, MCFPAccess::readwrite, nullptr, nullptr},
    {7, "Flag", T::bool8, MCFPAccess::readwrite, nullptr, nullptr},
    {8, "Uptime", T::timeticks, MCFPAccess::readonly, nullptr, nullptr},
};

}  // namespace

// A reference is the marker, a variable index and an optional .member index. Option-backed values
// turn from label to value (PPPoE to 3), booleans become 1, and time ticks become hundredths (1
// day 1:00:00.05 = 8640000 + 360000 + 5 = 9000005). Text is accepted only with quoting and is then
// wrapped in double quotes.
TEST_F(RequestTest, SubstituteReplacesReferencesByType) {
  KvMCFPRequest request;
  KvMCFPVarList& vars = request.Variables();
  vars.Assign(KvMCFPVarList(std::span<const _MCFPVarDef>(kExpressionTable)));
  vars.At(0).value = "PPPoE";
  vars.At(1).members->At(2).value = "192.168.1.1";
  vars.At(1).members->At(0).value = "DSL-X530N";
  vars.At(2).value = "home $0 net";
  vars.At(3).value = "true";
  vars.At(4).value = "1 day 1:00:00.05";
  struct Case {
    const char* expression;
    bool quote;
    const char* result;
  };
  const Case cases[] = {
      {"$0=3", false, "3=3"},  // option label turned into its value
      {"$1.2=x", true, "\"192.168.1.1\"=x"},
      {"$1.0", true, "\"DSL-X530N\""},
      {"$3", false, "1"},
      {"$4", false, "9000005"},
      {"$2", true, "\"home $0 net\""},  // a value holding the marker is not substituted again
      {"$0$3", false, "31"},
      {"no marker", false, "no marker"},
  };
  for (const auto& [expression, quote, result] : cases) {
    EXPECT_EQ(request.Substitute(expression, quote, "$"), result) << expression;
  }
  EXPECT_EQ(request.Substitute("x$0", false, ""), "x$0");  // an empty marker matches nothing
  // A marker longer than one character is matched whole.
  EXPECT_EQ(request.Substitute("%%0", false, "%%"), "3");
}

// -1016 marks a reference to something that is not there. -1017 marks a text-typed value, groups
// included, substituted without quoting.
TEST_F(RequestTest, SubstituteReportsBadReferences) {
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(std::span<const _MCFPVarDef>(kExpressionTable)));
  const std::pair<const char*, int> cases[] = {
      {"$0.1", -1016},  // members of a variable without members
      {"$5", -1016},    // past the list
      {"$99999999999999", -1016},
      {"$1.4", -1016},  // past the members
      {"$2", -1017},    // text without quoting
      {"$1", -1017},    // a group is text-typed
  };
  for (const auto& [expression, code] : cases) {
    try {
      request.Substitute(expression, false, "$");
      ADD_FAILURE() << expression << ": no error";
    } catch (const KvError& error) {
      EXPECT_EQ(error.Code(), code) << expression;
    }
  }
}

// An empty expression and an unset check expression both count as true. PPPoA maps to 4, so $0=4
// holds, and | is true when either side is. The check expression $0=3 then fails.
TEST_F(RequestTest, EvaluateAndCheckResponse) {
  KvMCFPRequest request;
  EXPECT_TRUE(request.Evaluate(""));
  EXPECT_TRUE(request.CheckResponse());
  request.Variables().Assign(KvMCFPVarList(std::span<const _MCFPVarDef>(kExpressionTable)));
  request.Variables().At(0).value = "PPPoA";
  request.Variables().At(2).value = "home";
  EXPECT_TRUE(request.Evaluate("$0=4"));
  EXPECT_TRUE(request.Evaluate("$2=\"home\"|$0=3"));
  request.SetCheckExpression("$0=3");
  EXPECT_FALSE(request.CheckResponse());
}
