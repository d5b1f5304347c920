/*
 * Simulates the device end of MCFP. Each readable datagram is received and its header and digest
 * are checked. The request is answered into the reused reply_ buffer, faults are applied, and the
 * reply is sent at once or from a timer. Handle drives each request through Answer, which fills
 * the payload and status from ModemState, and then through Reply, which writes the header.
 * RunAction then carries out any action a set stored in the state. Every request, answered or
 * ignored, is logged and kept in a bounded history, and pending timers are tracked so the
 * destructor can stop them.
 */
#include "ModemSim.h"

#include <cstdio>
#include <stdexcept>

#include "mcfp/MCFPCodec.h"
#include "mcfp/OctetStr.h"
#include "mcfp/ValueForms.h"

namespace {

// Id of the administration password variable. A get naming only this id may be answered without a
// valid digest, depending on webPasswordReadable.
constexpr std::uint8_t kWebLoginPassword = 59;

// The TLVs of a request payload; false when one of them does not fit.
bool SplitTlvs(std::span<const std::uint8_t> payload, std::vector<ModemSim::Tlv>& tlvs) {
  // Each TLV is an id byte and a big-endian 16-bit length that counts its own three header bytes,
  // so 05 00 04 2A gives id 5 with a four-byte whole. A length under 3 or past the remaining bytes
  // rejects the whole payload.
  tlvs.clear();
  while (!payload.empty()) {
    if (payload.size() < 3) return false;
    const std::size_t length = static_cast<std::size_t>(payload[1] << 8 | payload[2]);
    if (length < 3 || length > payload.size()) return false;
    tlvs.push_back({payload[0], payload.first(length)});
    payload = payload.subspan(length);
  }
  return true;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string PrintableMac(const mcfp::MacBytes& mac) {
  return HexText(mac);
}

}  // namespace

ModemSim::ModemSim(platform::EventLoop& loop, platform::DatagramNetwork& network,
                   ModemSimOptions options)
    : loop_(loop),
      options_(std::move(options)),
      state_(options_.identity, options_.line, options_.isp, options_.dslPolls, options_.wanPolls),
      random_(options_.seed) {
  // The configured MAC text must parse to exactly six bytes. It is then rewritten in the form
  // HexText produces, so Mac(), the log and the request records use one spelling.
  const OctetStr mac = OctetStr::from_hex_string(options_.identity.mac);
  if (mac.len() != 6) throw std::runtime_error("the MAC address needs 12 hexadecimal digits");
  std::copy(mac.bytes().begin(), mac.bytes().end(), mac_.begin());
  options_.identity.mac = PrintableMac(mac_);
  // A missing state file is not an error: the factory configuration stays until an Action 3 save
  // writes one.
  if (!options_.stateFile.empty()) {
    std::ifstream saved(options_.stateFile);
    if (saved) {
      std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
      state_.LoadSaved(text);
    }
  }
  if (!options_.logFile.empty()) {
    log_.open(options_.logFile, std::ios::app);
    if (!log_) throw std::runtime_error("cannot write the log file " + options_.logFile);
  }
  // The readable callback is installed only after the state, log and MAC are set up.
  socket_ = network.Open(options_.address);
  if (!socket_) throw std::runtime_error("cannot bind " + options_.address.ToString());
  socket_->SetOnReadable([this] { OnReadable(); });
}

ModemSim::~ModemSim() {
  // Pending timers hold lambdas that capture this. Stopping them keeps a delayed reply or a reset
  // from running after destruction.
  for (platform::TimerId timer : timers_) loop_.StopTimer(timer);
  socket_->SetOnReadable(nullptr);
}

// With p at zero or below, no number is drawn, so rates left at 0 do not advance the seeded
// sequence used by the other dice.
bool ModemSim::Chance(double p) {
  return p > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p;
}

void ModemSim::OnReadable() {
  // ReceiveFrom fills a prefix of the buffer and reports its length. An empty result drops the
  // event.
  receiveBuffer_.resize(mcfp::kReceiveBufferSize);
  platform::DatagramAddress from;
  const auto size = socket_->ReceiveFrom(receiveBuffer_, from);
  if (!size) return;
  Handle(std::span<const std::uint8_t>(receiveBuffer_.data(), *size), from);
}

void ModemSim::Handle(std::span<const std::uint8_t> datagram,
                      const platform::DatagramAddress& from) {
  SimRequest request;
  // The digest is checked for every datagram with a readable header, before any filter, so ignored
  // requests are logged with it too.
  const auto header = mcfp::ReadHeader(datagram);
  if (header) {
    request.command = header->command;
    request.sequence = header->sequence;
    request.targetMac = PrintableMac(header->mac);
    request.digestValid = mcfp::DigestMatches(datagram, options_.identity.password, scratch_);
  }
  std::uint8_t status = 0;
  // The filters apply in order: an unreadable header, a length field unequal to the datagram size,
  // a reset in progress, and then a non-discovery request for another MAC. Each is logged but gets
  // no reply.
  if (!header) {
    request.outcome = "ignored: not an MCFP datagram";
  } else if (header->totalLength != datagram.size()) {
    request.outcome = "ignored: length field differs from the size";
  } else if (resetting_) {
    request.outcome = "ignored: resetting";
  } else if (header->command != mcfp::kDiscover && header->mac != mac_) {
    request.outcome = "ignored: addressed to another device";
  } else {
    Answer(*header, datagram.subspan(mcfp::kHeaderSize), request.digestValid, request, status);
    // A configured errorStatus replaces the status Answer chose, keeping only its low four bits,
    // while the payload Answer built is still sent.
    if (options_.faults.errorStatus >= 0)
      status = static_cast<std::uint8_t>(options_.faults.errorStatus & 0x0F);
    request.outcome = "status " + std::to_string(status);
    Reply(*header, status, from);
  }
  Log(request);
  requests_.push_back(std::move(request));
  // Keeps the newest kKeptRequests entries, so the 1001st request drops the first.
  if (requests_.size() > kKeptRequests) requests_.pop_front();
  // Runs after the reply is sent or scheduled, so a set of Action 1 is still answered before
  // resetting_ silences the simulator. Ignored requests reach here too, but TakeAction finds
  // nothing unless a set stored an action.
  RunAction();
}

void ModemSim::Answer(const mcfp::Header& header, std::span<const std::uint8_t> payload,
                      bool digestValid, SimRequest& request, std::uint8_t& status) {
  // reply_ starts as zeroed header space, and fail cuts it back to that size. An error reply
  // therefore carries no payload, even if some variables were already encoded.
  reply_.assign(mcfp::kHeaderSize, 0);
  const auto fail = [&](std::uint8_t code) {
    status = code;
    reply_.resize(mcfp::kHeaderSize);
  };
  if (!SplitTlvs(payload, tlvs_)) return fail(2);
  const auto encode = [&](std::uint8_t id) {
    if (const ModemState::Variable* variable = state_.Find(id))
      EncodeValue(id, variable->type, state_.Read(id), reply_);
  };
  request.variables.reserve(tlvs_.size());
  switch (header.command) {
    case mcfp::kDiscover:
      // Any device answers a discovery, whatever password it was sent with.
      for (const Tlv& tlv : tlvs_) request.variables.emplace_back(tlv.id, "");
      // A discovery answers with the members of group 0, whatever ids it asked for; the ids it
      // asked for are only logged.
      for (std::uint8_t member : state_.MembersOf(0)) encode(member);
      return;
    case mcfp::kGet: {
      // onlyPassword holds only when the get is non-empty and every id is kWebLoginPassword, so an
      // empty get, or one mixing ids, still needs a valid digest.
      bool onlyPassword = !tlvs_.empty();
      for (const Tlv& tlv : tlvs_) {
        request.variables.emplace_back(tlv.id, "");
        onlyPassword = onlyPassword && tlv.id == kWebLoginPassword;
      }
      // A readable administration password is handed to anyone who asks for it alone.
      if (!digestValid && !(onlyPassword && options_.webPasswordReadable)) return fail(1);
      for (const Tlv& tlv : tlvs_) {
        // While the password is unreadable, asking for it fails even with a valid digest.
        if (tlv.id == kWebLoginPassword && !options_.webPasswordReadable) return fail(2);
        const auto& members = state_.MembersOf(tlv.id);
        // A group id expands to all its members, which the state registers as readable.
        if (!members.empty()) {
          for (std::uint8_t member : members) encode(member);
          continue;
        }
        const ModemState::Variable* variable = state_.Find(tlv.id);
        // A variable this model lacks, or one that cannot be read, fails the whole get.
        if (variable == nullptr || (variable->access & MCFPAccess::readonly) == 0) return fail(2);
        encode(tlv.id);
      }
      // A get repeating ids can ask for more than one datagram holds; its length field would
      // wrap. Refused whole, as the client could not take a cut reply either.
      if (reply_.size() > mcfp::kSendBufferSize) return fail(2);
      return;
    }
    case mcfp::kSet: {
      std::vector<std::pair<std::uint8_t, std::string>> values;
      // Every TLV is decoded before the digest check, so the log records the values of
      // unauthenticated sets too. A value that fails to decode is logged as the hex of the bytes
      // after its TLV header.
      for (const Tlv& tlv : tlvs_) {
        const ModemState::Variable* variable = state_.Find(tlv.id);
        std::string value;
        if (variable == nullptr || DecodeValue(tlv.id, variable->type, value, tlv.whole) != 0) {
          request.variables.emplace_back(tlv.id, HexText(tlv.whole.subspan(3)));
          status = 2;
          continue;
        }
        request.variables.emplace_back(tlv.id, value);
        values.emplace_back(tlv.id, value);
      }
      // A bad digest answers status 1 even when a value also failed to decode, which would
      // otherwise give status 2.
      if (!digestValid) return fail(1);
      if (status != 0) return fail(status);
      // All or nothing: a set with one unknown or read-only variable changes nothing.
      for (const auto& [id, value] : values) {
        // A variable without the writeonly bit rejects the whole set before any Write, so values
        // are never partly applied.
        if ((state_.Find(id)->access & MCFPAccess::writeonly) == 0) return fail(2);
      }
      for (const auto& [id, value] : values) state_.Write(id, value);
      return;
    }
    default:
      // Any other command is answered with status 3 and an empty payload.
      return fail(3);
  }
}

void ModemSim::Reply(const mcfp::Header& header, std::uint8_t status,
                     const platform::DatagramAddress& to) {
  const SimFaults& faults = options_.faults;
  // Truncation happens before the header is written, so the length field matches the shortened
  // reply. A reply with no payload is left whole.
  if (faults.truncatedTlv && reply_.size() > mcfp::kHeaderSize) reply_.pop_back();
  mcfp::MacBytes mac = mac_;
  // Flips the lowest bit of the last MAC byte, so a MAC ending in 01 is sent ending in 00.
  if (faults.wrongMac) mac[5] ^= 0x01;
  // The uint8 cast wraps, so sequence 255 is answered as 0.
  const std::uint8_t sequence =
      faults.wrongSequence ? static_cast<std::uint8_t>(header.sequence + 1) : header.sequence;
  const std::size_t payloadLength = reply_.size() - mcfp::kHeaderSize;
  mcfp::WriteReplyHeader(reply_, header.command, sequence, mac, payloadLength, status);
  // This runs after WriteReplyHeader and overrides its length. The two bytes at kLengthOffset are
  // big-endian, so a 40-byte reply claims 41.
  if (faults.wrongLength) {
    const std::size_t length = reply_.size() + 1;
    reply_[mcfp::kLengthOffset] = static_cast<std::uint8_t>(length >> 8);
    reply_[mcfp::kLengthOffset + 1] = static_cast<std::uint8_t>(length);
  }
  // Replies carry no digest: the client does not examine one.
  if (Chance(faults.dropRate)) return;
  // The drop die is thrown first. A reply that survives may then be sent one extra time, and both
  // copies get the same delay.
  if (Chance(faults.duplicateRate)) SendLater(reply_, to);
  SendLater(reply_, to);
}

void ModemSim::SendLater(std::span<const std::uint8_t> datagram,
                         const platform::DatagramAddress& to) {
  // reply_ is reused by the next request, so a delayed send keeps its own copy.
  if (options_.faults.delayMs == 0) {
    socket_->SendTo(to, datagram);
    return;
  }
  After(options_.faults.delayMs, [this, to, copy = std::vector(datagram.begin(), datagram.end())] {
    socket_->SendTo(to, copy);
  });
}

void ModemSim::After(std::uint32_t ms, std::function<void()> action) {
  // The timer id is known only after StartTimer returns, so the callback reads it through a shared
  // pointer that is filled just after.
  auto timer = std::make_shared<platform::TimerId>(0);
  *timer = loop_.StartTimer(ms, [this, timer, action = std::move(action)] {
    // The timer is stopped and removed from timers_ before action() runs, so it fires once and the
    // destructor does not stop it again. The action itself may start new timers.
    loop_.StopTimer(*timer);
    std::erase(timers_, *timer);
    action();
  });
  timers_.push_back(*timer);
}

void ModemSim::RunAction() {
  // TakeAction also clears the stored action, so each action runs once.
  const auto action = state_.TakeAction();
  if (!action) return;
  switch (*action) {
    case 3:
      // Saves into the in-memory configuration first. When a state file is configured, it is then
      // rewritten whole with that text.
      state_.Save();
      if (!options_.stateFile.empty()) {
        std::ofstream saved(options_.stateFile, std::ios::trunc);
        saved << state_.SavedText();
      }
      break;
    case 7:
      state_.DropPpp();
      break;
    case 1:
      // Silent while restarting, then back with the saved configuration.
      resetting_ = true;
      // While resetting_ is set, Handle ignores every request. The timer clears it, and Reboot
      // restores the saved configuration, so unsaved writes are lost.
      After(options_.resetTimeMs, [this] {
        resetting_ = false;
        state_.Reboot();
      });
      break;
    default:
      break;
  }
}

void ModemSim::Log(const SimRequest& request) {
  // Writes one JSON object per line from the SimRequest fields. Flushing after each line keeps the
  // file complete up to the latest request while the simulator runs.
  if (!log_.is_open()) return;
  std::string line = "{\"command\":" + std::to_string(request.command) +
                     ",\"sequence\":" + std::to_string(request.sequence) +
                     ",\"target_mac\":" + JsonString(request.targetMac) +
                     ",\"digest_valid\":" + (request.digestValid ? "true" : "false") +
                     ",\"variables\":[";
  for (std::size_t i = 0; i < request.variables.size(); ++i) {
    if (i > 0) line += ",";
    line += "{\"id\":" + std::to_string(request.variables[i].first) +
            ",\"value\":" + JsonString(request.variables[i].second) + "}";
  }
  line += "],\"outcome\":" + JsonString(request.outcome) + "}\n";
  log_ << line << std::flush;
}
