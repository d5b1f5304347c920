/*
 * Chooses the POSIX implementations behind the platform factories: a poll-based event loop and a
 * UDP network tied to a given loop.
 */
#include "platform/SystemLoop.h"

#include "platform/posix/PollEventLoop.h"
#include "platform/posix/UdpNetwork.h"

namespace platform {

std::unique_ptr<EventLoop> MakeSystemEventLoop() {
  return std::make_unique<PollEventLoop>();
}

std::unique_ptr<DatagramNetwork> MakeSystemDatagramNetwork(EventLoop& loop, bool loopbackOnly) {
  return std::make_unique<UdpNetwork>(loop, loopbackOnly);
}

}  // namespace platform
