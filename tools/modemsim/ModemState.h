#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mcfp/MCFPTypes.h"

// The line the modem is plugged into: the DSL line comes up only on this PVC.
struct SimLine {
  int vpi = 8;
  int vci = 35;
  bool connected = true;  // false: no telephone line plugged in, the DSL link never comes up
  int upStatus = 1;       // the "ADSL Link Status" value of a line that is up
};

// The subscriber's account at the ISP: the WAN link comes up only for matching settings.
struct SimIspAccount {
  int protocol = 3;       // 3 PPPoE, 4 PPPoA, 2 Dynamic IP, 5 Static IP, 0 Bridge
  int encapsulation = 1;  // 1 LLC, 2 VC Mux, 3 Routed LLC, 4 Routed VC Mux
  std::string user = "user@isp";
  std::string password = "secret";
  std::string ipAddress = "10.0.0.2";
  std::string netmask = "255.255.255.0";
  std::string gateway = "10.0.0.1";
  std::string dns = "10.0.0.1";
};

struct ModemIdentity {
  std::string mac = "0050BA000001";  // 12 hexadecimal digits
  std::string model = "DSL-X530N";
  std::string modules = "DSL,WAP";  // "WAP" adds the wireless variables, "VOIP" the VoIP ones
  std::string password = "tovek";   // administration password, also the digest key
};

// The device's variables with their factory values, the running and the saved configuration,
// and the line and ISP emulation. Values are held in the codec's text form with option values
// as numbers ("3", not "PPPoE").
class ModemState {
 public:
  struct Variable {
    MCFPValueType type = MCFPValueType::group;
    std::uint8_t access = 0;
    std::string value;
  };

  ModemState(ModemIdentity identity, SimLine line, SimIspAccount isp, int dslPolls, int wanPolls);
  ModemState(const ModemState&) = delete;
  ModemState& operator=(const ModemState&) = delete;

  // The variable with this id on this device, or null.
  const Variable* Find(std::uint8_t id) const;
  // The group members answering a request for `id` (the discovery group), else empty.
  const std::vector<std::uint8_t>& MembersOf(std::uint8_t id) const;

  // Every variable's stored value by id (status variables as stored, not polled).
  std::map<std::uint8_t, std::string> Values() const;
  // A read for the wire; status variables are computed, and reading them counts as a poll.
  std::string Read(std::uint8_t id);
  // Writes a writable variable; false when the id is unknown or not writable. "Action" runs.
  bool Write(std::uint8_t id, const std::string& value);

  // What "Action" asked for last: 1 reset, 3 save, 7 drop PPP; consumed by the caller.
  std::optional<int> TakeAction();

  // Saved configuration: the text of a state file, one "id=value" per line.
  std::string SavedText() const;
  void LoadSaved(const std::string& text);
  void Save() { saved_ = Configuration(); }
  // A power cycle: the saved configuration comes back, unsaved changes are lost, links drop.
  void Reboot();
  void DropPpp() { wanPolls_ = 0; }

  bool DslUp() const;
  bool WanUp() const;
  const ModemIdentity& Identity() const { return identity_; }

 private:
  std::map<std::uint8_t, std::string> Configuration() const;
  std::string Value(std::uint8_t id) const;
  bool DslMatches() const;
  bool WanMatches() const;

  ModemIdentity identity_;
  SimLine line_;
  SimIspAccount isp_;
  int dslPollsNeeded_;
  int wanPollsNeeded_;
  int dslPolls_ = 0;
  int wanPolls_ = 0;
  std::map<std::uint8_t, Variable> variables_;
  std::array<Variable*, 256> byId_{};  // the entries of variables_, for lookups on every request
  std::map<std::uint8_t, std::vector<std::uint8_t>> groups_;
  std::map<std::uint8_t, std::string> saved_;
  std::optional<int> action_;
};
