/*
 * Turns the modemsim command line into ModemSimOptions and provides its help text. Options that
 * take a value are dispatched through a map of setters that parse and range-check the text. Bare
 * flags go through a map of bool pointers into the same options, and both kinds accept
 * "--name=value". The host is kept as text during parsing and combined with the final port only at
 * the end, so the two may come in either order. Every bad option raises std::invalid_argument
 * naming it.
 */
#include "ModemSimOptions.h"

#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

// Requires the whole text to be a decimal integer within min..max. from_chars accepts no leading
// spaces or plus sign, so "--port 70000" and "--port +80" both throw, and the message names the
// allowed range.
long long Number(const std::string& option, const std::string& text, long long min, long long max) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
    throw std::invalid_argument(option + " needs a number from " + std::to_string(min) + " to " +
                                std::to_string(max) + ", not '" + text + "'");
  return value;
}

// value starts at -1 and used at 0, so text that stod cannot parse fails the checks. used must
// reach the end of the text, so "0.5x", which stops at 3 of 4 characters, is refused. The negated
// range test also rejects NaN.
double Rate(const std::string& option, const std::string& text) {
  std::size_t used = 0;
  double value = -1;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
  }
  if (used != text.size() || !(value >= 0 && value <= 1))
    throw std::invalid_argument(option + " needs a rate from 0 to 1, not '" + text + "'");
  return value;
}

// The comparison is case-sensitive, so "Yes" or "on" is refused.
bool YesNo(const std::string& option, const std::string& text) {
  if (text == "yes" || text == "1" || text == "true") return true;
  if (text == "no" || text == "0" || text == "false") return false;
  throw std::invalid_argument(option + " needs yes or no, not '" + text + "'");
}

}  // namespace

ModemSimCommandLine ParseModemSimArguments(const std::vector<std::string>& arguments) {
  ModemSimCommandLine result;
  ModemSimOptions& o = result.options;
  // Seeded from the default address, so omitting --host keeps the default host.
  std::string host = o.address.HostText();
  using Setter = std::function<void(const std::string& option, const std::string& value)>;
  // Each setter receives the option name, which it uses in error messages, and the value text. A
  // repeated option simply overwrites the earlier one, so the last one wins.
  const std::map<std::string, Setter> valued{
      {"--host", [&](auto&, auto& v) { host = v; }},
      {"--port",
       [&](auto& n, auto& v) {
         // The range is checked before the narrowing cast, so the cast never wraps. Port 0 is
         // accepted.
         o.address.port = static_cast<std::uint16_t>(Number(n, v, 0, 65535));
       }},
      {"--mac", [&](auto&, auto& v) { o.identity.mac = v; }},
      {"--model", [&](auto&, auto& v) { o.identity.model = v; }},
      {"--modules", [&](auto&, auto& v) { o.identity.modules = v; }},
      {"--password", [&](auto&, auto& v) { o.identity.password = v; }},
      {"--web-password-readable", [&](auto& n, auto& v) { o.webPasswordReadable = YesNo(n, v); }},
      {"--line-vpi",
       [&](auto& n, auto& v) { o.line.vpi = static_cast<int>(Number(n, v, 0, 255)); }},
      {"--line-vci",
       [&](auto& n, auto& v) { o.line.vci = static_cast<int>(Number(n, v, 0, 65535)); }},
      {"--isp-protocol",
       [&](auto& n, auto& v) { o.isp.protocol = static_cast<int>(Number(n, v, 0, 255)); }},
      {"--isp-encapsulation",
       [&](auto& n, auto& v) { o.isp.encapsulation = static_cast<int>(Number(n, v, 0, 255)); }},
      {"--isp-user", [&](auto&, auto& v) { o.isp.user = v; }},
      {"--isp-password", [&](auto&, auto& v) { o.isp.password = v; }},
      {"--isp-ip", [&](auto&, auto& v) { o.isp.ipAddress = v; }},
      {"--isp-netmask", [&](auto&, auto& v) { o.isp.netmask = v; }},
      {"--isp-gateway", [&](auto&, auto& v) { o.isp.gateway = v; }},
      {"--isp-dns", [&](auto&, auto& v) { o.isp.dns = v; }},
      {"--dsl-polls",
       [&](auto& n, auto& v) { o.dslPolls = static_cast<int>(Number(n, v, 0, 1000000)); }},
      {"--wan-polls",
       [&](auto& n, auto& v) { o.wanPolls = static_cast<int>(Number(n, v, 0, 1000000)); }},
      {"--reset-time",
       [&](auto& n, auto& v) {
         // Limited to an hour, which keeps the value well inside the uint32 range after the cast.
         o.resetTimeMs = static_cast<std::uint32_t>(Number(n, v, 0, 3600000));
       }},
      {"--state", [&](auto&, auto& v) { o.stateFile = v; }},
      {"--log", [&](auto&, auto& v) { o.logFile = v; }},
      {"--drop-rate", [&](auto& n, auto& v) { o.faults.dropRate = Rate(n, v); }},
      {"--duplicate-rate", [&](auto& n, auto& v) { o.faults.duplicateRate = Rate(n, v); }},
      {"--delay",
       [&](auto& n, auto& v) {
         o.faults.delayMs = static_cast<std::uint32_t>(Number(n, v, 0, 600000));
       }},
      {"--error-status",
       [&](auto& n, auto& v) { o.faults.errorStatus = static_cast<int>(Number(n, v, 0, 15)); }},
      {"--seed",
       [&](auto& n, auto& v) { o.seed = static_cast<std::uint32_t>(Number(n, v, 0, 0xFFFFFFFF)); }},
  };
  // Flags take no following argument: a bare flag sets true, and "--wrong-mac=no" sets false
  // through YesNo.
  const std::map<std::string, bool*> flags{
      {"--wrong-mac", &o.faults.wrongMac},
      {"--wrong-sequence", &o.faults.wrongSequence},
      {"--wrong-length", &o.faults.wrongLength},
      {"--truncated-tlv", &o.faults.truncatedTlv},
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    // Only arguments starting with "--" are split at the first '='. "--name=" therefore gives an
    // empty value, while "-h=x" stays one name and is reported as unknown.
    if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    // --help only sets the field and parsing continues, so a later bad option still throws.
    if (name == "--help" || name == "-h") {
      result.help = true;
    } else if (const auto flag = flags.find(name); flag != flags.end()) {
      *flag->second = value ? YesNo(name, *value) : true;
    } else if (const auto setter = valued.find(name); setter != valued.end()) {
      // Without "=value", the next argument is taken as the value even if it starts with "--":
      // "--isp-user --log" sets the user to "--log".
      if (!value) {
        if (i + 1 >= arguments.size()) throw std::invalid_argument(name + " needs a value");
        value = arguments[++i];
      }
      setter->second(name, *value);
    } else {
      throw std::invalid_argument("unknown option " + name + " (see --help)");
    }
  }
  const auto address = platform::ParseDatagramAddress(host, o.address.port);
  if (!address)
    throw std::invalid_argument("--host needs a dotted IPv4 address, not '" + host + "'");
  o.address = *address;
  return result;
}

