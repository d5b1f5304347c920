#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "icmp/KvICMPError.h"
#include "platform/EventLoop.h"
#include "platform/IcmpSocket.h"
#include "platform/SystemFacts.h"
#include "ui/TControl.h"

class TLabel;
class TProgressBar;
class TTimer;

// What arrived for a completed request: the whole datagram (IPv4 header included), the ICMP
// header with the echoed timestamp (12 bytes) and the payload after it.
struct KvICMPReply {
  std::span<const std::uint8_t> datagram;
  std::span<const std::uint8_t> header;
  std::span<const std::uint8_t> payload;
};

// Called once per request when it completes. `reply` is null for a time-out or an answer from
// the wrong address. The callback may change the error's code and message.
using KvICMPCompletion =
    std::function<void(void* userData, KvICMPError& error, const KvICMPReply* reply)>;

// One outstanding echo request.
struct _ICMPReqData {
  std::uint16_t identifier = 0;
  std::uint16_t sequence = 0;
  std::string address;  // dotted destination
  KvICMPCompletion completion;
  void* userData = nullptr;
  std::uint32_t deadline = 0;  // tick count after which it has timed out
  bool handled = false;
};

// Sends ICMP echo requests and matches their replies; a 20 ms timer expires unanswered requests,
// one per tick. Time-outs are in units of 10 ms.
class KvICMPClient : public TWinControl {
  DSLSETUP_COMPONENT_KIND(KvICMPClient, TWinControl)

 public:
  static constexpr std::uint32_t kTimerIntervalMs = 20;
  // Bytes of one datagram read; longer ones are cut.
  static constexpr std::size_t kReceiveSize = 1024;

  // Raises -1201 when no ICMP socket can be opened.
  KvICMPClient(TComponent* owner, platform::EventLoop& loop, platform::IcmpNetwork& network,
               const platform::SystemFacts& facts);
  // Waits up to 6 s for outstanding replies before it lets go of the socket.
  ~KvICMPClient() override;

  // Sends one echo request and registers it. Raises -1201 without a socket, -1202 when the
  // destination is neither a known name nor a dotted address or sending fails.
  void SendEcho(const std::string& destination, std::span<const std::uint8_t> payload,
                KvICMPCompletion completion, void* userData, std::uint32_t timeout);

  // Sends "Ping Hello!" and waits for the outcome, moving `bar` from `base` to `base + span`
  // and showing its percentage in `label`. Returns reply size × 65536 + round-trip ms; raises
  // the request's error otherwise.
  std::uint32_t Ping(const std::string& destination, std::uint32_t timeout,
                     TProgressBar* bar = nullptr, int base = 0, int span = 0,
                     TLabel* label = nullptr);

  const KvICMPError& LastError() const { return lastError_; }
  bool HasSocket() const { return socket_ != nullptr; }
  std::uint16_t Identifier() const { return identifier_; }
  // The sequence number the next request gets.
  std::uint16_t SequenceCounter() const { return sequence_; }
  std::size_t PendingCount() const { return pending_.size(); }
  bool Busy() const { return busy_ > 0; }
  std::uint16_t ReplySize() const { return replySize_; }
  std::uint16_t RoundTripTime() const { return roundTripTime_; }

 private:
  struct PingWait;

  void ReadDatagram();
  void ExpireOne();
  void SetLastError(int index);
  void PingCompleted(PingWait& wait, KvICMPError& error, const KvICMPReply* reply);

  platform::EventLoop& loop_;
  platform::IcmpNetwork& network_;
  KvICMPError lastError_;
  std::unique_ptr<platform::IcmpSocket> socket_;
  platform::WatchId watch_ = 0;
  std::uint16_t identifier_;
  std::uint16_t sequence_ = 0;
  TTimer* timer_ = nullptr;
  std::vector<std::unique_ptr<_ICMPReqData>> pending_;
  int busy_ = 0;
  std::uint16_t replySize_ = 0;
  std::uint16_t roundTripTime_ = 0;
};
