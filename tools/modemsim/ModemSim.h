#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ModemState.h"
#include "mcfp/MCFPDatagram.h"
#include "platform/DatagramSocket.h"
#include "platform/EventLoop.h"

// Faults the simulator puts into its replies.
struct SimFaults {
  double dropRate = 0;       // chance a reply is not sent
  double duplicateRate = 0;  // chance a reply is sent twice
  std::uint32_t delayMs = 0;
  bool wrongMac = false;       // replies carry another device's MAC
  bool wrongSequence = false;  // replies carry the next sequence number
  bool wrongLength = false;    // the length field is one more than the datagram
  bool truncatedTlv = false;   // the last TLV of a reply loses its last byte
  int errorStatus = -1;        // 0..15: every reply carries this status
};

struct ModemSimOptions {
  platform::DatagramAddress address{platform::kLoopbackHost, mcfp::kPort};
  ModemIdentity identity;
  bool webPasswordReadable = true;
  SimLine line;
  SimIspAccount isp;
  int dslPolls = 1;
  int wanPolls = 1;
  std::uint32_t resetTimeMs = 3000;
  std::string stateFile;  // saved configuration; read at start when it exists
  std::string logFile;    // JSON lines, one per request received
  SimFaults faults;
  std::uint32_t seed = 1;
};

// One request as received, for the log and for tests.
struct SimRequest {
  std::uint8_t command = 0;
  std::uint8_t sequence = 0;
  std::string targetMac;
  bool digestValid = false;
  std::vector<std::pair<std::uint8_t, std::string>> variables;  // decoded values; ids of a get
  std::string outcome;                                          // how it was answered
};

// The device side of MCFP on one UDP socket: answers discovery from anyone and get and set
// addressed to its MAC, authenticated by its administration password, from its own port to the
// sender.
class ModemSim {
 public:
  static constexpr std::size_t kKeptRequests = 1000;
  struct Tlv {
    std::uint8_t id;
    std::span<const std::uint8_t> whole;  // header and value
  };

  // Throws std::runtime_error when the address cannot be bound.
  ModemSim(platform::EventLoop& loop, platform::DatagramNetwork& network, ModemSimOptions options);
  ~ModemSim();
  ModemSim(const ModemSim&) = delete;
  ModemSim& operator=(const ModemSim&) = delete;

  platform::DatagramAddress Address() const { return socket_->LocalAddress(); }
  const std::string& Mac() const { return options_.identity.mac; }
  ModemState& State() { return state_; }
  // The last kKeptRequests requests received, oldest first.
  const std::deque<SimRequest>& Requests() const { return requests_; }
  bool Resetting() const { return resetting_; }
  void SetFaults(const SimFaults& faults) { options_.faults = faults; }

 private:
  void OnReadable();
  void Handle(std::span<const std::uint8_t> datagram, const platform::DatagramAddress& from);
  // Builds the reply payload after the header space of reply_; the status goes into `status`.
  void Answer(const mcfp::Header& header, std::span<const std::uint8_t> payload, bool digestValid,
              SimRequest& request, std::uint8_t& status);
  // Completes the header of reply_ and sends it, with the injected faults.
  void Reply(const mcfp::Header& header, std::uint8_t status, const platform::DatagramAddress& to);
  void SendLater(std::span<const std::uint8_t> datagram, const platform::DatagramAddress& to);
  // Runs `action` once after `ms`, unless the simulator is destroyed first.
  void After(std::uint32_t ms, std::function<void()> action);
  void RunAction();
  void Log(const SimRequest& request);
  bool Chance(double p);

  platform::EventLoop& loop_;
  ModemSimOptions options_;
  mcfp::MacBytes mac_{};
  ModemState state_;
  std::unique_ptr<platform::DatagramSocket> socket_;
  std::deque<SimRequest> requests_;
  std::vector<std::uint8_t> receiveBuffer_;
  std::vector<std::uint8_t> scratch_;  // digest input
  std::vector<std::uint8_t> reply_;    // header space, then the reply payload
  std::vector<Tlv> tlvs_;
  std::ofstream log_;
  std::mt19937 random_;
  bool resetting_ = false;
  std::vector<platform::TimerId> timers_;
};
