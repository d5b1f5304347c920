/*
 * Checks the message boxes of QtWindow's dialog service, and a validation that shows one from a
 * focus-loss handler. MessageBoxAnswerer stands in for the user: its timer polls for the active
 * modal QMessageBox and clicks the chosen button, so a blocking MessageBox call returns. The
 * fixture gets the shared QApplication first, builds the window from its own argument vector, then
 * builds the application from the window's loop and attaches the two.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "QtTestApp.h"
#include "ui/Components.h"
#include "ui/qt/QtWindow.h"

namespace {

// Answers every message box that opens with `button`, recording its text.
class MessageBoxAnswerer {
 public:
  // The timer fires only while an event loop runs, which is the box's own modal loop once
  // MessageBox blocks; a 5 ms poll answers it promptly.
  explicit MessageBoxAnswerer(QMessageBox::StandardButton button) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A box without the wanted button is left open, so an Ok answerer never closes a Yes/No box.
      if (!box || !box->button(button)) return;
      texts.push_back(box->text().toStdString());
      box->button(button)->click();
    });
    timer_.start();
  }

  std::vector<std::string> texts;

 private:
  QTimer timer_;
};

class QtDialogsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so argc and argv are set before window uses them, and
  // window exists before app takes its loop.
  QtDialogsTest() : window(argc, argv), app(window.Loop()) { window.Attach(app); }

  QApplication& qapp = TestApplication();
  int argc = 1;
  char name[8] = "test_qt";
  char* argv[2] = {name, nullptr};
  QtWindow window;
  TApplication app;
};

TEST_F(QtDialogsTest, MessageBoxesAnswerWithTheButtonPressed) {
  {
    // The inner block destroys the Yes answerer before the Ok one starts, so only one timer polls
    // at a time.
    MessageBoxAnswerer answerer(QMessageBox::Yes);
    EXPECT_EQ(
        window.Dialogs().MessageBox("Restart now?", "dslsetup", platform::MessageButtons::YesNo),
        platform::MessageResult::Yes);
    EXPECT_EQ(answerer.texts, (std::vector<std::string>{"Restart now?"}));
  }
  MessageBoxAnswerer answerer(QMessageBox::Ok);
  EXPECT_EQ(window.Dialogs().MessageBox("Done", "dslsetup", platform::MessageButtons::Ok),
            platform::MessageResult::Ok);
}

// A box that rejects its value on focus loss shows a message and takes the focus back; the
// focus moves of the message box itself must not run the check again.
TEST_F(QtDialogsTest, ValidationMessageOnFocusLossKeepsTheFocusWithoutRepeating) {
  auto& form = Create<TForm>(app, "form");
  form.SetClientSize(300, 100);
  auto& first = Create<TEdit>(form, "ED_First");
  first.SetParent(&form);
  first.SetBounds(10, 10, 80, 21);
  auto& second = Create<TEdit>(form, "ED_Second");
  second.SetParent(&form);
  second.SetBounds(10, 50, 80, 21);
  int checks = 0;
  // Runs on focus loss: the box opens a modal loop that moves the focus again, and the SetFocus
  // afterwards puts it back on the first box.
  first.OnExit = [&](TComponent*) {
    ++checks;
    window.Dialogs().MessageBox("Empty value is not allowed!", "dslsetup",
                                platform::MessageButtons::Ok);
    first.SetFocus();
  };
  form.Show();
  QWidget* top = window.Renderer().WidgetOf(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  first.SetFocus();
  QWidget* firstWidget = top->findChild<QLineEdit*>("ED_First");
  QWidget* secondWidget = top->findChild<QLineEdit*>("ED_Second");
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstWidget->hasFocus(); }));

  // Created before the click, so its timer is already polling when the handler's box blocks.
  MessageBoxAnswerer answerer(QMessageBox::Ok);
  QTest::mouseClick(secondWidget, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return top->focusWidget() == firstWidget; }));
  // Extra time for any second focus-out to run; one check and one recorded text show that none
  // did.
  QTest::qWait(50);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(answerer.texts.size(), 1u);
  EXPECT_EQ(form.ActiveControl(), &first);
}

}  // namespace
