/*
 * Implements the Windows event loop on the thread's message queue. The constructor starts Winsock,
 * registers the window class once per process and creates a message-only window whose user data
 * points back at this loop. WatchReadable asks Winsock to post kSocketMessage to that window for a
 * socket, and WindowProc recovers the loop from the user data so that SocketReady can run every
 * handler watching that socket. ProcessMessages first drains the queue and any due timers, and
 * blocks only when neither ran anything, waiting no longer than the nearest timer deadline or the
 * idle slice.
 */
#include "platform/win32/MessageEventLoop.h"

#include <winsock2.h>

#include <algorithm>
#include <vector>

#include "common/KvError.h"
#include "platform/win32/Winsock.h"

namespace platform {
namespace {

constexpr UINT kSocketMessage = WM_APP + 1;
constexpr char kWindowClass[] = "DslsetupSocketWindow";

void RegisterWindowClass(WNDPROC procedure) {
  // The static lambda runs once per process, so the first procedure passed is the one registered;
  // a failed registration is remembered, and every later construction throws as well.
  static const bool registered = [procedure] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    return ::RegisterClassExA(&windowClass) != 0;
  }();
  if (!registered) throw KvError("cannot register the socket window class", 0);
}

}  // namespace

MessageEventLoop::MessageEventLoop() {
  EnsureWinsock();
  RegisterWindowClass(&MessageEventLoop::WindowProc);
  window_ = ::CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              ::GetModuleHandleA(nullptr), nullptr);
  if (window_ == nullptr) throw KvError("cannot create the socket window", 0);
  ::SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageEventLoop::~MessageEventLoop() {
  // Each watched socket has its notifications switched off before the window is destroyed, so
  // Winsock is no longer asked to post to that window.
  for (const auto& [id, watch] : watches_)
    ::WSAAsyncSelect(static_cast<SOCKET>(watch.socket.value), window_, 0, 0);
  ::DestroyWindow(window_);
}

WatchId MessageEventLoop::WatchReadable(SocketHandle socket, std::function<void()> onReadable) {
  // Ids start at 1 and only grow, so 0 is never handed out and callers can use it to mean no
  // watch.
  const WatchId id = nextWatch_++;
  watches_.emplace(id, Watch{socket, std::move(onReadable)});
  // FD_CLOSE too: a reset socket must reach its reader, which then sees the failed read.
  ::WSAAsyncSelect(static_cast<SOCKET>(socket.value), window_, kSocketMessage, FD_READ | FD_CLOSE);
  return id;
}

void MessageEventLoop::Unwatch(WatchId id) {
  const auto it = watches_.find(id);
  if (it == watches_.end()) return;
  const SocketHandle socket = it->second.socket;
  watches_.erase(it);
  // Two watches may share one socket, but WSAAsyncSelect works per socket, so notification stops
  // only when the last watch on it is removed.
  const bool stillWatched = std::any_of(watches_.begin(), watches_.end(), [&](const auto& entry) {
    return entry.second.socket.value == socket.value;
  });
  // Messages already queued for it find no watch and are dropped.
  if (!stillWatched) ::WSAAsyncSelect(static_cast<SOCKET>(socket.value), window_, 0, 0);
}

LRESULT CALLBACK MessageEventLoop::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == kSocketMessage) {
    auto* loop = reinterpret_cast<MessageEventLoop*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    // wParam carries the socket, and the event and error in lParam are ignored, so FD_READ and
    // FD_CLOSE reach the same handlers.
    if (loop != nullptr) loop->SocketReady(static_cast<std::intptr_t>(wParam));
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

void MessageEventLoop::SocketReady(std::intptr_t socket) {
  // Copies of the ids: a handler may add or remove watches, or wait on this loop again.
  std::vector<WatchId> ready;
  for (const auto& [id, watch] : watches_)
    if (watch.socket.value == socket) ready.push_back(id);
  for (const WatchId id : ready) {
    if (auto it = watches_.find(id); it != watches_.end()) {
      // The callback is copied before the call because a handler that unwatches itself erases the
      // map entry, which would destroy the function while it runs.
      auto callback = it->second.onReadable;
      callback();
      ++handlersRun_;
    }
  }
}

bool MessageEventLoop::DispatchWaiting() {
  const std::uint64_t before = handlersRun_;
  MSG message;
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  // Only socket handlers advance handlersRun_, so other window messages dispatched here do not
  // count as work done.
  return handlersRun_ != before;
}

void MessageEventLoop::ProcessMessages() {
  bool ran = DispatchWaiting();
  // RunDue sits on the left of || so that timers still run when socket handlers already did.
  ran = table_.RunDue(NowMs()) || ran;
  if (ran) return;
  const std::uint64_t now = NowMs();
  // Example: a timer due at now+30 gives a wait of min(idle slice, 30) ms, and one already overdue
  // gives 0, so the wait never passes the next deadline.
  std::uint64_t wait = kIdleSliceMs;
  if (auto next = table_.NextDeadline())
    wait = std::min<std::uint64_t>(wait, *next > now ? *next - now : 0);
  ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait), QS_ALLINPUT);
  DispatchWaiting();
  table_.RunDue(NowMs());
}

}  // namespace platform
