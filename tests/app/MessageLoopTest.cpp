/*
 * RunMessageLoop keeps dispatching posted work when a handler throws. Each escaped error, whether
 * a KvError or a standard exception, is shown as an Ok message captioned with the application
 * title. The loop then runs on until Terminate is called.
 */
#include "app/MessageLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/KvError.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/fake/VirtualEventLoop.h"
#include "ui/TApplication.h"

namespace {

TEST(MessageLoopTest, AnEscapedErrorIsShownAndTheLoopGoesOnUntilTheEnd) {
  platform::VirtualEventLoop loop;
  platform::RecordingDialogs dialogs;
  TApplication application(loop, &dialogs);
  application.SetTitle("Korvan Trevano");
  std::vector<int> ran;
  loop.Post([] { throw KvError("Socket read/write error!", -1009); });
  loop.Post([&] { ran.push_back(1); });
  loop.Post([] { throw std::runtime_error("second"); });
  loop.Post([&] {
    ran.push_back(2);
    application.Terminate();
  });

  // Returns only after the last handler has terminated the application.
  RunMessageLoop(application, dialogs);

  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text, "Socket read/write error!");
  EXPECT_EQ(dialogs.messages[0].caption, "Korvan Trevano");
  EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(dialogs.messages[1].text, "second");
}

}  // namespace
