/*
 * Runs the request side of the device protocol over one UDP socket. SendRequest builds and sends a
 * digest-signed datagram and queues an outstanding entry. OnReadable screens each reply and
 * matches it to an entry by sequence number, and a 20 ms timer expires overdue entries. Both paths
 * end in Complete, which builds the outcome record, removes the entry unless a discovery is still
 * collecting replies, and calls the handler last. One client at a time is published through
 * sharedClient, and DefaultMCFPDevice holds the addressing that requests copy.
 */
#include "mcfp/KvMCFPClient.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "common/KvError.h"
#include "mcfp/MCFPCodec.h"
#include "mcfp/OctetStr.h"
#include "mcfp/ValueForms.h"
#include "resources/MessageCatalogue.h"

namespace {

// Set by CreateSharedClient and reset by the client's own destructor, so it never points at a
// destroyed client.
KvMCFPClient* sharedClient = nullptr;

constexpr std::int32_t kBadCommand = -1006;
constexpr std::int32_t kTimeout = -1014;

// Any status the table does not name, 4 to 15, becomes -1015.
std::int32_t StatusCode(std::uint8_t status) {
  switch (status) {
    case 0:
      return 0;
    case 1:
      return -1011;
    case 2:
      return -1012;
    case 3:
      return kBadCommand;
    default:
      return -1015;
  }
}

// As OctetStr::get_printable_hex prints it.
std::string PrintableMac(const mcfp::MacBytes& mac) {
  return HexText(mac);
}

}  // namespace

// Built on first use and shared process-wide; CreateSharedClient resets it to empty.
KvMCFPDevice& DefaultMCFPDevice() {
  static KvMCFPDevice device;
  return device;
}

platform::DatagramAddress MCFPDestinationFromEnvironment(platform::DatagramNetwork& network) {
  const char* target = std::getenv("DSLSETUP_MCFP_TARGET");
  // With the variable unset or empty, requests go to the broadcast host on the protocol port.
  if (target == nullptr || *target == '\0') return {platform::kBroadcastHost, mcfp::kPort};
  // A target that was meant but cannot be used must never turn into a broadcast.
  if (auto address = network.Resolve(target, mcfp::kPort)) return *address;
  throw KvError(std::string("DSLSETUP_MCFP_TARGET=\"") + target +
                    "\" names no usable IPv4 host and port (expected host or host:port, port 1 "
                    "to 65535); nothing was sent.",
                -1008);
}

KvMCFPClient::KvMCFPClient(TComponent* owner, platform::EventLoop& loop,
                           platform::DatagramNetwork& network,
                           platform::DatagramAddress destination)
    : TComponent(owner), loop_(loop), destination_(destination) {
  // MCFPError(n) reports code -1000 - n, so a socket that cannot be opened raises -1008 as the
  // header states.
  socket_ = network.Open({0, 0});
  if (!socket_) throw MCFPError(8);
  // The callback captures this, which is why the destructor unhooks it before dropping the socket.
  socket_->SetOnReadable([this] { OnReadable(); });
  timer_ = loop_.StartTimer(kScanIntervalMs, [this] { ScanTimeouts(); });
}

KvMCFPClient::KvMCFPClient(TComponent* owner, platform::EventLoop& loop,
                           platform::DatagramNetwork& network)
    : KvMCFPClient(owner, loop, network, MCFPDestinationFromEnvironment(network)) {}

KvMCFPClient::~KvMCFPClient() {
  // Cleared first, so code running during the wait below no longer reaches this client through
  // SharedClient.
  if (sharedClient == this) sharedClient = nullptr;
  loop_.StopTimer(timer_);
  // Replies may still complete requests; deadlines no longer fire.
  const platform::Tick start = loop_.TickCount();
  // Ends when the list empties or 6000 ms pass; a discovery leaves only by its deadline, and the
  // timer is stopped, so an outstanding discovery holds the wait to the full bound.
  while (!outstanding_.empty() &&
         platform::TicksSince(start, loop_.TickCount()) < kShutdownWaitMs) {
    loop_.ProcessMessages();
  }
  // Entries left now are dropped, and their handlers are never called.
  outstanding_.clear();
  // Unhooked so the socket cannot call back into a client being destroyed.
  if (socket_) socket_->SetOnReadable(nullptr);
  socket_.reset();
}

