#pragma once

#include <string>
#include <vector>

#include "ModemSim.h"

struct ModemSimCommandLine {
  ModemSimOptions options;
  bool help = false;
};

// Reads the command line (without the program name). Throws std::invalid_argument naming the
// option at fault.
ModemSimCommandLine ParseModemSimArguments(const std::vector<std::string>& arguments);

// The --help text: every option with its default.
std::string ModemSimHelp();
