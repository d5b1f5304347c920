#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hostnet/DhcpSwitch.h"
#include "hostnet/HostTcpIpState.h"
#include "hostnet/KvNetInterface.h"
#include "platform/fake/MemoryRegistry.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSystemFacts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::MemoryRegistry registry;
  const auto loaded =
      registry.LoadRegText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!loaded.ok) return 0;

  // Every layout over whatever values the text made, of whatever type and size.
  platform::FixedInterfaceList interfaces(
      {{0x1, 0x0A000002, 0, 0, 0xFFFFFF00}, {0x5, 0x7F000001, 0, 0, 0xFF000000}});
  for (std::uint32_t version : {0x0A04u, 0x0004u, 0x0005u, 0x0105u, 0x0006u}) {
    platform::FixedSystemFacts facts;
    facts.versionWord = version;
    IsHostOnDhcp(registry, facts);
    GetGatewayForAddress(registry, facts, "10.0.0.2");
    KvNetInterfaces records;
    EnumerateInterfaces(interfaces, registry, facts, records);
    platform::RecordingProcesses processes;
    SwitchHostToDhcp(registry, facts, processes, "DhcpSwitch.exe");
  }
  return 0;
}
