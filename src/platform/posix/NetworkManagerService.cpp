/*
 * Reads and changes the IPv4 method of the active wired connection through NetworkManager's D-Bus
 * API, using sd-bus. Each public method opens a Bus, finds the first active connection of the
 * wired type and fetches its profile with GetSettings. ActiveWiredMethod only parses the ipv4
 * method out of that reply. SwitchActiveWiredToAutomatic rebuilds the whole profile with ipv4 made
 * automatic, sends it with Update, then activates the connection again on its device. Bus and
 * Message own the sd-bus handles, so every early return releases them.
 */
#include "platform/posix/NetworkManagerService.h"

#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

// Every call goes to this bus name; the paths and interfaces below choose the object and method.
constexpr const char* kService = "org.freedesktop.NetworkManager";
constexpr const char* kManagerPath = "/org/freedesktop/NetworkManager";
constexpr const char* kManager = "org.freedesktop.NetworkManager";
constexpr const char* kActive = "org.freedesktop.NetworkManager.Connection.Active";
constexpr const char* kProfile = "org.freedesktop.NetworkManager.Settings.Connection";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kWiredType = "802-3-ethernet";
// Long enough for a polkit prompt's round trip, short enough not to hang the wizard for good.
constexpr std::uint64_t kCallTimeoutUsec = 25'000'000;

// Owns one bus connection. An empty address opens the system bus; any other address opens a client
// connection to that address. get() is null when opening fails, and both callers check it before
// any call.
class Bus {
 public:
  explicit Bus(const std::string& address) {
    if (address.empty()) {
      if (sd_bus_open_system(&bus_) < 0) bus_ = nullptr;
      return;
    }
    if (sd_bus_new(&bus_) < 0) {
      bus_ = nullptr;
      return;
    }
    // Any failed step drops the half-built connection; sd_bus_unref returns null, which leaves
    // bus_ null.
    if (sd_bus_set_address(bus_, address.c_str()) < 0 || sd_bus_set_bus_client(bus_, 1) < 0 ||
        sd_bus_start(bus_) < 0) {
      bus_ = sd_bus_unref(bus_);
    }
  }
  ~Bus() {
    // Queued outgoing messages are flushed before the connection closes.
    if (bus_) sd_bus_flush_close_unref(bus_);
  }
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;
  sd_bus* get() const { return bus_; }

 private:
  sd_bus* bus_ = nullptr;
};

// Owns one sd-bus message. out() hands its slot to the functions that create messages, and the
// destructor releases whatever was created there.
class Message {
 public:
  Message() = default;
  ~Message() { sd_bus_message_unref(message_); }
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;
  sd_bus_message* get() const { return message_; }
  sd_bus_message** out() { return &message_; }

 private:
  sd_bus_message* message_ = nullptr;
};

// A call to NetworkManager that never starts it by bus activation: a PC without it running is
// a PC it does not manage. `interactive` lets polkit ask the user for the right to change.
bool NewCall(sd_bus* bus, const std::string& path, const char* interface, const char* member,
             Message& call, bool interactive = false) {
  if (sd_bus_message_new_method_call(bus, call.out(), kService, path.c_str(), interface, member) <
      0) {
    return false;
  }
  if (sd_bus_message_set_auto_start(call.get(), 0) < 0) return false;
  return !interactive || sd_bus_message_set_allow_interactive_authorization(call.get(), 1) >= 0;
}

bool Send(sd_bus* bus, const Message& call, Message& reply) {
  // The error details are freed unread, so callers learn only success or failure.
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const int result = sd_bus_call(bus, call.get(), kCallTimeoutUsec, &error, reply.out());
  sd_bus_error_free(&error);
  return result >= 0;
}

// Reads property `name`; `reply` is left inside its variant of `type`.
bool GetProperty(sd_bus* bus, const std::string& path, const char* interface, const char* name,
                 const char* type, Message& reply) {
  Message call;
  // Properties.Get answers with a variant; an enter result of 0, which comes when the variant
  // holds another type, counts as failure here.
  return NewCall(bus, path, kProperties, "Get", call) &&
         sd_bus_message_append(call.get(), "ss", interface, name) >= 0 && Send(bus, call, reply) &&
         sd_bus_message_enter_container(reply.get(), 'v', type) > 0;
}

