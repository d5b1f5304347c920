/*
 * Supplies the Windows implementations for the platform factories: a message-queue event loop, and
 * a Winsock UDP network tied to the given loop and loopback setting.
 */
#include "platform/SystemLoop.h"

#include "platform/win32/MessageEventLoop.h"
#include "platform/win32/WinsockUdpNetwork.h"

namespace platform {

std::unique_ptr<EventLoop> MakeSystemEventLoop() {
  return std::make_unique<MessageEventLoop>();
}

std::unique_ptr<DatagramNetwork> MakeSystemDatagramNetwork(EventLoop& loop, bool loopbackOnly) {
  return std::make_unique<WinsockUdpNetwork>(loop, loopbackOnly);
}

}  // namespace platform
