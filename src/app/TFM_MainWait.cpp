// The responsive wait every long step of the wizard uses.

#include <cstdint>

#include "app/TFM_Main.h"

namespace {

void ShowProgress(TProgressBar* bar, TLabel* label, int position) {
  bar->SetPosition(position);
  if (label && bar->Max() != 0) {
    label->SetCaption("(" + std::to_string(bar->Position() * 100 / bar->Max()) + "%)");
  }
}

}  // namespace

// Pumps the event loop for `seconds`, with a negative value counted as 0, while the bar moves
// linearly from `start` to `start + span` and ends exactly there. For example, 2 seconds with
// start 20 and span 5 shows 22 after 1000 ticks. The product is widened to 64 bits so that span
// times elapsed cannot overflow.
void TFM_Main::WaitWithProgress(double seconds, TProgressBar* bar, int start, int span,
                                TLabel* label) {
  platform::EventLoop& loop = Application()->EventLoop();
  const double wanted = seconds * 1000;
  const auto duration = static_cast<std::uint32_t>(wanted > 0 ? wanted : 0);
  const platform::Tick begin = loop.TickCount();
  for (std::uint32_t elapsed = 0; elapsed < duration;
       elapsed = platform::TicksSince(begin, loop.TickCount())) {
    if (bar) {
      ShowProgress(bar, label,
                   start + static_cast<int>(static_cast<std::int64_t>(span) * elapsed / duration));
    }
    loop.ProcessMessages();
  }
  if (bar) ShowProgress(bar, label, start + span);
}
