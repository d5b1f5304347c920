// Requests reach the simulator from anyone on the segment. Input: a mode byte, a fault byte, then
// the datagram. The mode byte's bits 0 to 3 choose which header fields are made right (magic,
// length, target MAC, digest) so that the fuzzer also reaches the get and set handling behind
// the checks; bit 4 turns the request log on, bit 5 the saved-state file, bit 6 the faults the
// fault byte chooses. Whatever arrives, the simulator answers within bounds: at most two replies
// (one duplicated), each a well-formed reply to the sender; one printable log line; a set it
// accepts reads back; a saved state that loads as it was written.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ModemSim.h"
#include "ScratchFile.h"
#include "mcfp/MCFPDatagram.h"
#include "platform/fake/MemoryNetwork.h"
#include "platform/fake/VirtualEventLoop.h"

namespace {

constexpr std::uint8_t kAction = 5;

SimFaults FaultsOf(std::uint8_t choice) {
  SimFaults faults;
  faults.wrongMac = choice & 0x01;
  faults.wrongSequence = choice & 0x02;
  faults.wrongLength = choice & 0x04;
  faults.truncatedTlv = choice & 0x08;
  faults.dropRate = choice & 0x10 ? 0.5 : 0;
  faults.duplicateRate = choice & 0x20 ? 0.5 : 0;
  faults.delayMs = choice & 0x40 ? 100 : 0;
  faults.errorStatus = choice & 0x80 ? choice & 0x0F : -1;
  return faults;
}

bool ReplyWithinBounds(const std::vector<std::uint8_t>& reply, const mcfp::Header& request,
                       const SimFaults& faults, const mcfp::MacBytes& modemMac) {
  if (reply.size() > mcfp::kReceiveBufferSize) return false;
  const auto header = mcfp::ReadHeader(reply);
  if (!header) return false;
  mcfp::MacBytes mac = modemMac;
  if (faults.wrongMac) mac[5] ^= 0x01;
  const auto sequence =
      static_cast<std::uint8_t>(request.sequence + (faults.wrongSequence ? 1 : 0));
  const std::size_t length = reply.size() + (faults.wrongLength ? 1 : 0);
  return header->command == request.command && header->sequence == sequence &&
         header->totalLength == length && header->mac == mac &&
         (faults.errorStatus < 0 || header->status == faults.errorStatus);
}

bool PrintableLine(const std::string& log) {
  if (!log.starts_with("{\"command\":") || !log.ends_with("}\n")) return false;
  for (std::size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i] < 0x20 || log[i] > 0x7E) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile logFile("modemsim-log");
  static const ScratchFile stateFile("modemsim-state");
  if (size < 2) return 0;
  const std::uint8_t mode = data[0];
  std::vector<std::uint8_t> datagram(data + 2, data + size);

  platform::VirtualEventLoop loop;
  platform::MemoryNetwork network(loop);
  ModemSimOptions options;
  options.address = {0x0A000001, mcfp::kPort};
  options.resetTimeMs = 10;
  logFile.Remove();
  stateFile.Remove();
  if (mode & 0x10) options.logFile = logFile.path;
  if (mode & 0x20) options.stateFile = stateFile.path;
  if (mode & 0x40) options.faults = FaultsOf(data[1]);
  ModemSim modem(loop, network, options);
  const mcfp::MacBytes mac = {0x00, 0x50, 0xBA, 0x00, 0x00, 0x01};

  if (datagram.size() >= mcfp::kHeaderSize) {
    if (mode & 1) std::copy(mcfp::kMagic.begin(), mcfp::kMagic.end(), datagram.begin());
    if (mode & 2) {
      datagram[mcfp::kLengthOffset] = static_cast<std::uint8_t>(datagram.size() >> 8);
      datagram[mcfp::kLengthOffset + 1] = static_cast<std::uint8_t>(datagram.size());
    }
    if (mode & 4) std::copy(mac.begin(), mac.end(), datagram.begin() + mcfp::kMacOffset);
    if (mode & 8) {
      const auto digest = mcfp::ComputeDigest(datagram, "tovek");
      std::copy(digest.begin(), digest.end(), datagram.begin() + mcfp::kDigestOffset);
    }
  }
  const platform::DatagramAddress sender{platform::kLoopbackHost, 50000};
  network.Inject(sender, options.address, datagram);
  for (int i = 0; i < 4 && modem.Requests().empty(); ++i) loop.ProcessMessages();
  if (modem.Requests().size() != 1) __builtin_trap();
  const SimRequest& request = modem.Requests().front();

  // A set answered with success holds what it set until the reset below brings the saved
  // configuration back.
  if (request.command == mcfp::kSet && request.outcome == "status 0" &&
      options.faults.errorStatus < 0) {
    std::map<std::uint8_t, std::string> set;
    for (const auto& [id, value] : request.variables) set[id] = value;
    const auto values = modem.State().Values();
    for (const auto& [id, value] : set) {
      if (id != kAction && values.at(id) != value) __builtin_trap();
    }
  }

  // Delayed replies and a reset run their course.
  while (loop.Now() < 1000) loop.ProcessMessages();
  const auto header = mcfp::ReadHeader(datagram);
  int replies = 0;
  for (const platform::MemoryDatagram& sent : network.Sent()) {
    if (sent.from != options.address) continue;
    ++replies;
    if (!header || sent.to != sender ||
        !ReplyWithinBounds(sent.bytes, *header, options.faults, mac))
      __builtin_trap();
  }
  const bool ignored = request.outcome.starts_with("ignored");
  if (replies > 2 || (ignored && replies > 0) ||
      (!ignored && replies == 0 && options.faults.dropRate == 0))
    __builtin_trap();

  if (!options.logFile.empty() && !PrintableLine(logFile.Read())) __builtin_trap();
  if (!options.stateFile.empty()) {
    const std::string saved = stateFile.Read();
    if (!saved.empty() && saved != modem.State().SavedText()) __builtin_trap();
    ModemState reloaded(ModemIdentity{}, SimLine{}, SimIspAccount{}, 1, 1);
    reloaded.LoadSaved(saved);
    if (!saved.empty() && reloaded.SavedText() != saved) __builtin_trap();
  }
  return 0;
}
