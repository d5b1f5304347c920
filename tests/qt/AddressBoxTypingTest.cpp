#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "QtTestApp.h"
#include "text/KvEditConstraint.h"
#include "ui/Components.h"
#include "ui/qt/QtWindow.h"

namespace {

const std::string kOctet = "%u{w36n0x255l3ae.}";
const std::string kAddress = kOctet + "." + kOctet + "." + kOctet + "." + kOctet;

// An address panel built from its format, typed into through the real window.
class AddressBoxTypingTest : public ::testing::Test {
 protected:
  AddressBoxTypingTest() : window(argc, argv), app(window.Loop()) {
    window.Attach(app);
    form = &Create<TForm>(app, "FM_Main");
    form->SetClientSize(400, 100);
    panel = &Create<TPanel>(*form, "PL_WANIPAddressEdit");
    panel->SetParent(form);
    panel->SetBounds(10, 10, 200, 24);
    constraints = std::make_unique<KvEditConstraint>(form, true);
    constraints->BuildOnPanel(*panel, kAddress, &boxes);
  }
  ~AddressBoxTypingTest() override { constraints.reset(); }

  QLineEdit* Line(std::size_t index) {
    return qobject_cast<QLineEdit*>(window.Renderer().WidgetOf(*boxes[index]));
  }
  // Types into whatever widget has the keyboard focus, as the user would.
  static void TypeIntoFocus(const char* keys) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, keys);
  }
  bool WaitForFocus(std::size_t index) {
    return QTest::qWaitFor([&] { return Line(index) && Line(index)->hasFocus(); });
  }

  QApplication& qapp = TestApplication();  // headless, before the window
  int argc = 1;
  char name[16] = "test_qt";
  char* argv[2] = {name, nullptr};
  QtWindow window;
  TApplication app;
  TForm* form = nullptr;
  TPanel* panel = nullptr;
  std::unique_ptr<KvEditConstraint> constraints;
  std::vector<TEdit*> boxes;
};

TEST_F(AddressBoxTypingTest, PointAndThirdDigitMoveOnAndOtherKeysAreDropped) {
  ASSERT_EQ(boxes.size(), 4u);
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.Renderer().WidgetOf(*form)));
  boxes[0]->SetFocus();
  ASSERT_TRUE(WaitForFocus(0));

  TypeIntoFocus("192");  // full: moves on by itself
  ASSERT_TRUE(WaitForFocus(1));
  TypeIntoFocus("16");
  TypeIntoFocus("8");
  ASSERT_TRUE(WaitForFocus(2));
  TypeIntoFocus("1.");  // the point is dropped and moves on
  ASSERT_TRUE(WaitForFocus(3));
  TypeIntoFocus("2x54");  // the letter is removed at once

  const std::vector<std::string> expected{"192", "168", "1", "254"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(boxes[i]->Text(), expected[i]) << i;
    EXPECT_EQ(Line(i)->text().toStdString(), expected[i]) << i;
    EXPECT_EQ(boxes[i]->MaxLength(), 3) << i;
  }
}

}  // namespace