std::uint8_t KvMCFPClient::SendRequest(const std::string& mac, const std::string& password,
                                       const KvMCFPVarList& variables, std::uint8_t command,
                                       KvMCFPCompletion handler, void* context,
                                       std::int32_t timeout) {
  // The MAC text must decode to exactly 6 bytes, else -1010, before anything is built or sent.
  const OctetStr macBytes = OctetStr::from_hex_string(mac);
  if (macBytes.len() != 6) throw MCFPError(10);
  auto entry = std::make_unique<_MCFPReqData>();
  std::copy_n(macBytes.bytes().begin(), 6, entry->mac.begin());

  // Header, payload and password are built in the one send buffer, as the digest covers them.
  buffer_.assign(mcfp::kHeaderSize, 0);
  // EncodePayload appends after the zeroed header and returns a negative client code on failure;
  // -encoded - 1000 turns, for example, -1006 back into MCFPError 6, which raises -1006 again.
  const int encoded = EncodePayload(variables, command, buffer_);
  if (encoded < 0) throw MCFPError(-encoded - 1000);
  const std::size_t length = buffer_.size();
  // The password counts against the send buffer even though it is never sent.
  if (length + password.size() > mcfp::kSendBufferSize) throw MCFPError(9);
  mcfp::WriteRequestHeader(buffer_, command, nextSequence_, entry->mac, length - mcfp::kHeaderSize);
  buffer_.insert(buffer_.end(), password.begin(), password.end());
  // The digest covers header, payload and password and is then written into the header; the
  // datagram below stops at `length`, so the password itself never leaves.
  const platform::Md5Digest digest = platform::Md5(buffer_);
  std::copy(digest.begin(), digest.end(), buffer_.begin() + mcfp::kDigestOffset);
  const std::span<const std::uint8_t> datagram(buffer_.data(), length);
  if (!socket_ || !socket_->SendTo(destination_, datagram)) throw MCFPError(9);

  entry->sequence = nextSequence_;
  entry->password = password;
  entry->command = command;
  entry->variables = variables;
  entry->handler = std::move(handler);
  entry->context = context;
  entry->sent = loop_.TickCount();
  // Converts 10 ms units to milliseconds, capped at 0x7FFFFFFF: 100 gives 1000 ms. A zero or
  // negative time-out gives 0, which expires at the first scan after any tick has passed.
  entry->timeoutMs = timeout > 0 ? static_cast<std::uint32_t>(std::min<std::int64_t>(
                                       std::int64_t{timeout} * 10, 0x7FFFFFFF))
                                 : 0;
  // Queued only after a successful send, so a raise leaves no entry and nextSequence_ unchanged.
  outstanding_.push_back(std::move(entry));
  // The 8-bit counter wraps from 255 to 0, so after 256 requests a sequence number is reused.
  return nextSequence_++;
}

void KvMCFPClient::CancelRequests(const void* context) {
  // Handlers are dropped uncalled; a discovery in progress stops collecting replies.
  std::erase_if(outstanding_, [context](const Entry& entry) { return entry->context == context; });
}

const char* KvMCFPClient::Screen(std::span<const std::uint8_t> datagram,
                                 const platform::DatagramAddress& from,
                                 EntryList::iterator& entry) {
  // Only the port is compared, so a request sent to the broadcast address can still be answered
  // from a device's own address.
  if (from.port != destination_.port) return "not from the device port";
  if (datagram.size() < mcfp::kHeaderSize) return "shorter than a header";
  const auto header = mcfp::ReadHeader(datagram);
  if (!header) return "no magic";
  // Truncated or padded datagrams are dropped because the header's total length must equal the
  // bytes received.
  if (header->totalLength != datagram.size()) return "length field differs from the size";
  entry = std::find_if(outstanding_.begin(), outstanding_.end(),
                       [&](const Entry& e) { return e->sequence == header->sequence; });
  if (entry == outstanding_.end()) return "no outstanding request with this sequence number";
  const _MCFPReqData& request = **entry;
  // A discovery takes replies from any device, so the MAC check is skipped for it.
  if (request.command == mcfp::kDiscover) return nullptr;
  // replies of a get without values are not answers
  if (request.command == mcfp::kGet && header->status == 0 && datagram.size() == mcfp::kHeaderSize)
    return "get reply without values";
  if (header->mac != request.mac) return "reply from another device";
  return nullptr;
}

