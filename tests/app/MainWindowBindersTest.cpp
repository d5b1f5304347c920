/*
 * Starts the real main window with an English language folder and checks that start-up builds the
 * binders on the window's controls. The protocol and WPA filters come from the [Setup Parameters]
 * section and the variable numbers from [Attribute Table Numbers]. A number that is no integer is
 * shown in a message box and the application terminates. The shared option lists are reset around
 * each test, because the filters change them for the whole process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindowHarness.h"
#include "app/BinderWiring.h"
#include "mcfp/MCFPTables.h"

namespace {

// Start-up creates the binders on the real window's controls and renumbers their variables from
// the settings file of the language.
class MainWindowBindersTest : public ::testing::Test {
 protected:
  MainWindowBindersTest() { ResetSharedOptionLists(); }
  ~MainWindowBindersTest() override {
    // The window goes first, then the option lists are reset so the next test sees them full.
    h.form.reset();
    ResetSharedOptionLists();
  }

  TFM_Main& StartWith(const std::string& settings) {
    // Makes English the language whose dslsetup.ini is read at start-up.
    h.folder.LanguageDef("English").Language("English");
    h.folder.Write("Language/English/dslsetup.ini", settings);
    return h.Start();
  }

  MainWindowHarness h;
};

TEST_F(MainWindowBindersTest, StartupCreatesFilteredAndRenumberedBinders) {
  TFM_Main& form = StartWith(
      "[Setup Parameters]\nProtocolSupport=3\nWPAKeySupport=4\n"
      "[Attribute Table Numbers]\nWirelessRadioTable=300\nVOIPTable=1,2,3,4,5,6,7,8\n");
  // Prints the first message if start-up reported anything.
  ASSERT_TRUE(h.dialogs.messages.empty()) << h.dialogs.messages[0].text;
  const MainBinders binders = MainBinders::FromOrder(form.Binders);
  for (KvMCFPRequest2Edits* binder : binders.InOrder()) ASSERT_NE(binder, nullptr);

  EXPECT_EQ(form.CB_DSLProtocol->Items().Items(), (std::vector<std::string>{"PPPoE", "PPPoA"}));
  EXPECT_EQ(form.CB_DSLProtocol->ItemIndex(), 0);
  EXPECT_EQ(form.CB_EncryptionType->Items().Items(),
            (std::vector<std::string>{"None", "WEP Key(64 bits)", "WEP Key(128 bits)",
                                      "WPA2-PSK(ASCII)"}));
  // 300 keeps its low byte, 44, and the eighth VOIP number has no variable, so the seventh
  // variable takes 7.
  EXPECT_EQ(binders.wirelessRadio->Variables().At(0).id, 44);
  EXPECT_EQ(binders.voip->Variables().At(6).id, 7);
  // No DSLConnectionTable key is given, so the DSL ids stay built in.
  EXPECT_EQ(binders.dsl->Variables().At(0).id, 50);

  // The DSL boxes filter and validate with the window's name in the message boxes.
  form.ED_DSLVCI->SetText("3a1");
  // The edit drops the letter as it is typed, leaving 31, which lies below the VCI minimum of 32.
  EXPECT_EQ(form.ED_DSLVCI->Text(), "31");
  EXPECT_FALSE(binders.dsl->ValidateControl(form.ED_DSLVCI));
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0].text, "Please enter a number between 32 and 65535!");
  // The message box caption is the executable name the harness starts with.
  EXPECT_EQ(h.dialogs.messages[0].caption, "dslsetup");
}

TEST_F(MainWindowBindersTest, ExtendedTableTakesItsOwnKey) {
  TFM_Main& form = StartWith(
      "[Setup Parameters]\nUseDSLConnectionTableEx=1\n"
      "[Attribute Table Numbers]\nDSLConnectionTable=60,61,62,63,64\n");
  const MainBinders binders = MainBinders::FromOrder(form.Binders);
  ASSERT_NE(binders.dsl, nullptr);
  EXPECT_EQ(binders.dsl->Variables().At(2).name, "MTU");
  // Only the plain key is given, so in extended mode MTU at index 2 keeps its built-in id 54.
  EXPECT_EQ(binders.dsl->Variables().At(2).id, 54);
}

TEST_F(MainWindowBindersTest, AttributeNumberThatIsNoIntegerEndsTheStartup) {
  StartWith("[Attribute Table Numbers]\nStaticIPTable=20,x\n");
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  // The message quotes the offending piece, and the application ends after showing it.
  EXPECT_EQ(h.dialogs.messages[0].text, "'x' is not a valid integer value");
  EXPECT_TRUE(h.application.Terminated());
}

}  // namespace