// A text or object path property (`type` "s" or "o").
std::optional<std::string> GetText(sd_bus* bus, const std::string& path, const char* interface,
                                   const char* name, const char* type) {
  Message reply;
  const char* value = nullptr;
  if (!GetProperty(bus, path, interface, name, type, reply) ||
      sd_bus_message_read_basic(reply.get(), type[0], &value) <= 0 || !value) {
    return std::nullopt;
  }
  return std::string(value);
}

std::optional<std::vector<std::string>> GetPaths(sd_bus* bus, const std::string& path,
                                                 const char* interface, const char* name) {
  Message reply;
  // The variant must hold an array of object paths. The loop reads until read_basic returns 0 at
  // the array's end.
  if (!GetProperty(bus, path, interface, name, "ao", reply) ||
      sd_bus_message_enter_container(reply.get(), 'a', "o") <= 0) {
    return std::nullopt;
  }
  std::vector<std::string> paths;
  const char* item = nullptr;
  int read = 0;
  while ((read = sd_bus_message_read_basic(reply.get(), 'o', &item)) > 0) paths.emplace_back(item);
  // A read error partway through the array discards the paths read so far.
  if (read < 0) return std::nullopt;
  return paths;
}

// The two paths that Update and ActivateConnection need.
struct WiredConnection {
  std::string profile;  // the settings object of the connection
  std::string device;   // "/" lets NetworkManager choose
};

// Failed means the list of active connections could not be read, which callers treat like an
// absent service. None means the list was read but holds no wired connection.
enum class Lookup { Found, None, Failed };

// The first active connection of the wired type, in NetworkManager's order.
Lookup FindActiveWired(sd_bus* bus, WiredConnection& found) {
  const auto active = GetPaths(bus, kManagerPath, kManager, "ActiveConnections");
  if (!active) return Lookup::Failed;
  for (const std::string& path : *active) {
    const auto type = GetText(bus, path, kActive, "Type", "s");
    // A connection whose type or profile cannot be read is skipped, not counted as a failure.
    if (!type || *type != kWiredType) continue;
    const auto profile = GetText(bus, path, kActive, "Connection", "o");
    if (!profile) continue;
    const auto devices = GetPaths(bus, path, kActive, "Devices");
    // An unreadable or empty device list falls back to "/".
    found = {*profile, devices && !devices->empty() ? devices->front() : "/"};
    return Lookup::Found;
  }
  return Lookup::None;
}

// On success `settings` holds the profile as a dict of section names to key dicts, left unread for
// the parsers below.
bool GetSettings(sd_bus* bus, const std::string& profile, Message& settings) {
  Message call;
  return NewCall(bus, profile, kProfile, "GetSettings", call) && Send(bus, call, settings);
}

