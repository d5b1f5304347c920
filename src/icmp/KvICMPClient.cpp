#include "icmp/KvICMPClient.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "icmp/IcmpEcho.h"
#include "platform/Ipv4Text.h"
#include "ui/TLabel.h"
#include "ui/TProgressBar.h"
#include "ui/TTimer.h"

namespace {

constexpr std::size_t kIpHeaderSize = 20;
// The request is built in a buffer of this size.
constexpr std::size_t kSendBufferSize = 1024;
constexpr std::uint32_t kShutdownWaitMs = 6000;
constexpr std::uint8_t kPingPayload[12] = {'P', 'i', 'n', 'g', ' ', 'H',
                                           'e', 'l', 'l', 'o', '!', 0};

// Whether `deadline` lies before `now`, across the 32-bit wrap.
bool IsPast(std::uint32_t deadline, std::uint32_t now) {
  return static_cast<std::int32_t>(now - deadline) > 0;
}

}  // namespace

// The outcome one Ping waits for, so a nested Ping cannot end an outer one's wait.
struct KvICMPClient::PingWait {
  KvICMPClient* client = nullptr;
  bool done = false;
  int code = 0;
  std::string message;
};

KvICMPClient::KvICMPClient(TComponent* owner, platform::EventLoop& loop,
                           platform::IcmpNetwork& network, const platform::SystemFacts& facts)
    : TWinControl(owner),
      loop_(loop),
      network_(network),
      identifier_(static_cast<std::uint16_t>(facts.ProcessId() & 0xFFFF)) {
  SetVisible(false);
  timer_ = new TTimer(this, loop_);
  timer_->SetEnabled(false);
  timer_->SetInterval(kTimerIntervalMs);
  timer_->OnTimer = [this](TComponent*) { ExpireOne(); };

  socket_ = network_.Open(identifier_);
  if (!socket_) throw ICMPError(kICMPSocketNotReady);
  watch_ = loop_.WatchReadable(socket_->Handle(), [this] { ReadDatagram(); });
  timer_->SetEnabled(true);
}

KvICMPClient::~KvICMPClient() {
  timer_->SetEnabled(false);
  // Replies may still complete what is outstanding; time-outs no longer can.
  const platform::Tick start = loop_.TickCount();
  while (!pending_.empty() && socket_ &&
         platform::TicksSince(start, loop_.TickCount()) < kShutdownWaitMs)
    loop_.ProcessMessages();
  pending_.clear();
  if (socket_) loop_.Unwatch(watch_);
  socket_.reset();
}

void KvICMPClient::SetLastError(int index) {
  lastError_.code = ICMPErrorCode(index);
  lastError_.message = ICMPMessageText(index);
}

void KvICMPClient::SendEcho(const std::string& destination, std::span<const std::uint8_t> payload,
                            KvICMPCompletion completion, void* userData, std::uint32_t timeout) {
  SetLastError(kICMPOk);
  if (!socket_) throw ICMPError(kICMPSocketNotReady);
  // A dotted address resolves to itself, so it is taken without a lookup. A text that is neither
  // a name nor an address goes nowhere (not to the broadcast address).
  std::optional<std::uint32_t> address = platform::Ipv4FromDotted(destination);
  if (!address) address = network_.Resolve(destination);
  if (!address) throw ICMPError(kICMPReadWriteError);

  const platform::Tick now = loop_.TickCount();
  std::array<std::uint8_t, kSendBufferSize> buffer;
  const std::size_t size = BuildEchoRequest(buffer, identifier_, sequence_, now, payload);
  // A payload too long for the buffer cannot be sent.
  if (size == 0 || !socket_->SendTo(*address, std::span(buffer).first(size)))
    throw ICMPError(kICMPReadWriteError);

  auto request = std::make_unique<_ICMPReqData>();
  request->identifier = identifier_;
  request->sequence = sequence_;
  request->address = platform::Ipv4ToDotted(*address);
  request->completion = std::move(completion);
  request->userData = userData;
  request->deadline = now + timeout * 10;
  if (request->deadline == 0) request->deadline = 1;  // 0 would mean "never expires"
  pending_.push_back(std::move(request));
  ++sequence_;
}

