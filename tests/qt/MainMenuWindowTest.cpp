/*
 * Drives the main menu of the real main window with simulated mouse clicks and checks what its
 * buttons hand to recording fakes. The Qt window and application are wired first, then the form is
 * built on the source data folder with fakes for each outside seam, shown, and two picture buttons
 * clicked through their rendered widgets. The recorded document opening, host actions and dialog
 * messages are compared after each click.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "QtTestApp.h"
#include "app/TFM_Main.h"
#include "hostnet/RecordingHostNetwork.h"
#include "platform/DocumentHandlers.h"
#include "platform/InterfaceList.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/fake/ScriptedSecureRandom.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSystemFacts.h"
#include "platform/posix/PrivateProfileFile.h"
#include "resources/MessageCatalogue.h"
#include "ui/qt/QtWindow.h"

namespace {

using Call = platform::RecordingProcesses::Call;
using Kind = platform::RecordingProcesses::Kind;

// The shipped program folder on screen, its buttons pressed with the mouse: the manual goes to
// the document opener and the quick installation runs the host preparation on the recorder.
TEST(MainMenuWindowTest, ManualAndQuickInstallationFromTheMouse) {
  TestApplication();
  int argc = 1;
  char name[] = "dslsetup";
  char* argv[] = {name, nullptr};
  QtWindow window(argc, argv);
  // The application runs on the window's event loop and shows its dialogs through the window;
  // Attach links the two before any form is built.
  TApplication application(window.Loop(), &window.Dialogs());
  window.Attach(application);
  platform::RecordingDialogs dialogs;
  platform::FixedSystemFacts facts;
  platform::PrivateProfileFile profile;
  platform::RecordingProcesses processes;
  platform::ScriptedSecureRandom secureRandom;
  // The host network reads its interfaces from this fixed list instead of the machine's.
  platform::FixedInterfaceList interfaces({{0x13, 0xC0A8010A, 0xC0A801FF, 0, 0xFFFFFF00}});
  RecordingHostNetwork host(facts, interfaces);
  platform::FixedDocumentHandlers documentHandlers;

  auto* form = new TFM_Main(
      application, {dialogs, facts, profile, processes, &secureRandom, &host, &documentHandlers},
      DSLSETUP_SOURCE_DIR "/data/dslsetup", {});
  ASSERT_FALSE(application.Terminated());
  // The host actions expected below assume this parameter is on, so a settings change fails here
  // instead of as a puzzling action list.
  ASSERT_TRUE(form->Parameters().EnableLocalDHCP);
  form->Show();
  QWidget* widget = window.Renderer().WidgetOf(*form);
  ASSERT_NE(widget, nullptr);
  QTRY_VERIFY(widget->isVisible());
  // The mouse moves go to the background widget because each button stays hidden until the mouse
  // is over it.
  auto* background = widget->findChild<QWidget*>("IMG_MainMenuDlgBG");
  ASSERT_NE(background, nullptr);

  // Picture buttons show while the mouse is over them; a click needs them shown.
  const auto press = [&](TImage* button) {
    // The centre is in page coordinates and is used as is on the background widget: Left 100 and
    // Width 40 give x 120.
    const QPoint centre(button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
    QTest::mouseMove(background, centre);
    auto* target = widget->findChild<QWidget*>(QString::fromStdString(button->Name()));
    ASSERT_NE(target, nullptr);
    // Polls the event loop until the hover has shown the button, so the click does not land on a
    // hidden widget.
    QTRY_VERIFY(target->isVisible());
    QTest::mouseClick(target, Qt::LeftButton);
  };
  press(form->IMG_ViewManualBT);
  EXPECT_EQ(
      processes.calls,
      (std::vector<Call>{{Kind::OpenDocument, DSLSETUP_SOURCE_DIR "/data/Docs/manual.pdf", {}}}));

  press(form->IMG_QuickInstallBT);
  QTRY_VERIFY(widget->findChild<QWidget*>("PL_PowerLinkHelpDlg")->isVisible());
  EXPECT_EQ(host.actions,
            (std::vector<std::string>{"SwitchToDhcp " DSLSETUP_SOURCE_DIR "/data/DhcpSwitch.exe",
                                      "RenewLease"}));
  EXPECT_TRUE(dialogs.messages.empty());

  // The form goes before the application and window it uses, and the message catalogue is put back
  // so later tests see the built-in texts.
  delete form;
  ApplicationMessages.RestoreBuiltIn();
}

}  // namespace
