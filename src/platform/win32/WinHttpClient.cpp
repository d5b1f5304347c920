/*
 * Performs a blocking HTTP GET while keeping the caller's event loop turning. The address is
 * completed and split with WinHttpCrackUrl and checked against the loopback rule. A session, a
 * connection and a request are then opened, with a single time-out used for every phase. Sending
 * and receiving run on a worker thread while the calling thread pumps the loop until the worker
 * raises its flag. Any failure is thrown as KvError naming the address, and only whether a
 * response arrived is checked.
 */
#include "platform/win32/WinHttpClient.h"

#include <windows.h>
// after <windows.h>, whose types it uses
#include <winhttp.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "common/KvError.h"
#include "platform/DatagramSocket.h"
#include "platform/EventLoop.h"
#include "platform/Ipv4Text.h"

namespace platform {
namespace {

[[noreturn]] void Fail(const std::string& address, const std::string& why) {
  throw KvError("HTTP GET of " + address + " failed: " + why, 0);
}

struct InternetDeleter {
  // Lets unique_ptr close the session and connection handles on every path, including the throws
  // from Fail.
  void operator()(HINTERNET handle) const { ::WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetDeleter>;

// Addresses are ASCII URLs; WinHTTP takes them wide.
std::wstring Wide(const std::string& text) {
  // Widens byte by byte, so only ASCII text maps correctly.
  return std::wstring(text.begin(), text.end());
}

std::string Narrow(const wchar_t* text, DWORD length) {
  std::string out;
  // Each character is masked to 7 bits, so a non-ASCII host character turns into some ASCII
  // character instead of failing.
  for (DWORD i = 0; i < length; ++i) out += static_cast<char>(text[i] & 0x7F);
  return out;
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;
  // A dotted IPv4 address that the helper calls loopback qualifies; other names, even ones that
  // resolve to a loopback address, do not.
  const auto address = Ipv4FromDotted(host);
  return address && IsLoopbackIpv4(*address);
}

struct Target {
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring path;
  bool secure = false;
};

std::optional<Target> Crack(const std::string& address) {
  const std::wstring url =
      Wide(address.find("://") == std::string::npos ? "http://" + address : address);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // Lengths of -1 with null pointers make WinHttpCrackUrl point into url instead of copying, so
  // the pieces are copied into Target before url goes away.
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!::WinHttpCrackUrl(url.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0) return {};
  // Schemes other than http and https are rejected, and the caller reports them as having no host.
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return {};
  Target target;
  target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  target.port = parts.nPort;
  target.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  // The query string stays with the path; e.g. "/status?x=1".
  target.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  // A bare host yields an empty path, so "/" is sent instead.
  if (target.path.empty()) target.path = L"/";
  target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  return target;
}

}  // namespace

void WinHttpClient::Get(const std::string& address, std::uint32_t timeoutMs, EventLoop& loop) {
  const auto target = Crack(address);
  if (!target) Fail(address, "no host in the address");
  const std::string host = Narrow(target->host.data(), static_cast<DWORD>(target->host.size()));
  if (LoopbackOnlyFromEnvironment() && !IsLoopbackHost(host)) Fail(address, "not a loopback host");

  // No proxy is used, so the request goes straight to the host.
  const Internet session(::WinHttpOpen(L"dslsetup", WINHTTP_ACCESS_TYPE_NO_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) Fail(address, "no WinHTTP session");
  // The time-out is clamped to the largest int because WinHttpSetTimeouts takes int values.
  const int timeout = static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF));
  ::WinHttpSetTimeouts(session.get(), timeout, timeout, timeout, timeout);
  const Internet connection(::WinHttpConnect(session.get(), target->host.c_str(), target->port, 0));
  if (!connection) Fail(address, "no connection handle");
  const HINTERNET request = ::WinHttpOpenRequest(
      connection.get(), L"GET", target->path.c_str(), nullptr, WINHTTP_NO_REFERER,
      WINHTTP_DEFAULT_ACCEPT_TYPES, target->secure ? WINHTTP_FLAG_SECURE : 0);
  if (request == nullptr) Fail(address, "no request handle");

  // answered and error are written only by the worker and read after join, which orders them;
  // finished is atomic because the loop polls it at the same time.
  std::atomic<bool> finished = false;
  bool answered = false;
  DWORD error = 0;
  std::thread worker([&] {
    answered = ::WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                    WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
               ::WinHttpReceiveResponse(request, nullptr);
    if (!answered) error = ::GetLastError();
    finished = true;
  });
  // The loop runs meanwhile; it wakes at least every idle slice to look at the flag. WinHTTP's
  // own time-outs end the transfer.
  while (!finished) loop.ProcessMessages();
  worker.join();
  ::WinHttpCloseHandle(request);
  // A time-out is told apart from other failures by WinHTTP's own error code.
  if (error == ERROR_WINHTTP_TIMEOUT) Fail(address, "no answer in time");
  if (!answered) Fail(address, "no connection (error " + std::to_string(error) + ")");
}

}  // namespace platform
