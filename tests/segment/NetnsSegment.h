#pragma once

#include <string>
#include <vector>

// An Ethernet segment as on a customer's desk, built from network namespaces of this test
// process and connected to nothing else:
//
//   pc (198.18.1.2) ---+--- br0 in modem (198.18.1.1) --- wan0 (198.18.2.1) --- net (198.18.2.2)
//                      +--- modem2 (198.18.1.3), a second device on the modem's switch
//
// The PC's default route and the net's point at the modem, which forwards between its two
// sides, so the PC reaches the "Internet" in net only through the modem. The addresses are from
// 198.18.0.0/15, the range set aside for network tests. The namespaces are named
// dslsetup-<role>-<pid> and removed when the object goes (namespaces left by a test process
// that was killed are removed by the next one).
class NetnsSegment {
 public:
  static constexpr const char* kPcAddress = "198.18.1.2";
  static constexpr const char* kModemAddress = "198.18.1.1";
  static constexpr const char* kSecondModemAddress = "198.18.1.3";
  static constexpr const char* kNetAddress = "198.18.2.2";

  // Builds the segment; when that is impossible (not root, no iproute2, no namespace support)
  // Ready() is false, Why() says so and nothing is left behind.
  NetnsSegment();
  ~NetnsSegment();
  NetnsSegment(const NetnsSegment&) = delete;
  NetnsSegment& operator=(const NetnsSegment&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Why() const { return why_; }

  const std::string& Pc() const { return pc_; }
  const std::string& Modem() const { return modem_; }
  const std::string& SecondModem() const { return modem2_; }
  const std::string& Net() const { return net_; }

  // Whether the net's host answers pings (it does at first); a sysctl of that namespace alone.
  bool SetNetAnswersPings(bool answers);

  // The argument vector that runs `argv` inside `space`. The loopback-only guard of the socket
  // adapters is lifted for that program alone: inside these namespaces every address is one of
  // the test's own, and nothing there can reach the machine's interfaces.
  static std::vector<std::string> Inside(const std::string& space, std::vector<std::string> argv);

 private:
  bool Run(const std::vector<std::string>& argv);
  bool WaitForCarrier();
  void Remove();

  std::string pc_, modem_, modem2_, net_;
  std::vector<std::string> created_;
  bool ready_ = false;
  std::string why_;
};