// The defaults quoted in this text are plain text, not read from ModemSimOptions, so changing a
// default there needs the matching change here.
std::string ModemSimHelp() {
  return R"(Usage: modemsim [options]
Simulates a DSL modem that speaks MCFP over UDP: it answers discovery from anyone and get and set
requests addressed to its MAC, checking their digest against its administration password. Once
it listens it prints one line "READY <host> <port> <MAC>".

Address and identity:
  --host ADDR              address to listen on (default 127.0.0.1)
  --port N                 UDP port; 0 picks a free one (default 64512)
  --mac HEX                MAC address, 12 hexadecimal digits (default 0050BA000001)
  --model NAME             "Module Name" answered to discovery (default DSL-X530N)
  --modules LIST           modules: WAP adds the wireless variables, VOIP the VoIP ones
                           (default DSL,WAP)
  --password TEXT          administration password, the digest key (default tovek)
  --web-password-readable yes|no
                           yes: a get of "Web Login Password" alone is answered whatever the
                           digest; no: it is answered with status 2 (default yes)

Line and ISP emulation:
  --line-vpi N, --line-vci N
                           PVC of the DSL line; the line comes up only when "PVC VPI" and
                           "PVC VCI" match (default 8 and 35)
  --isp-protocol N         account protocol: 3 PPPoE, 4 PPPoA, 2 Dynamic IP, 5 Static IP,
                           0 Bridge (default 3)
  --isp-encapsulation N    1 LLC, 2 VC Mux, 3 Routed LLC, 4 Routed VC Mux (default 1)
  --isp-user TEXT, --isp-password TEXT
                           PPP credentials of the account (default user@isp and secret)
  --isp-ip ADDR, --isp-netmask ADDR, --isp-gateway ADDR, --isp-dns ADDR
                           static addresses of the account (default 10.0.0.2, 255.255.255.0,
                           10.0.0.1, 10.0.0.1)
  --dsl-polls N            reads of "ADSL Link Status" before a matching line shows up
                           (default 1: the first read)
  --wan-polls N            reads of "Protocol Link Status" before a matching account shows up
                           (default 1)
  --reset-time MS          silence after "Action" 1 (reset) before the saved configuration
                           comes back (default 3000)
  --state FILE             saved configuration: read at start when it exists, written by
                           "Action" 3 (save); without it the configuration is kept in memory
"Action" 3 saves, 7 drops the PPP link, 1 resets (unsaved changes are lost).

Fault injection (every reply):
  --drop-rate R            chance 0..1 that a reply is not sent
  --duplicate-rate R       chance 0..1 that a reply is sent twice
  --delay MS               delay before each reply
  --wrong-mac              replies carry another device's MAC
  --wrong-sequence         replies carry the next sequence number
  --wrong-length           the length field is one more than the datagram
  --truncated-tlv          the last TLV of a reply loses its last byte
  --error-status N         every reply carries status N (0..15)
  --seed N                 seed of the fault dice (default 1)

Other:
  --log FILE               append one JSON line per request received: command, sequence,
                           target MAC, digest validity, decoded variables and the outcome
  --help                   this text
Options also take the form --name=value.
)";
}
