/*
 * Opens the real main window on the source data folder with recording fakes, checks its title,
 * size and first page, and closes it through the window. Closing must end the application's run.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "QtTestApp.h"
#include "app/TFM_Main.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSystemFacts.h"
#include "platform/posix/PrivateProfileFile.h"
#include "resources/MessageCatalogue.h"
#include "ui/qt/QtWindow.h"

namespace {

// The shipped program folder on screen: the window opens on the main menu with the English
// title and closes through its close button, ending the run.
TEST(MainWindowSmokeTest, ShippedProgramFolderOpensOnTheMainMenuAndClosesCleanly) {
  TestApplication();
  int argc = 1;
  char name[] = "dslsetup";
  char* argv[] = {name, nullptr};
  QtWindow window(argc, argv);
  TApplication application(window.Loop(), &window.Dialogs());
  window.Attach(application);
  platform::RecordingDialogs dialogs;
  platform::FixedSystemFacts facts;
  platform::PrivateProfileFile profile;
  platform::RecordingProcesses processes;

  auto* form = new TFM_Main(application, {dialogs, facts, profile, processes},
                            DSLSETUP_SOURCE_DIR "/data/dslsetup", {});
  // A terminated application or a recorded message here means construction already failed, before
  // anything was shown.
  ASSERT_FALSE(application.Terminated());
  EXPECT_TRUE(dialogs.messages.empty());
  form->Show();

  QWidget* widget = window.Renderer().WidgetOf(*form);
  ASSERT_NE(widget, nullptr);
  QTRY_VERIFY(widget->isVisible());
  EXPECT_EQ(widget->windowTitle().toStdString(), "Korvan Trevano");
  // The window's fixed size, which the grabbed picture below must match as well.
  EXPECT_EQ(widget->size(), QSize(720, 480));
  auto* mainMenu = widget->findChild<QWidget*>("PL_MainMenuDlg");
  auto* powerPage = widget->findChild<QWidget*>("PL_PowerLinkHelpDlg");
  ASSERT_TRUE(mainMenu && powerPage);
  EXPECT_TRUE(mainMenu->isVisible());
  EXPECT_FALSE(powerPage->isVisible());

  const QPixmap shot = widget->grab();
  EXPECT_EQ(shot.size(), QSize(720, 480));
  // Setting DSLSETUP_SCREENSHOT to a file path saves the grabbed picture there; unset, nothing is
  // written.
  if (const char* path = std::getenv("DSLSETUP_SCREENSHOT")) shot.save(path);

  // Closing the widget must end the application; QTRY_VERIFY keeps processing events until it
  // does.
  widget->close();
  QTRY_VERIFY(application.Terminated());
  delete form;
  // Puts back the built-in message texts so the next test starts from them.
  ApplicationMessages.RestoreBuiltIn();
}

}  // namespace
