// Discovery as on a customer's PC: a real broadcast to 255.255.255.255:64512 from the PC's
// namespace of a private segment, answered by simulators on the other side of a veth pair.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "NetnsSegment.h"
#include "SegmentModem.h"

namespace {

struct Device {
  std::string model, mac, ip;
  friend bool operator==(const Device&, const Device&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Device& d) {
    return out << d.model << " " << d.mac << " " << d.ip;
  }
};

struct Discovery {
  std::string destination;
  std::vector<Device> devices;
  std::string error;
  std::string output;
};

class RealSegment : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!segment.Ready()) GTEST_SKIP() << segment.Why();
  }

  // A simulator inside `space` listening on 0.0.0.0:64512, as a modem does, answering every
  // request after `delayMs`.
  void StartModem(const std::string& space, const std::string& mac, const std::string& model,
                  int delayMs = 0) {
    auto modem = StartSegmentModem(
        space, {"--mac", mac, "--model", model, "--delay", std::to_string(delayMs)});
    ASSERT_NE(modem, nullptr);
    modems.push_back(std::move(modem));
  }

  // The probe's discovery inside the PC's namespace; `keep` is the environment it keeps.
  Discovery Discover(int timeout, const std::vector<std::string>& keep = {}) {
    std::vector<std::string> argv{SEGMENT_PROBE_PATH, segment.Pc(), "discover",
                                  std::to_string(timeout)};
    argv.insert(argv.begin(), keep.begin(), keep.end());
    if (!keep.empty()) argv.insert(argv.begin(), "env");
    Discovery result;
    const int status = RunProgram(NetnsSegment::Inside(segment.Pc(), argv), result.output, 20000);
    EXPECT_EQ(status, 0) << result.output;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string kind;
      words >> kind;
      if (kind == "DESTINATION") words >> result.destination;
      if (kind == "DEVICE") {
        Device device;
        words >> device.model >> device.mac >> device.ip;
        result.devices.push_back(device);
      }
      if (kind == "ERROR") std::getline(words >> std::ws, result.error);
    }
    return result;
  }

  NetnsSegment segment;
  // Stopped before the segment goes: a namespace lives on while a process is inside.
  std::vector<std::unique_ptr<ChildProcess>> modems;
};

TEST_F(RealSegment, TheBroadcastReachesTheModemAcrossTheSegment) {
  StartModem(segment.Modem(), "0050BA000001", "DSL-X530N");

  const Discovery found = Discover(100);

  EXPECT_EQ(found.destination, "255.255.255.255:64512");
  EXPECT_EQ(found.error, "");
  ASSERT_EQ(found.devices.size(), 1u) << found.output;
  EXPECT_EQ(found.devices[0].model, "DSL-X530N");
  EXPECT_EQ(found.devices[0].mac, "0050BA000001");
}

TEST_F(RealSegment, TwoModemsAreHandedOutInArrivalOrder) {
  // The later one answers 400 ms after the other; which one that is changes between the cases,
  // so the order cannot come from anything but arrival.
  struct Case {
    int firstDelay, secondDelay;
    std::vector<std::string> expectedMacs;
  };
  const Case cases[] = {
      {0, 400, {"0050BA000001", "0050BA000002"}},
      {400, 0, {"0050BA000002", "0050BA000001"}},
  };
  for (const auto& [firstDelay, secondDelay, expectedMacs] : cases) {
    modems.clear();
    StartModem(segment.Modem(), "0050BA000001", "DSL-X530N", firstDelay);
    StartModem(segment.SecondModem(), "0050BA000002", "DSL-OTHER", secondDelay);

    const Discovery found = Discover(150);

    std::vector<std::string> macs;
    for (const Device& device : found.devices) macs.push_back(device.mac);
    EXPECT_EQ(macs, expectedMacs) << found.output;
    for (const Device& device : found.devices) {
      EXPECT_EQ(device.model, device.mac == "0050BA000001" ? "DSL-X530N" : "DSL-OTHER");
    }
  }
}

TEST_F(RealSegment, NothingAnswersWhenNoModemListens) {
  const Discovery found = Discover(50);

  EXPECT_EQ(found.error, "") << found.output;
  EXPECT_TRUE(found.devices.empty()) << found.output;
}

TEST_F(RealSegment, TheLoopbackGuardStillRefusesTheBroadcastWhereItIsSet) {
  StartModem(segment.Modem(), "0050BA000001", "DSL-X530N");

  const Discovery found = Discover(50, {"DSLSETUP_LOOPBACK_ONLY=1"});

  EXPECT_EQ(found.error, "-1009 Socket read/write error!") << found.output;
  EXPECT_TRUE(found.devices.empty());
}

TEST_F(RealSegment, TheProbeRefusesToBroadcastOutsideItsNamespace) {
  // From the machine's own namespace, and from a test namespace other than the one named.
  const std::vector<std::string> runs[] = {
      {SEGMENT_PROBE_PATH, segment.Pc(), "discover", "50"},
      NetnsSegment::Inside(segment.Modem(), {SEGMENT_PROBE_PATH, segment.Pc(), "discover", "50"}),
      NetnsSegment::Inside(segment.Pc(), {SEGMENT_PROBE_PATH, "pc", "discover", "50"}),
  };
  for (const auto& argv : runs) {
    std::string output;
    EXPECT_EQ(RunProgram(argv, output), 3);
    EXPECT_EQ(output, "REFUSED: not inside a test namespace\n");
  }
}

}  // namespace
