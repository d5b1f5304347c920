#pragma once

#include <cstdint>

#include "platform/EventLoop.h"
#include "ui/TComponent.h"
#include "ui/TControl.h"

// A periodic timer on the application's event loop: runs while Enabled with an Interval above
// 0 and fires OnTimer every Interval milliseconds.
class TTimer : public TComponent {
  DSLSETUP_COMPONENT_KIND(TTimer, TComponent)

 public:
  // Runs on the loop of the owner's application; a timer without one never fires.
  explicit TTimer(TComponent* owner);
  TTimer(TComponent* owner, platform::EventLoop& loop);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::uint32_t Interval() const { return interval_; }
  // Restarts the count from now.
  void SetInterval(std::uint32_t intervalMs);
  // Whether the timer is scheduled on a loop now.
  bool Running() const { return running_; }

  TNotifyEvent OnTimer;

 private:
  void Update();

  platform::EventLoop* loop_;
  bool enabled_ = true;
  std::uint32_t interval_ = 1000;
  bool running_ = false;
  platform::TimerId timer_ = 0;
};