void KvMCFPClient::OnReadable() {
  // Only the bytes read are ever examined, so the buffer is not cleared between reads.
  receiveBuffer_.resize(mcfp::kReceiveBufferSize);
  platform::DatagramAddress from;
  const auto size = socket_->ReceiveFrom(receiveBuffer_, from);
  if (!size) return;
  const std::span<const std::uint8_t> datagram(receiveBuffer_.data(), *size);
  EntryList::iterator entry;
  if (const char* reason = Screen(datagram, from, entry)) {
    lastDropReason_ = reason;
    return;
  }
  lastDropReason_.clear();
  _MCFPReqData& request = **entry;
  // Marked answered so ScanTimeouts passes over it; a discovery stays unmarked so its deadline
  // still ends it.
  if (request.command != mcfp::kDiscover) request.answered = true;

  // Only the low four bits carry the status; a nonzero one completes with the error from
  // StatusCode.
  const std::uint8_t status = datagram[mcfp::kStatusOffset] & 0x0F;
  if (status != 0) return Complete(entry, StatusCode(status));
  // A set reply carries no values to decode.
  if (request.command == mcfp::kSet) return Complete(entry, 0);
  const int decoded =
      DecodePayload(request.variables, request.command, datagram.subspan(mcfp::kHeaderSize));
  // A discovery reports success even when decoding fails; a get reports DecodePayload's result.
  Complete(entry, request.command == mcfp::kDiscover ? 0 : decoded);
}

void KvMCFPClient::ScanTimeouts() {
  const platform::Tick now = loop_.TickCount();
  for (auto it = outstanding_.begin(); it != outstanding_.end(); ++it) {
    _MCFPReqData& request = **it;
    // Elapsed time rather than an absolute deadline, so the 32-bit tick wrap expires nothing early.
    if (request.answered || platform::TicksSince(request.sent, now) <= request.timeoutMs) continue;
    request.answered = true;
    // Returns after one expiry because Complete erases the entry, and its handler may change the
    // list or destroy the client; other overdue entries wait for later ticks.
    return Complete(it, kTimeout);
  }
}

void KvMCFPClient::Complete(EntryList::iterator entry, std::int32_t code) {
  const _MCFPReqData& request = **entry;
  KvMCFPError outcome;
  outcome.code = code;
  // The message index is the code's distance below -1000: -1014 reads entry 14, and success reads
  // entry 0.
  outcome.message = MCFPErrors.Text(static_cast<std::size_t>(code == 0 ? 0 : -code - 1000));
  outcome.sequence = request.sequence;
  outcome.command = request.command;
  outcome.mac = PrintableMac(request.mac);
  outcome.password = request.password;
  // Handler and context are copied because erasing the entry destroys the request they live in.
  const KvMCFPCompletion handler = request.handler;
  void* const context = request.context;
  // A discovery stays outstanding until its deadline and reports every reply meanwhile.
  KvMCFPVarList variables;
  // A discovery ends only at its time-out; until then each reply, error replies included, reaches
  // the handler with a copy of the list while the entry stays.
  if (request.command != mcfp::kDiscover || code == kTimeout) {
    variables = std::move(entry->get()->variables);
    outstanding_.erase(entry);
  } else {
    variables = request.variables;
  }
  // Called last, because the handler may cancel requests or destroy this client.
  if (handler) handler(context, outcome, variables);
}

KvMCFPClient& CreateSharedClient(TComponent* owner, platform::EventLoop& loop,
                                 platform::DatagramNetwork& network) {
  // The old client's destructor resets sharedClient and may wait up to 6000 ms; if the new
  // constructor then raises, no shared client remains.
  delete sharedClient;  // leaves its owner's list by itself
  auto* client = new KvMCFPClient(owner, loop, network);
  sharedClient = client;
  DefaultMCFPDevice() = KvMCFPDevice{};
  return *client;
}

KvMCFPClient* SharedClient() {
  return sharedClient;
}
