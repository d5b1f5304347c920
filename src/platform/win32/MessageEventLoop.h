#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>

#include "platform/EventLoop.h"
#include "platform/TimerTable.h"

namespace platform {

// The real loop on Windows: the thread's message queue. Socket readiness arrives as window
// messages (WSAAsyncSelect) on a message-only window the loop owns; waiting blocks in
// MsgWaitForMultipleObjects up to the next timer deadline. The clock is GetTickCount.
class MessageEventLoop : public EventLoop {
 public:
  MessageEventLoop();
  ~MessageEventLoop() override;
  MessageEventLoop(const MessageEventLoop&) = delete;
  MessageEventLoop& operator=(const MessageEventLoop&) = delete;

  Tick TickCount() const override { return static_cast<Tick>(::GetTickCount()); }
  void Post(std::function<void()> message) override { table_.Post(std::move(message)); }
  TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTimer) override {
    return table_.Start(NowMs(), intervalMs, std::move(onTimer));
  }
  void StopTimer(TimerId id) override { table_.Stop(id); }
  WatchId WatchReadable(SocketHandle socket, std::function<void()> onReadable) override;
  void Unwatch(WatchId id) override;
  void ProcessMessages() override;

 private:
  struct Watch {
    SocketHandle socket;
    std::function<void()> onReadable;
  };
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static std::uint64_t NowMs() { return ::GetTickCount64(); }
  // Dispatches every message waiting in the queue; whether a socket handler ran.
  bool DispatchWaiting();
  void SocketReady(std::intptr_t socket);

  HWND window_ = nullptr;
  TimerTable table_;
  std::map<WatchId, Watch> watches_;
  WatchId nextWatch_ = 1;
  std::uint64_t handlersRun_ = 0;
};

}  // namespace platform