// The "method" of section "ipv4" in a GetSettings reply. A profile without one gets
// NetworkManager's default, automatic.
std::optional<std::string> Ipv4MethodOf(sd_bus_message* settings) {
  // Example: sections "connection" and "ipv4" with method "manual" give "manual". A profile with
  // no ipv4 section, or an ipv4 section without "method", gives "auto".
  if (sd_bus_message_enter_container(settings, 'a', "{sa{sv}}") <= 0) return std::nullopt;
  std::string method = "auto";
  int entered = 0;
  while ((entered = sd_bus_message_enter_container(settings, 'e', "sa{sv}")) > 0) {
    const char* section = nullptr;
    if (sd_bus_message_read_basic(settings, 's', &section) <= 0) return std::nullopt;
    if (std::strcmp(section, "ipv4") != 0) {
      // Other sections are skipped whole, so the reader lands on the next entry.
      if (sd_bus_message_skip(settings, "a{sv}") < 0) return std::nullopt;
    } else {
      if (sd_bus_message_enter_container(settings, 'a', "{sv}") <= 0) return std::nullopt;
      int key = 0;
      while ((key = sd_bus_message_enter_container(settings, 'e', "sv")) > 0) {
        const char* name = nullptr;
        if (sd_bus_message_read_basic(settings, 's', &name) <= 0) return std::nullopt;
        const char* value = nullptr;
        if (std::strcmp(name, "method") == 0 &&
            sd_bus_message_read(settings, "v", "s", &value) > 0 && value) {
          method = value;
        } else if (sd_bus_message_skip(settings, "v") < 0) {
          return std::nullopt;
        }
        // Each dict entry is left before the next one is entered, or the next enter would not find
        // an entry.
        if (sd_bus_message_exit_container(settings) < 0) return std::nullopt;
      }
      // A negative result is a read error and fails the whole lookup; 0 only marks the end of the
      // ipv4 dict.
      if (key < 0 || sd_bus_message_exit_container(settings) < 0) return std::nullopt;
    }
    if (sd_bus_message_exit_container(settings) < 0) return std::nullopt;
  }
  if (entered < 0) return std::nullopt;
  return method;
}

// The ipv4 keys the switch replaces; a static gateway without addresses is refused by
// NetworkManager, so it goes altogether.
bool IsReplacedIpv4Key(const char* name) {
  for (const char* replaced : {"method", "addresses", "address-data", "gateway", "dns"}) {
    if (std::strcmp(name, replaced) == 0) return true;
  }
  return false;
}

// The trailing 0 is each array's element count, so address-data, addresses and dns are all sent as
// empty arrays. Gateway is not added back.
bool AppendAutomaticIpv4(sd_bus_message* update) {
  return sd_bus_message_append(update, "{sv}", "method", "s", "auto") >= 0 &&
         sd_bus_message_append(update, "{sv}", "address-data", "aa{sv}", 0) >= 0 &&
         sd_bus_message_append(update, "{sv}", "addresses", "aau", 0) >= 0 &&
         sd_bus_message_append(update, "{sv}", "dns", "au", 0) >= 0;
}

// Copies the ipv4 section with the automatic keys in place of the replaced ones.
bool CopyIpv4Section(sd_bus_message* settings, sd_bus_message* update) {
  if (sd_bus_message_enter_container(settings, 'a', "{sv}") <= 0 ||
      sd_bus_message_open_container(update, 'a', "{sv}") < 0) {
    return false;
  }
  int entered = 0;
  while ((entered = sd_bus_message_enter_container(settings, 'e', "sv")) > 0) {
    const char* name = nullptr;
    if (sd_bus_message_read_basic(settings, 's', &name) <= 0) return false;
    // Replaced keys are left out of the copy, and AppendAutomaticIpv4 adds their automatic values
    // at the end of the section.
    if (IsReplacedIpv4Key(name)) {
      if (sd_bus_message_skip(settings, "v") < 0) return false;
    } else if (sd_bus_message_open_container(update, 'e', "sv") < 0 ||
               sd_bus_message_append_basic(update, 's', name) < 0 ||
               sd_bus_message_copy(update, settings, 0) < 0 ||
               sd_bus_message_close_container(update) < 0) {
      return false;
    }
    if (sd_bus_message_exit_container(settings) < 0) return false;
  }
  // The automatic keys go in before the ipv4 dict is closed in `update` and left in `settings`.
  // The order matters, because append writes into the container that is open.
  return entered >= 0 && AppendAutomaticIpv4(update) &&
         sd_bus_message_close_container(update) >= 0 &&
         sd_bus_message_exit_container(settings) >= 0;
}

