#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mcfp/KvMCFPVarList.h"
#include "mcfp/MCFPDatagram.h"
#include "platform/DatagramSocket.h"
#include "platform/EventLoop.h"
#include "ui/TComponent.h"

// The outcome of a request as handed to its completion handler (a record, not an exception).
struct KvMCFPError {
  std::int32_t code = 0;  // 0 for success
  std::string message;    // MCFPErrors entry -code - 1000; entry 0 for success
  std::uint8_t sequence = 0;
  std::uint8_t command = 0;
  std::string mac;  // the target MAC as uppercase hexadecimal text
  std::string password;
};

// The default device: the target MAC text and login password that every new request copies.
struct KvMCFPDevice {
  std::string targetMac;
  std::string loginPassword;
};

// The process-wide default device.
KvMCFPDevice& DefaultMCFPDevice();

// handler(context, outcome, variables): the variables are a copy that lives during the call.
using KvMCFPCompletion =
    std::function<void(void* context, const KvMCFPError& outcome, KvMCFPVarList& variables)>;

// One outstanding request.
struct _MCFPReqData {
  std::uint8_t sequence = 0;
  mcfp::MacBytes mac{};
  std::string password;
  std::uint8_t command = 0;
  KvMCFPVarList variables;
  KvMCFPCompletion handler;
  void* context = nullptr;
  platform::Tick sent = 0;  // tick at send time
  std::uint32_t timeoutMs = 0;
  bool answered = false;
};

// 255.255.255.255:64512, or the address DSLSETUP_MCFP_TARGET=host:port names.
platform::DatagramAddress MCFPDestinationFromEnvironment();

// The protocol client: owns the one UDP socket, sends requests, matches replies to outstanding
// requests by sequence number and expires those whose time-out has passed, one per 20 ms tick.
class KvMCFPClient : public TComponent {
  DSLSETUP_COMPONENT_KIND(KvMCFPClient, TComponent)

 public:
  static constexpr std::uint32_t kScanIntervalMs = 20;
  static constexpr std::uint32_t kShutdownWaitMs = 6000;

  // Raises -1008 when the socket cannot be prepared. Replies are accepted only from the
  // destination's port.
  KvMCFPClient(TComponent* owner, platform::EventLoop& loop, platform::DatagramNetwork& network,
               platform::DatagramAddress destination = MCFPDestinationFromEnvironment());
  // Waits up to 6000 ms for outstanding requests, then drops the rest without reporting them.
  ~KvMCFPClient() override;

  // Sends one request and returns its sequence number. `timeout` counts 10 ms units. Raises
  // -1010 (bad MAC text), -1006/-1007 (payload), -1009 (too large for the send buffer, or the
  // send failed); text conversion errors of the payload pass through. Nothing is sent and the
  // sequence number stays when it raises.
  std::uint8_t SendRequest(const std::string& mac, const std::string& password,
                           const KvMCFPVarList& variables, std::uint8_t command,
                           KvMCFPCompletion handler, void* context, std::int32_t timeout);

  // Forgets the outstanding requests of `context` without calling their handlers: for a
  // context that is going away.
  void CancelRequests(const void* context);

  platform::EventLoop& Loop() const { return loop_; }
  const platform::DatagramAddress& Destination() const { return destination_; }
  bool HasSocket() const { return socket_ != nullptr; }
  std::size_t OutstandingCount() const { return outstanding_.size(); }
  std::uint8_t NextSequence() const { return nextSequence_; }
  // Why the last datagram was dropped on receipt, empty when the last one was accepted.
  std::string_view LastDropReason() const { return lastDropReason_; }

 private:
  using Entry = std::unique_ptr<_MCFPReqData>;
  using EntryList = std::list<Entry>;

  void OnReadable();
  // Empty when the datagram is for `entry`, else why it is dropped.
  const char* Screen(std::span<const std::uint8_t> datagram, const platform::DatagramAddress& from,
                     EntryList::iterator& entry);
  void ScanTimeouts();
  // Reports `code` for the entry; the entry is removed first unless a discovery goes on.
  // Touches nothing of the client after calling the handler.
  void Complete(EntryList::iterator entry, std::int32_t code);

  platform::EventLoop& loop_;
  platform::DatagramAddress destination_;
  std::unique_ptr<platform::DatagramSocket> socket_;
  platform::TimerId timer_ = 0;
  std::uint8_t nextSequence_ = 0;
  EntryList outstanding_;
  std::string lastDropReason_;
  std::vector<std::uint8_t> buffer_;  // request: header, payload, then the password
  std::vector<std::uint8_t> receiveBuffer_;
};

// Creates the shared client owned by `owner` and clears the default device. Raises -1008 when
// the socket cannot be prepared. A shared client that exists already is destroyed first.
KvMCFPClient& CreateSharedClient(TComponent* owner, platform::EventLoop& loop,
                                 platform::DatagramNetwork& network);
// The shared client, or null before CreateSharedClient and after its destruction.
KvMCFPClient* SharedClient();
