/*
 * Holds the simulated device's variables, built from the built-in MCFP tables with factory values;
 * wireless and VoIP tables are added according to the modules. Reads of the two link status
 * variables count polls. They report the line or account as up only when the written configuration
 * matches the simulated line and ISP account and enough polls have passed. Writes to Action are
 * held aside until TakeAction. The writable variables form the configuration, which is copied into
 * saved_, restored by Reboot and serialised as id=value lines for the state file.
 */
#include "ModemState.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "mcfp/MCFPTables.h"

namespace {

// Ids of the built-in tables the simulator gives a behaviour.
constexpr std::uint8_t kAdslLinkStatus = 17;
constexpr std::uint8_t kProtocolLinkStatus = 91;
constexpr std::uint8_t kAction = 5;
constexpr std::uint8_t kVpi = 50, kVci = 51, kProtocol = 52, kEncapsulation = 53;
constexpr std::uint8_t kWanIp = 20, kNetmask = 21, kGateway = 22, kDns = 24;
constexpr std::uint8_t kPppoaUser = 103, kPppoaPassword = 104;
constexpr std::uint8_t kPppoeUser = 106, kPppoePassword = 107;

// Splits a comma-separated list, trims spaces and tabs from each piece and compares
// case-insensitively, so "dsl, wap" contains "WAP" but "WAP2" does not.
bool HasModule(const std::string& modules, const std::string& wanted) {
  std::stringstream list(modules);
  std::string piece;
  while (std::getline(list, piece, ',')) {
    piece.erase(0, piece.find_first_not_of(" \t"));
    piece.erase(piece.find_last_not_of(" \t") + 1);
    if (std::equal(piece.begin(), piece.end(), wanted.begin(), wanted.end(),
                   [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
      return true;
  }
  return false;
}

// Ids missing from this map start with an empty value.
std::map<std::uint8_t, std::string> FactoryValues(const ModemIdentity& identity) {
  return {
      {1, identity.model},
      {2, identity.mac},
      {3, "192.168.1.1"},
      {4, "255.255.255.0"},
      {59, identity.password},
      {50, "8"},
      {51, "35"},
      {52, "3"},
      {53, "1"},
      {54, "1492"},
      {20, "0.0.0.0"},
      {21, "0.0.0.0"},
      {22, "0.0.0.0"},
      {24, "0.0.0.0"},
      {101, "1"},
      {99, "wireless"},
      {96, "6"},
      {234, "0"},
      {17, "0"},
      {91, "0"},
      {5, "0"},
  };
}

// Backslash and newline are escaped so each saved value stays on its own id=value line.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

// Reverses Escape: "\n" becomes a newline, and a backslash before any other character keeps that
// character. A lone backslash at the end is kept as is.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      out += text[i + 1] == 'n' ? '\n' : text[i + 1];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

ModemState::ModemState(ModemIdentity identity, SimLine line, SimIspAccount isp, int dslPolls,
                       int wanPolls)
    : identity_(std::move(identity)),
      line_(line),
      isp_(std::move(isp)),
      dslPollsNeeded_(dslPolls),
      wanPollsNeeded_(wanPolls) {
  std::vector<std::span<const _MCFPVarDef>> tables{
      DiscoveryTable, LoginTable,      DSLConnectionTable,  StaticIPTable, PPPoAUserTable,
      PPPoEUserTable, ADSLStatusTable, ProtocolStatusTable, ActionTable};
  // With modules "DSL,WAP", the two wireless tables are added and the VoIP table is not.
  if (HasModule(identity_.modules, "WAP")) {
    tables.push_back(WirelessRadioTable);
    tables.push_back(WirelessSecurityTable);
  }
  if (HasModule(identity_.modules, "VOIP")) tables.push_back(VOIPTable);

  const auto factory = FactoryValues(identity_);
  const auto factoryValue = [&](std::uint8_t id) {
    const auto it = factory.find(id);
    return it != factory.end() ? it->second : std::string();
  };
  // Entries with an empty name are skipped. A definition with members becomes a group: each member
  // becomes a read-only variable, and the group id itself gets no variable. When tables repeat an
  // id, the later definition replaces the earlier one.
  for (const auto& table : tables) {
    for (const _MCFPVarDef& def : table) {
      if (def.name.empty()) continue;
      if (def.members != nullptr) {
        std::vector<std::uint8_t>& members = groups_[def.id];
        for (int i = 0; i < def.members->Count(); ++i) {
          const _MCFPResponseVar& member = def.members->At(i);
          members.push_back(member.id);
          variables_[member.id] =
              Variable{member.type, MCFPAccess::readonly, factoryValue(member.id)};
        }
        continue;
      }
      variables_[def.id] = Variable{def.type, def.access, factoryValue(def.id)};
    }
  }
  // Filled only after every insertion, and it points at map nodes that later insertions do not
  // move.
  for (auto& [id, variable] : variables_) byId_[id] = &variable;
  // Because saved_ starts as the factory configuration, a reset before any save restores factory
  // values.
  saved_ = Configuration();
}

const ModemState::Variable* ModemState::Find(std::uint8_t id) const {
  return byId_[id];
}

// The static empty vector gives callers a valid reference for ids that are not groups.
const std::vector<std::uint8_t>& ModemState::MembersOf(std::uint8_t id) const {
  static const std::vector<std::uint8_t> none;
  const auto it = groups_.find(id);
  return it != groups_.end() ? it->second : none;
}

std::map<std::uint8_t, std::string> ModemState::Values() const {
  std::map<std::uint8_t, std::string> values;
  for (const auto& [id, variable] : variables_) values[id] = variable.value;
  return values;
}

std::string ModemState::Value(std::uint8_t id) const {
  const Variable* variable = Find(id);
  return variable != nullptr ? variable->value : std::string();
}

std::string ModemState::Read(std::uint8_t id) {
  // Every read of ADSL Link Status counts, whether the line matches or not, and the count rises
  // before the test. With dslPolls 1 the first matching read is up; with 2, the second. Reads made
  // while the VPI/VCI was wrong still count.
  if (id == kAdslLinkStatus) {
    ++dslPolls_;
    return DslUp() ? std::to_string(line_.upStatus) : "0";
  }
  if (id == kProtocolLinkStatus) {
    // Account reads count only while the line is up, so wanPolls counts reads made after the line
    // came up.
    if (DslUp()) ++wanPolls_;
    return WanUp() ? "1" : "0";
  }
  return Value(id);
}

bool ModemState::Write(std::uint8_t id, const std::string& value) {
  const auto it = variables_.find(id);
  // Unknown and non-writable ids are refused with false.
  if (it == variables_.end() || (it->second.access & MCFPAccess::writeonly) == 0) return false;
  // An Action write is held in action_ rather than in the variable, so it never enters the
  // configuration. atoi gives 0 for non-numeric text.
  if (id == kAction) {
    action_ = std::atoi(value.c_str());
    return true;
  }
  it->second.value = value;
  return true;
}

std::optional<int> ModemState::TakeAction() {
  return std::exchange(action_, std::nullopt);
}

std::map<std::uint8_t, std::string> ModemState::Configuration() const {
  std::map<std::uint8_t, std::string> configuration;
  for (const auto& [id, variable] : variables_) {
    // The writable variables other than Action form the configuration that SavedText and Reboot
    // work with.
    if (variable.access & MCFPAccess::writeonly && id != kAction)
      configuration[id] = variable.value;
  }
  return configuration;
}

std::string ModemState::SavedText() const {
  std::string text;
  for (const auto& [id, value] : saved_) text += std::to_string(id) + "=" + Escape(value) + "\n";
  return text;
}

// Lines without '=', and lines whose id is unknown, Action or not writable, are skipped. Ids
// absent from the file keep their earlier value in saved_, and Reboot then applies what was read.
void ModemState::LoadSaved(const std::string& text) {
  std::stringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    // The id is decimal digits alone: a wider number must not wrap onto another variable.
    unsigned id = 0;
    const char* const idEnd = line.data() + equals;
    const auto [end, error] = std::from_chars(line.data(), idEnd, id);
    if (error != std::errc() || end != idEnd || id > 255) continue;
    const auto it = variables_.find(static_cast<std::uint8_t>(id));
    if (it == variables_.end() || id == kAction || (it->second.access & MCFPAccess::writeonly) == 0)
      continue;
    saved_[static_cast<std::uint8_t>(id)] = Unescape(line.substr(equals + 1));
  }
  Reboot();
}

void ModemState::Reboot() {
  // Copies the saved values over the current ones and clears both poll counters. The line and
  // account then need their configured number of reads to come up again.
  for (const auto& [id, value] : saved_) variables_[id].value = value;
  dslPolls_ = 0;
  wanPolls_ = 0;
}

bool ModemState::DslMatches() const {
  // Compared as text, so a written VPI of "08" does not match a line VPI of 8.
  return line_.connected && Value(kVpi) == std::to_string(line_.vpi) &&
         Value(kVci) == std::to_string(line_.vci);
}

bool ModemState::WanMatches() const {
  if (Value(kProtocol) != std::to_string(isp_.protocol)) return false;
  if (Value(kEncapsulation) != std::to_string(isp_.encapsulation)) return false;
  // Protocol 3 checks the PPPoE credentials, 4 the PPPoA ones and 5 the four static addresses. Any
  // other protocol needs only protocol and encapsulation to match.
  switch (isp_.protocol) {
    case 3:
      return Value(kPppoeUser) == isp_.user && Value(kPppoePassword) == isp_.password;
    case 4:
      return Value(kPppoaUser) == isp_.user && Value(kPppoaPassword) == isp_.password;
    case 5:
      return Value(kWanIp) == isp_.ipAddress && Value(kNetmask) == isp_.netmask &&
             Value(kGateway) == isp_.gateway && Value(kDns) == isp_.dns;
    default:
      return true;
  }
}

bool ModemState::DslUp() const {
  return DslMatches() && dslPolls_ >= dslPollsNeeded_;
}

bool ModemState::WanUp() const {
  // The account is never up while the line is down.
  return DslUp() && WanMatches() && wanPolls_ >= wanPollsNeeded_;
}
