#pragma once

#include <memory>

#include "platform/DatagramSocket.h"
#include "platform/EventLoop.h"

namespace platform {

// The real event loop and UDP stack of the platform the program is built for, for programs and
// tests without a window: poll() and BSD sockets, or the message queue and Winsock.
std::unique_ptr<EventLoop> MakeSystemEventLoop();
std::unique_ptr<DatagramNetwork> MakeSystemDatagramNetwork(
    EventLoop& loop, bool loopbackOnly = LoopbackOnlyFromEnvironment());

}  // namespace platform
