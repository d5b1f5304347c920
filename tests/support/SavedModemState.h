#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "ModemState.h"

using ModemValues = std::map<std::uint8_t, std::string>;

// The configuration a simulator program saved (its --state file: "id=value" lines) where it
// differs from the factory configuration of a modem of that identity.
inline ModemValues SavedChanges(const std::string& savedText, const ModemIdentity& identity = {}) {
  const ModemState factory(identity, SimLine{}, SimIspAccount{}, 1, 1);
  ModemValues changed;
  std::istringstream lines(savedText);
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const auto id = static_cast<std::uint8_t>(std::stoi(line.substr(0, equals)));
    const ModemState::Variable* variable = factory.Find(id);
    const std::string value = line.substr(equals + 1);
    if (!variable || variable->value != value) changed[id] = value;
  }
  return changed;
}
