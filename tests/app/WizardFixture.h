#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindowHarness.h"
#include "app/BinderWiring.h"
#include "mcfp/MCFPTables.h"

// The main window without the page work that talks to the modem.
class NavigationOnlyMain : public TFM_Main {
 public:
  using TFM_Main::TFM_Main;
  void EnterISPPage() override {}
  void LeaveISPPage() override {}
  void EnterCompletionPage() override {}
};

// A started wizard in the built-in layout, driven through its buttons and lists. The page work
// of discovery and applying is not part of these tests: the modem's modules and the chosen
// protocol are set as that work would leave them.
class WizardTest : public ::testing::Test {
 protected:
  WizardTest() { ResetSharedOptionLists(); }
  ~WizardTest() override {
    h.form.reset();
    ResetSharedOptionLists();  // the handlers change the shared lists
  }

  // Every WPA key kind is offered; the layout is the built-in one.
  TFM_Main& Start(const std::string& isplist = "@Land\nProvider, PPPoE, LLC, 8, 35\n",
                  const std::string& settings = "[Setup Parameters]\nWPAKeySupport=7\n") {
    h.form.reset();
    ResetSharedOptionLists();  // start-up filters them again
    h.dialogs.messages.clear();
    h.folder.LanguageDef("English").Language("English");
    h.folder.Write("Language/English/isplist.txt", isplist);
    h.folder.Write("Language/English/dslsetup.ini", settings);
    TFM_Main& form = h.Start<NavigationOnlyMain>();
    EXPECT_TRUE(h.dialogs.messages.empty()) << h.dialogs.messages.front().text;
    form.ModemModules = "DSL,WAP,VOIP";
    form.SelectedProtocolLabel = "Dynamic IP";
    return form;
  }

  TFM_Main& Form() { return *h.form; }
  MainBinders Binders() { return MainBinders::FromOrder(h.form->Binders); }

  static std::string Stem(int page) {
    const std::string panel = TFM_Main::PageName(page);
    return panel.substr(3, panel.size() - 6);
  }
  // The button of the page on top of the stack, as the user clicks it.
  TControl& Button(const std::string& which) {
    const int top = Form().PageStack().back();
    if (which == "Next" && top == 0) return *Form().IMG_QuickInstallBT;
    if (which == "Next" && top == 14) return *Form().IMG_InstallCompleteDlgOKBT;
    TControl* button = Form().Control("IMG_" + Stem(top) + "Dlg" + which + "BT");
    EXPECT_NE(button, nullptr) << which << " on page " << top;
    return *button;
  }
  void Next() { Button("Next").Click(); }
  void Back() { Button("Back").Click(); }

  std::vector<int> Stack() { return Form().PageStack(); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& message : h.dialogs.messages) texts.push_back(message.text);
    return texts;
  }
  void SelectItem(TComboBox& list, const std::string& text) {
    const int index = list.Items().IndexOf(text);
    ASSERT_GE(index, 0) << text;
    list.UserSelect(index);
  }

  MainWindowHarness h;
};