// The whole profile of a GetSettings reply, every section as it was but ipv4 made automatic.
bool AppendAutomaticProfile(sd_bus_message* settings, sd_bus_message* update) {
  if (sd_bus_message_enter_container(settings, 'a', "{sa{sv}}") <= 0 ||
      sd_bus_message_open_container(update, 'a', "{sa{sv}}") < 0) {
    return false;
  }
  bool sawIpv4 = false;
  int entered = 0;
  // Every section is written back in its original order, so the Update carries the full profile
  // from GetSettings with only ipv4 altered.
  while ((entered = sd_bus_message_enter_container(settings, 'e', "sa{sv}")) > 0) {
    const char* section = nullptr;
    if (sd_bus_message_read_basic(settings, 's', &section) <= 0 ||
        sd_bus_message_open_container(update, 'e', "sa{sv}") < 0 ||
        sd_bus_message_append_basic(update, 's', section) < 0) {
      return false;
    }
    const bool ipv4 = std::strcmp(section, "ipv4") == 0;
    sawIpv4 = sawIpv4 || ipv4;
    const bool copied =
        ipv4 ? CopyIpv4Section(settings, update) : sd_bus_message_copy(update, settings, 0) >= 0;
    if (!copied || sd_bus_message_close_container(update) < 0 ||
        sd_bus_message_exit_container(settings) < 0) {
      return false;
    }
  }
  if (entered < 0) return false;
  // A profile without an ipv4 section gets one holding only the automatic keys. The two closes end
  // first the key dict, then the section entry.
  if (!sawIpv4 &&
      (sd_bus_message_open_container(update, 'e', "sa{sv}") < 0 ||
       sd_bus_message_append_basic(update, 's', "ipv4") < 0 ||
       sd_bus_message_open_container(update, 'a', "{sv}") < 0 || !AppendAutomaticIpv4(update) ||
       sd_bus_message_close_container(update) < 0 || sd_bus_message_close_container(update) < 0)) {
    return false;
  }
  // Only the outer dict of `update` is closed here; `settings` is not read again.
  return sd_bus_message_close_container(update) >= 0;
}

}  // namespace

// A missing bus and a failed lookup both give ServiceAbsent. A profile that cannot be fetched or
// parsed, or whose method is anything but "auto", gives Other.
WiredNetworkService::Ipv4Method NetworkManagerService::ActiveWiredMethod() {
  const Bus bus(busAddress_);
  if (!bus.get()) return Ipv4Method::ServiceAbsent;
  WiredConnection wired;
  switch (FindActiveWired(bus.get(), wired)) {
    case Lookup::Failed:
      return Ipv4Method::ServiceAbsent;
    case Lookup::None:
      return Ipv4Method::NoWiredConnection;
    case Lookup::Found:
      break;
  }
  Message settings;
  if (!GetSettings(bus.get(), wired.profile, settings)) return Ipv4Method::Other;
  const auto method = Ipv4MethodOf(settings.get());
  return method && *method == "auto" ? Ipv4Method::Automatic : Ipv4Method::Other;
}

// True only when both Update and ActivateConnection succeed. A failure before Update is sent
// changes nothing. If only the activation fails, the stored profile has already been updated.
bool NetworkManagerService::SwitchActiveWiredToAutomatic() {
  const Bus bus(busAddress_);
  if (!bus.get()) return false;
  WiredConnection wired;
  if (FindActiveWired(bus.get(), wired) != Lookup::Found) return false;
  Message settings;
  Message update;
  Message updated;
  // GetSettings must come first, because AppendAutomaticProfile reads its reply. Both changing
  // calls are interactive, so polkit may prompt within kCallTimeoutUsec.
  if (!GetSettings(bus.get(), wired.profile, settings) ||
      !NewCall(bus.get(), wired.profile, kProfile, "Update", update, true) ||
      !AppendAutomaticProfile(settings.get(), update.get()) || !Send(bus.get(), update, updated)) {
    return false;
  }
  Message activate;
  Message activated;
  // The third path is the specific object; "/" leaves that choice to NetworkManager, in the same
  // way as the device fallback.
  return NewCall(bus.get(), kManagerPath, kManager, "ActivateConnection", activate, true) &&
         sd_bus_message_append(activate.get(), "ooo", wired.profile.c_str(), wired.device.c_str(),
                               "/") >= 0 &&
         Send(bus.get(), activate, activated);
}

}  // namespace platform
