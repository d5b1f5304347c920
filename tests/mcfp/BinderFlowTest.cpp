/*
 * Runs the edit binder's read and write flows against fake devices on an in-memory datagram
 * network, through a shared MCFP client that the fixture creates. CountingBinder records the order
 * of the binder's before, show, collect and after hooks while still running the base show and
 * collect. Each test therefore checks both the hook sequence and what reached the controls or the
 * device. The fixture resets the shared option lists before and after each test and sets the
 * default device. DSLBinder binds five controls to the five DSL connection variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MCFPTestNetwork.h"
#include "common/KvError.h"
#include "mcfp/KvMCFPRequest2Edits.h"
#include "mcfp/MCFPTables.h"
#include "ui/TComboBox.h"
#include "ui/TEdit.h"
#include "ui/TForm.h"

using namespace mcfptest;

namespace {

using T = MCFPValueType;

// A device on the in-memory network: answers each request with what `respond` returns and
// keeps the payloads it received.
class FakeModem {
 public:
  using Respond =
      std::function<std::optional<std::vector<std::uint8_t>>(const mcfp::Header& header)>;

  // Each readable event takes one datagram. A failed receive or a datagram without a valid header
  // is dropped silently. Any other datagram has the payload after its header recorded and is
  // answered when respond gives a reply.
  FakeModem(platform::MemoryNetwork& network, platform::DatagramAddress at, Respond respond)
      : socket_(network.Open(at)), respond_(std::move(respond)) {
    socket_->SetOnReadable([this] {
      std::vector<std::uint8_t> buffer(mcfp::kReceiveBufferSize);
      platform::DatagramAddress from;
      const auto size = socket_->ReceiveFrom(buffer, from);
      if (!size) return;
      buffer.resize(*size);
      const auto header = mcfp::ReadHeader(buffer);
      if (!header) return;
      payloads.emplace_back(buffer.begin() + mcfp::kHeaderSize, buffer.end());
      if (auto reply = respond_(*header)) socket_->SendTo(from, *reply);
    });
  }

  std::vector<std::vector<std::uint8_t>> payloads;

 private:
  std::unique_ptr<platform::DatagramSocket> socket_;
  Respond respond_;
};

FakeModem::Respond Answering(std::vector<std::uint8_t> payload, mcfp::MacBytes mac = kMac) {
  // Replies echo the request's command and sequence number, with the given MAC and payload.
  return [=](const mcfp::Header& header) {
    return Reply(header.command, header.sequence, mac, 0, payload);
  };
}

// Counts the steps of the flows around the binder's own show and collect.
class CountingBinder : public KvMCFPRequest2Edits {
 public:
  using KvMCFPRequest2Edits::KvMCFPRequest2Edits;
  std::vector<std::string> steps;

 protected:
  void BeforeRead(int command) override {
    steps.push_back("before read " + std::to_string(command));
  }
  void BeforeWrite() override { steps.push_back("before write"); }
  // These overrides call the base show and collect, so controls and variables change just as they
  // would without counting.
  void ShowValues(int command) override {
    steps.push_back("show");
    KvMCFPRequest2Edits::ShowValues(command);
  }
  void CollectValues() override {
    steps.push_back("collect");
    KvMCFPRequest2Edits::CollectValues();
  }
  void AfterRead(int command) override { steps.push_back("after read " + std::to_string(command)); }
  void AfterWrite() override { steps.push_back("after write"); }
};

class BinderFlowTest : public ::testing::Test {
 protected:
  BinderFlowTest() : loop(1000), network(loop), root(nullptr) {
    ResetSharedOptionLists();
    CreateSharedClient(&root, loop, network);
    DefaultMCFPDevice() = {kMacText, "admin"};
  }
  // The shared option lists outlive the fixture, so they are reset again after each test.
  ~BinderFlowTest() override { ResetSharedOptionLists(); }

  // A DSL binder with all five page controls bound.
  CountingBinder& DSLBinder() {
    binder = std::make_unique<CountingBinder>(&form);
    binder->Variables().Append(DSLConnectionTable);
    binder->BindEdits(0, 0, "%u{n0x255l3}", {&vpi});
    binder->BindEdits(1, 0, "%u{n32x65535l5}", {&vci});
    binder->BindComboBox(2, 0, protocol);
    binder->BindComboBox(3, 0, encapsulation);
    binder->BindEdits(4, 0, "%u{n0x65535l5}", {&mtu});
    return *binder;
  }

  platform::VirtualEventLoop loop;
  platform::MemoryNetwork network;
  TComponent root;
  // The form and controls belong to root's component tree; the references only name them.
  TForm& form = *new TForm(&root);
  TEdit& vpi = *new TEdit(&form);
  TEdit& vci = *new TEdit(&form);
  TEdit& mtu = *new TEdit(&form);
  TComboBox& protocol = *new TComboBox(&form);
  TComboBox& encapsulation = *new TComboBox(&form);
  std::unique_ptr<CountingBinder> binder;
};

TEST_F(BinderFlowTest, ReadGetsTheValuesAndShowsThem) {
  FakeModem modem(network, kDevice,
                  Answering(Tlvs({{50, T::uint32, "8"},
                                  {51, T::uint32, "35"},
                                  {52, T::uint8, "4"},
                                  {53, T::uint8, "2"},
                                  {54, T::uint32, "1492"}})));
  CountingBinder& dsl = DSLBinder();
  dsl.ReadToControls(MCFPCommand::get);
  // The get command appears as 5 in the steps, and show runs once for the one reply.
  EXPECT_EQ(dsl.steps, (std::vector<std::string>{"before read 5", "show", "after read 5"}));
  EXPECT_EQ(vpi.Text(), "8");
  EXPECT_EQ(vci.Text(), "35");
  // Combo values arrive as numbers and are shown as option texts: 4 as PPPoA and 2 as VC Mux.
  EXPECT_EQ(protocol.Text(), "PPPoA");
  EXPECT_EQ(encapsulation.Text(), "VC Mux");
  EXPECT_EQ(mtu.Text(), "1492");
}

TEST_F(BinderFlowTest, FailedGetShowsNothingAndSkipsTheAfterReadStep) {
  CountingBinder& dsl = DSLBinder();
  vpi.SetText("0");
  try {
    dsl.ReadToControls(MCFPCommand::get);
    FAIL() << "read";
  } catch (const KvError& error) {
    // With no device answering, the read raises -1014. Nothing is shown and the edit keeps its
    // text.
    EXPECT_EQ(error.Code(), -1014);
  }
  EXPECT_EQ(dsl.steps, (std::vector<std::string>{"before read 5"}));
  EXPECT_EQ(vpi.Text(), "0");
}

TEST_F(BinderFlowTest, WriteCollectsTheEntriesAndSendsTheNumbers) {
  FakeModem modem(network, kDevice, Answering({}));
  CountingBinder& dsl = DSLBinder();
  vpi.SetText("0");
  vci.SetText("35");
  protocol.UserSelect(4);  // "Bridge"
  encapsulation.UserSelect(0);
  mtu.SetText("1500");
  dsl.WriteFromControls(true);
  EXPECT_EQ(dsl.steps, (std::vector<std::string>{"before write", "collect", "after write"}));
  ASSERT_EQ(modem.payloads.size(), 1u);
  // Combo choices are sent as their numeric values, not their indexes. Protocol index 4 (Bridge)
  // goes out as 0, and encapsulation index 0 goes out as 1.
  EXPECT_EQ(modem.payloads[0], Tlvs({{50, T::uint32, "0"},
                                     {51, T::uint32, "35"},
                                     {52, T::uint8, "0"},
                                     {53, T::uint8, "1"},
                                     {54, T::uint32, "1500"}}));
  // The variable keeps the option's text; only the sent payload carries the number.
  EXPECT_EQ(dsl.Variables().At(2).value, "Bridge");
}

TEST_F(BinderFlowTest, WriteWithoutCollectSendsTheValuesAsTheyAre) {
  FakeModem modem(network, kDevice, Answering({}));
  CountingBinder& dsl = DSLBinder();
  const std::string values[] = {"1", "33", "PPPoE", "LLC", "1400"};
  for (int i = 0; i < 5; ++i) dsl.Variables().At(i).value = values[i];
  vpi.SetText("99");
  // Without collect, the edit's 99 is ignored and the variables' texts are encoded as they stand:
  // PPPoE as 3 and LLC as 1.
  dsl.WriteFromControls(false);
  EXPECT_EQ(dsl.steps, (std::vector<std::string>{"before write", "after write"}));
  ASSERT_EQ(modem.payloads.size(), 1u);
  EXPECT_EQ(modem.payloads[0], Tlvs({{50, T::uint32, "1"},
                                     {51, T::uint32, "33"},
                                     {52, T::uint8, "3"},
                                     {53, T::uint8, "1"},
                                     {54, T::uint32, "1400"}}));
}

TEST_F(BinderFlowTest, DiscoveryShowsEveryAnsweringDevice) {
  mcfp::MacBytes secondMac = kMac;
  secondMac[5] = 2;
  const auto members = [](const std::string& model, const std::string& mac) {
    return Tlvs({{1, T::displaystr, model},
                 {2, T::macaddress, mac},
                 {3, T::ipaddress, "192.168.1.1"},
                 {4, T::ipaddress, "255.255.255.0"}});
  };
  FakeModem first(network, kDevice, Answering(members("DSL-X530N", kMacText)));
  FakeModem second(network, {0x0A000003, mcfp::kPort},
                   Answering(members("DSL-Y", "0050BA000002"), secondMac));
  binder = std::make_unique<CountingBinder>(&form);
  // The target MAC is all ones, and both modems answer, each with its own MAC.
  binder->Request().SetTargetMAC("FFFFFFFFFFFF");
  binder->Variables().Append(DiscoveryTable);
  TEdit& model = *new TEdit(&form);
  std::vector<std::string> shown;
  model.OnChange = [&](TComponent*) { shown.push_back(model.Text()); };
  binder->BindEdits(0, 0, "%s", {&model});

  binder->ReadToControls(MCFPCommand::discover);
  EXPECT_EQ(binder->steps,
            (std::vector<std::string>{"before read 1", "show", "show", "after read 1"}));
  // The texts are sorted because the test does not fix which modem answers first.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"DSL-X530N", "DSL-Y"}));
}

}  // namespace
