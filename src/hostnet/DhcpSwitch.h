#pragma once

#include <string>

#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"

// Rewrites the TCP/IP settings of every adapter so that the next address comes from DHCP. On the
// NT layout the DHCP switching program at `dhcpProgramPath` is started, hidden and without
// waiting, once for every adapter interface; it sets EnableDHCP itself. Failed writes leave
// their values as they were; nothing is reported.
void SwitchHostToDhcp(platform::Registry& registry, const platform::SystemFacts& facts,
                      platform::Processes& processes, const std::string& dhcpProgramPath);

// `program` as the first word of a command line: quoted when its path holds a space.
std::string CommandLineFor(const std::string& program);

// Asks the platform to restart the computer at once; the program expects to end with it.
void RestartComputer(const platform::SystemFacts& facts, platform::Processes& processes);