void KvICMPClient::ReadDatagram() {
  if (!socket_) return;
  std::array<std::uint8_t, kReceiveSize> buffer;
  std::uint32_t sender = 0;
  const auto received = socket_->ReceiveFrom(buffer, sender);
  // Too short to hold the IPv4 header, the echo header and a payload.
  if (!received || *received <= kIpHeaderSize + kEchoHeaderSize) return;
  // Header options would move the ICMP message; such replies are not read.
  if ((buffer[0] & 0x0F) * 4 != kIpHeaderSize) return;
  const std::uint8_t* icmp = buffer.data() + kIpHeaderSize;
  if (icmp[0] != kEchoReplyType) return;
  const std::uint16_t identifier = LoadHost16(icmp + 4);
  const std::uint16_t sequence = LoadHost16(icmp + 6);
  // Replies to other programs' pings pass by a raw socket too.
  if (identifier != identifier_) return;
  const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& request) {
    return !request->handled && request->identifier == identifier && request->sequence == sequence;
  });
  if (it == pending_.end()) return;

  std::unique_ptr<_ICMPReqData> request = std::move(*it);
  pending_.erase(it);
  request->handled = true;
  lastError_.identifier = identifier;
  lastError_.sequence = sequence;
  lastError_.address = platform::Ipv4ToDotted(sender);
  if (lastError_.address != request->address) {
    SetLastError(kICMPBadPacket);
    if (request->completion) request->completion(request->userData, lastError_, nullptr);
    return;
  }
  SetLastError(kICMPOk);
  const std::span<const std::uint8_t> datagram(buffer.data(), *received);
  const KvICMPReply reply{datagram, datagram.subspan(kIpHeaderSize, kEchoHeaderSize),
                          datagram.subspan(kIpHeaderSize + kEchoHeaderSize)};
  if (request->completion) request->completion(request->userData, lastError_, &reply);
}

void KvICMPClient::ExpireOne() {
  const platform::Tick now = loop_.TickCount();
  const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& request) {
    return request->deadline != 0 && !request->handled && IsPast(request->deadline, now);
  });
  if (it == pending_.end()) return;
  std::unique_ptr<_ICMPReqData> request = std::move(*it);
  pending_.erase(it);
  request->handled = true;
  lastError_.identifier = request->identifier;
  lastError_.sequence = request->sequence;
  lastError_.address = request->address;
  SetLastError(kICMPTimeout);
  if (request->completion) request->completion(request->userData, lastError_, nullptr);
}

void KvICMPClient::PingCompleted(PingWait& wait, KvICMPError& error, const KvICMPReply* reply) {
  replySize_ = 0;
  roundTripTime_ = 0;
  if (reply) {
    replySize_ =
        static_cast<std::uint16_t>(reply->payload.size() + kIpHeaderSize + kEchoHeaderSize);
    const std::uint32_t sentAt = LoadHost32(reply->header.data() + 8);
    roundTripTime_ = static_cast<std::uint16_t>(loop_.TickCount() - sentAt);
    if (reply->payload.size() != sizeof kPingPayload ||
        std::memcmp(reply->payload.data(), kPingPayload, 11) != 0) {
      error.code = ICMPErrorCode(kICMPBadPacket);
      error.message = ICMPMessageText(kICMPBadPacket);
    }
  }
  wait.code = error.code;
  wait.message = error.message;
  wait.done = true;
}

std::uint32_t KvICMPClient::Ping(const std::string& destination, std::uint32_t timeout,
                                 TProgressBar* bar, int base, int span, TLabel* label) {
  PingWait wait;
  wait.client = this;
  SendEcho(
      destination, kPingPayload,
      [](void* userData, KvICMPError& error, const KvICMPReply* reply) {
        auto& state = *static_cast<PingWait*>(userData);
        state.client->PingCompleted(state, error, reply);
      },
      &wait, timeout);

  platform::EventLoop& loop = loop_;
  const std::weak_ptr<void> alive = Lifetime();
  // Leaving early (an error out of the message loop) must not leave the request pointing at
  // this frame.
  struct BusyScope {
    KvICMPClient& client;
    PingWait& wait;
    const std::weak_ptr<void>& alive;
    ~BusyScope() {
      if (alive.expired()) return;
      --client.busy_;
      if (wait.done) return;
      for (auto& request : client.pending_) {
        if (request->userData == &wait) request->completion = nullptr;
      }
    }
  } busy{*this, wait, alive};
  ++busy_;

  const platform::Tick start = loop.TickCount();
  const std::uint64_t timeoutMs = std::uint64_t{timeout} * 10;
  auto showProgress = [&](std::int64_t position) {
    bar->SetPosition(static_cast<int>(position));
    // A label is only kept in step with a bar.
    if (label && bar->Max() != 0)
      label->SetCaption("(" + std::to_string(bar->Position() * 100 / bar->Max()) + "%)");
  };
  while (!wait.done) {
    if (bar) {
      const std::uint64_t elapsed =
          std::min<std::uint64_t>(platform::TicksSince(start, loop.TickCount()), timeoutMs);
      showProgress(timeoutMs == 0 ? std::int64_t{base} + span
                                  : base + std::int64_t{span} * static_cast<std::int64_t>(elapsed) /
                                               static_cast<std::int64_t>(timeoutMs));
    }
    // A reply that is already waiting needs no trip through the loop.
    ReadDatagram();
    if (wait.done) break;
    loop.ProcessMessages();
    // Freed meanwhile (its owner closed): the request went with it.
    if (alive.expired()) throw ICMPError(kICMPSocketNotReady);
  }
  if (bar) showProgress(std::int64_t{base} + span);
  if (wait.code != 0) throw KvError(wait.message, wait.code);
  return static_cast<std::uint32_t>(replySize_) << 16 | roundTripTime_;
}
