#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "NetnsSegment.h"

// A simulator inside `space` listening on 0.0.0.0:64512, as a modem does; `options` are more
// modemsim options. Null, with a test failure, when it does not start.
inline std::unique_ptr<ChildProcess> StartSegmentModem(const std::string& space,
                                                       const std::vector<std::string>& options) {
  std::vector<std::string> argv{MODEMSIM_PATH, "--host", "0.0.0.0", "--port", "64512"};
  argv.insert(argv.end(), options.begin(), options.end());
  auto modem = std::make_unique<ChildProcess>(NetnsSegment::Inside(space, argv));
  const auto ready = modem->ReadLine(10000);
  if (!ready || !ready->starts_with("READY 0.0.0.0 64512 ")) {
    ADD_FAILURE() << "the simulator did not start in " << space << ": "
                  << ready.value_or("(nothing)");
    return nullptr;
  }
  return modem;
}
