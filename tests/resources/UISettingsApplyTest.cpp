/*
 * Checks ApplyUISettings, which reads a section of an ini file and sets properties of every
 * component under a root, each key being a component name, a dot and a property. The
 * UISettingsApply fixture writes each set of lines to a fresh file and applies it to a SmallForm,
 * either the shared ui member or a fresh one per case. Tests cover which component kinds each key
 * affects and how values are parsed. They also cover the order in which keys take effect, how a
 * bad value stops the run and where pictures are loaded from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "SmallForm.h"
#include "common/KvError.h"
#include "platform/Paths.h"
#include "platform/SystemPrivateProfile.h"
#include "resources/UISettings.h"

namespace {

// This folder holds the picture files that the picture tests load by name.
const std::string kPictures = std::string(DSLSETUP_TEST_DATA_DIR) + "/resources/uisettings";

// A picture of that folder as the program names it, with the host's delimiter.
std::string Picture(const std::string& name) {
  return platform::JoinPath(kPictures, name);
}

// Joins with '|' so an empty item stays visible, as in 'x1|'.
std::string Join(const std::vector<std::string>& items) {
  std::string joined;
  for (const auto& item : items) joined += (joined.empty() ? "" : "|") + item;
  return joined;
}

class UISettingsApply : public ::testing::Test {
 protected:
  // Every call writes a file of its own, so no cached parse of an earlier file can answer.
  std::string Write(const std::string& lines) {
    return temp_.Write("settings" + std::to_string(files_++) + ".ini", "[UI Settings]\n" + lines);
  }
  // Applies from the application as root, so every form and component it owns is reached.
  void Apply(SmallForm& form, const std::string& lines, const std::string& folder = kPictures) {
    ApplyUISettings(form.application, profile_, Write(lines), "UI Settings", folder);
  }
  void Apply(const std::string& lines, const std::string& folder = kPictures) {
    Apply(ui, lines, folder);
  }

  // Shared form for tests that apply once. Tests with many cases build a fresh SmallForm for each,
  // so earlier cases do not leak into later ones.
  SmallForm ui;
  platform::SystemPrivateProfile profile_;

 private:
  TempFolder temp_;
  int files_ = 0;
};

struct DispatchCase {
  std::string line;
  std::function<std::string(SmallForm&)> read;
  std::string expected;
};

TEST_F(UISettingsApply, EachKeyReachesTheKindsItIsMeantFor) {
  // Positions take a leading integer and ignore what follows: '12px' gives 12, '  +40' gives 40,
  // '-3x' gives -3 and 'px' gives 0. A timer has no position, so its key is ignored. Colours must
  // be whole numbers, decimal or hex with $, 0x or X, so '$FF' and 'X0000FF' both give 255. They
  // apply only to kinds that show colour: the image and the button keep their defaults, and 'red'
  // on the button raises no error there.
  const std::vector<DispatchCase> cases{
      // positions: any control, lenient integers
      {"PL_MainMenuDlg.Left=12px", [](auto& f) { return std::to_string(f.panel.Left()); }, "12"},
      {"PL_MainMenuDlg.Top=px", [](auto& f) { return std::to_string(f.panel.Top()); }, "0"},
      {"IMG_MainMenuDlgBG.Width=  +40", [](auto& f) { return std::to_string(f.image.Width()); },
       "40"},
      {"PB_Progress.Height=-3x", [](auto& f) { return std::to_string(f.progress.Height()); }, "-3"},
      {"TM_Timer.Left=5", [](auto& f) { return f.timer.Name(); }, "TM_Timer"},
      // colours and fonts: only the colour kinds, strict numbers
      {"LB_Percent.Color=$FF", [](auto& f) { return std::to_string(f.label.Color()); }, "255"},
      {"LB_Percent.Color=255", [](auto& f) { return std::to_string(f.label.Color()); }, "255"},
      {"FM_Small.Color=-2147483633", [](auto& f) { return std::to_string(f.form.Color()); },
       "-2147483633"},
      {"DG_Grid.Color=0x10", [](auto& f) { return std::to_string(f.grid.Color()); }, "16"},
      {"SB_Panels.FontColor=X0000FF",
       [](auto& f) { return std::to_string(f.panelBar.Font().Color); }, "255"},
      {"LB_Percent.FontCharset=shiftjis",
       [](auto& f) { return std::to_string(f.label.Font().Charset); }, "128"},
      {"LB_Percent.FontCharset=204", [](auto& f) { return std::to_string(f.label.Font().Charset); },
       "204"},
      {"LB_Percent.FontCharset=klingon",
       [](auto& f) { return std::to_string(f.label.Font().Charset); }, "0"},
      {"LB_Percent.FontCharset=290", [](auto& f) { return std::to_string(f.label.Font().Charset); },
       "34"},
      {"IMG_MainMenuDlgBG.Color=255", [](auto& f) { return std::to_string(f.image.Color()); },
       std::to_string(clBtnFace)},
      {"BT_Ok.FontColor=red", [](auto& f) { return std::to_string(f.button.Font().Color); },
       std::to_string(clWindowText)},
      {"PB_Progress.FontCharset=RUSSIAN",
       [](auto& f) { return std::to_string(f.progress.Font().Charset); }, "1"},
      // visibility, tabs, enabled state, checks
      {"MI_File.Visible=false", [](auto& f) { return std::to_string(f.menuItem.Visible()); }, "0"},
      {"TS_Page.TabVisible=false", [](auto& f) { return std::to_string(f.sheet.TabVisible()); },
       "0"},
      {"TS_Page.Visible=false", [](auto& f) { return std::to_string(f.sheet.Visible()); }, "0"},
      {"PL_MainMenuDlg.TabVisible=false", [](auto& f) { return std::to_string(f.panel.Visible()); },
       "1"},
      {"MI_File.Enabled=false", [](auto& f) { return std::to_string(f.menuItem.Enabled()); }, "0"},
      {"ED_User.Enabled=FALSE", [](auto& f) { return std::to_string(f.edit.Enabled()); }, "0"},
      {"CK_Remember.Checked=True", [](auto& f) { return std::to_string(f.checkBox.Checked()); },
       "1"},
      {"RB_Choice.Checked=true", [](auto& f) { return std::to_string(f.radioButton.Checked()); },
       "1"},
      {"MI_File.Checked=true", [](auto& f) { return std::to_string(f.menuItem.Checked()); }, "1"},
      // selections
      {"CB_Type.ItemIndex=3", [](auto& f) { return std::to_string(f.combo.ItemIndex()); }, "3"},
      {"CB_Type.ItemIndex=-1", [](auto& f) { return std::to_string(f.combo.ItemIndex()); }, "-1"},
      {"LS_Items.ItemIndex=1", [](auto& f) { return std::to_string(f.listBox.ItemIndex()); }, "1"},
      {"RG_Mode.ItemIndex=1st", [](auto& f) { return std::to_string(f.radioGroup.ItemIndex()); },
       "1"},
      // hints and captions: the text as read
      {R"(LB_Percent.Hint=a\nb)", [](auto& f) { return f.label.Hint(); }, R"(a\nb)"},
      {"MI_File.Hint=Open a file", [](auto& f) { return f.menuItem.Hint(); }, "Open a file"},
      {R"(LB_Percent.Caption=x\ny)", [](auto& f) { return f.label.Caption(); }, R"(x\ny)"},
      {"Application.Caption=Title", [](auto& f) { return f.application.Title(); }, "Title"},
      {"FM_Small.Caption=Window", [](auto& f) { return f.form.Caption(); }, "Window"},
      {"BT_Glyph.Caption=Go", [](auto& f) { return f.bitBtn.Caption(); }, "Go"},
      {"TS_Page.Caption=Page", [](auto& f) { return f.sheet.Caption(); }, "Page"},
      {"MI_File.Caption=&Datei", [](auto& f) { return f.menuItem.Caption(); }, "&Datei"},
      {"ED_User.Caption=nothing", [](auto& f) { return f.edit.Text(); }, "user"},
      // texts with escapes
      {R"(ED_User.Text=x\ny)", [](auto& f) { return f.edit.Text(); }, "x\ny"},
      {R"(ME_Notes.Text=l1\r\nl2\nl3)", [](auto& f) { return f.memo.Text(); }, "l1\r\nl2\nl3"},
      {"SB_Simple.Text=busy", [](auto& f) { return f.simpleBar.SimpleText(); }, "busy"},
      {"SB_Panels.Text=busy", [](auto& f) { return f.panelBar.SimpleText(); }, ""},
      {"CB_Type.Text=two", [](auto& f) { return std::to_string(f.combo.ItemIndex()); }, "1"},
      // lists
      {"CB_Type.Texts= Ethernet , USB ,Wireless",
       [](auto& f) { return Join(f.combo.Items().Items()); }, "Ethernet|USB|Wireless|four|five"},
      {R"(LS_Items.Texts=p\nq,r,s)", [](auto& f) { return Join(f.listBox.Items().Items()); },
       "p\nq|r|s"},
      {"RG_Mode.Texts=x1,", [](auto& f) { return Join(f.radioGroup.Items().Items()); }, "x1|"},
      {"SB_Panels.Texts=a, b, c",
       [](auto& f) {
         // Three pieces meet two panels: the first two are set, the third is dropped, and the
         // count stays 2.
         return f.panelBar.Panel(0).Text + "|" + f.panelBar.Panel(1).Text +
                std::to_string(f.panelBar.PanelCount());
       },
       "a|b2"},
      {"SB_Simple.Texts=a", [](auto& f) { return std::to_string(f.simpleBar.PanelCount()); }, "0"},
      {"ED_User.Texts=a,b", [](auto& f) { return f.edit.Text(); }, "user"},
      {"LV_Values.Captions=N, V,U,Extra",
       [](auto& f) {
         // The fourth caption, 'Extra', adds a column to the three already there.
         std::string captions;
         for (const auto& column : f.view.Columns()) captions += column.Caption + "|";
         return captions;
       },
       "N|V|U|Extra|"},
      {"LV_Values.Texts=r1, s1 ,t1,r2",
       [](auto& f) {
         // With three columns each row takes three pieces, caption then subitems, trimmed. 'r1, s1
         // ,t1' forms one row, and 'r2' starts a second row with no subitems.
         std::string rows;
         for (const auto& row : f.view.Rows()) rows += row.Caption + ":" + Join(row.SubItems) + ";";
         return rows;
       },
       "r1:s1|t1;r2:;"},
  };
  // Charset names map to numbers ('shiftjis' to 128) and an unknown name gives 0. A number above
  // 255 keeps only its low byte, so 290 gives 34. A key that a kind does not have is skipped.
  // TabVisible affects only the tab sheet, and Caption does nothing to the edit. Text on a status
  // bar without a simple panel leaves SimpleText empty.
  for (const auto& [line, read, expected] : cases) {
    SCOPED_TRACE(line);
    SmallForm form;
    ASSERT_NO_THROW(Apply(form, line));
    // Hints and captions store the text as read, backslash sequences included, while Text and
    // Texts decode \n and \r\n into line breaks. Texts replaces items from the front and keeps the
    // rest, so three pieces over five combo items leave 'four' and 'five'. A trailing comma yields
    // an empty last item.
    EXPECT_EQ(read(form), expected);
  }
}

TEST_F(UISettingsApply, OnlyTrueShowsAndAnEmptyValueLeavesVisibilityAlone) {
  struct Case {
    const char* value;
    bool startVisible;
    bool visible;
  };
  // Only 'true' in any letter case shows the panel; '1', 'yes' and every other non-empty value
  // hide it. An empty value reads as absent, so the panel keeps whatever visibility it started
  // with.
  const std::vector<Case> cases{
      {"true", false, true},  {"TRUE", false, true}, {"tRuE", false, true},
      {"false", true, false}, {"0", true, false},    {"yes", true, false},
      {"1", true, false},     {"", true, true},      {"", false, false},
  };
  for (const auto& [value, startVisible, visible] : cases) {
    SCOPED_TRACE(std::string(value) + (startVisible ? " from shown" : " from hidden"));
    SmallForm form;
    form.panel.SetVisible(startVisible);
    Apply(form, std::string("PL_MainMenuDlg.Visible=") + value + "\n");
    EXPECT_EQ(form.panel.Visible(), visible);
  }
}

TEST_F(UISettingsApply, SelectionIsMadeAmongTheItemsAsTheyWereBeforeTheTexts) {
  ui.combo.Items().Assign({"a", "b"});
  // The index is judged against the two items present before Texts replaces them, so 3 is out of
  // range and gives -1 even though four items exist afterwards.
  Apply("CB_Type.ItemIndex=3\nCB_Type.Texts=p,q,r,s\n");
  EXPECT_EQ(ui.combo.ItemIndex(), -1);
  EXPECT_EQ(Join(ui.combo.Items().Items()), "p|q|r|s");
}

TEST_F(UISettingsApply, ApplyingTwiceGivesTheSameResult) {
  // A partial Texts over a longer list and a list view's rows are the values that would grow if a
  // second apply added instead of replacing.
  const std::string lines =
      "CB_Type.Texts=a,b\nLV_Values.Texts=1,2,3,4,5,6\nLB_Percent.Caption=c\nPL_MainMenuDlg.Left="
      "4\n";
  Apply(lines);
  Apply(lines);
  EXPECT_EQ(Join(ui.combo.Items().Items()), "a|b|three|four|five");
  // Six pieces over three columns make two rows, the same after both applies.
  EXPECT_EQ(ui.view.RowCount(), 2);
  EXPECT_EQ(ui.label.Caption(), "c");
  EXPECT_EQ(ui.panel.Left(), 4);
}

TEST_F(UISettingsApply, ListViewWithoutColumnsKeepsItsRows) {
  // With no columns, the Texts key leaves the existing row untouched.
  ui.view.ClearColumns();
  Apply("LV_Values.Texts=a,b\n");
  ASSERT_EQ(ui.view.RowCount(), 1);
  EXPECT_EQ(ui.view.Row(0).Caption, "old");
}

TEST_F(UISettingsApply, BadColourStopsWhereItStandsAndKeepsTheRestAsTheFormHasIt) {
  // Keys taken before the bad colour stay applied, and nothing after it is applied. The panel
  // caption and the label position change, but the label caption and the edit text do not.
  try {
    Apply(
        "PL_MainMenuDlg.Caption=applied\n"
        "LB_Percent.Left=9\nLB_Percent.Color=red\nLB_Percent.Caption=not applied\n"
        "ED_User.Text=not applied\n");
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    // The parse error carries code 0, unlike the catalogue errors, and quotes the value as
    // written.
    EXPECT_STREQ(error.Message(), "'red' is not a valid integer value");
    EXPECT_EQ(error.Code(), 0);
  }
  EXPECT_EQ(ui.panel.Caption(), "applied");
  EXPECT_EQ(ui.label.Left(), 9);
  EXPECT_EQ(ui.label.Caption(), "(0%)");
  EXPECT_EQ(ui.edit.Text(), "user");
}

TEST_F(UISettingsApply, PictureErrorsNameTheFileOrTheExtension) {
  struct Case {
    std::string line;
    std::string message;
  };
  // A missing file is reported with the full path built from the picture folder, while an unknown
  // extension is reported by the extension alone. In an image list, the error comes from the first
  // piece that fails.
  const std::vector<Case> cases{
      {"IMG_MainMenuDlgBG.Picture=missing.jpg", "Cannot open file " + Picture("missing.jpg")},
      {"IMG_MainMenuDlgBG.Picture=notes.txt", "Unknown picture file extension (.txt)"},
      {"FM_Small.Icon=missing.ico", "Cannot open file " + Picture("missing.ico")},
      {"IL_Images.Pictures=one.bmp, missing.bmp", "Cannot open file " + Picture("missing.bmp")},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    SmallForm form;
    try {
      Apply(form, line + "\nTS_Page.Caption=not applied\n");
      ADD_FAILURE() << "no error";
    } catch (const KvError& error) {
      EXPECT_EQ(error.Message(), message);
      EXPECT_EQ(error.Code(), 0);
    }
    // The error stops the run, so the later tab sheet caption is never applied.
    EXPECT_EQ(form.sheet.Caption(), "Tab");
  }
}

TEST_F(UISettingsApply, PicturesAreFoundInTheLanguageFolderWithOrWithoutItsDelimiter) {
  // Pictures load whether or not the folder ends in a delimiter; each result is compared with
  // JoinPath over the same folder string.
  for (const std::string& folder : {kPictures, kPictures + "/"}) {
    SCOPED_TRACE(folder);
    SmallForm form;
    Apply(form,
          "IMG_MainMenuDlgBG.Picture=bg.jpg\nBT_Glyph.Picture=one.bmp\nFM_Small.Icon=app.ico\n"
          "Application.Icon=app.ico\nIL_Images.Pictures=two.bmp, one.bmp, two.bmp\n",
          folder);
    EXPECT_EQ(form.image.Picture().FileName(), platform::JoinPath(folder, "bg.jpg"));
    // The format follows the .jpg extension.
    EXPECT_EQ(form.image.Picture().GetFormat(), TPicture::Format::Jpeg);
    EXPECT_EQ(form.bitBtn.Glyph().FileName(), platform::JoinPath(folder, "one.bmp"));
    EXPECT_EQ(form.form.Icon().FileName(), platform::JoinPath(folder, "app.ico"));
    EXPECT_EQ(form.application.Icon().FileName(), platform::JoinPath(folder, "app.ico"));
    // Two images: the third piece has nothing to replace.
    ASSERT_EQ(form.images.Count(), 2);
    EXPECT_EQ(form.images.Image(0)->FileName(), platform::JoinPath(folder, "two.bmp"));
    EXPECT_EQ(form.images.Image(1)->FileName(), platform::JoinPath(folder, "one.bmp"));
  }
}

TEST_F(UISettingsApply, EmptyImagePieceKeepsItsImage) {
  // An empty first piece skips slot 0, which keeps its empty picture, while the second piece still
  // fills slot 1.
  Apply("IL_Images.Pictures=, two.bmp\n");
  EXPECT_TRUE(ui.images.Image(0)->Empty());
  EXPECT_EQ(ui.images.Image(1)->FileName(), Picture("two.bmp"));
}

TEST_F(UISettingsApply, MissingFileOrSectionChangesNothing) {
  // A missing file and a section absent from an existing file both leave every component as
  // SmallForm built it.
  ApplyUISettings(ui.application, profile_, Picture("no_such.ini"), "UI Settings", kPictures);
  const std::string path = Write("LB_Percent.Caption=changed\n");
  ApplyUISettings(ui.application, profile_, path, "Other Section", kPictures);
  EXPECT_EQ(ui.label.Caption(), "(0%)");
  EXPECT_EQ(ui.panel.Left(), 0);
  EXPECT_TRUE(ui.panel.Visible());
}

TEST_F(UISettingsApply, UnnamedComponentReadsTheBareKeysAndItsOwnedOnesStillApply) {
  // A component with an empty name reads keys that start with the dot, and the components it owns
  // are still visited under their own names.
  TPanel& unnamed = Create<TPanel>(ui.form, "");
  TLabel& inner = Create<TLabel>(unnamed, "LB_Inner");
  Apply(".Left=7\nLB_Inner.Caption=inside\n");
  EXPECT_EQ(unnamed.Left(), 7);
  EXPECT_EQ(inner.Caption(), "inside");
}

TEST_F(UISettingsApply, ApplicationIsNamedEvenWhenOnlyAFormIsApplied) {
  // Clearing the name shows that applying sets the application's name to 'Application' even when
  // the root is a form. The application's Caption key is not applied because the application is
  // not under that root, so the title stays empty.
  ui.application.SetName("");
  ApplyUISettings(ui.form, profile_, Write("Application.Caption=ignored\nFM_Small.Caption=F\n"),
                  "UI Settings", kPictures);
  EXPECT_EQ(ui.application.Name(), "Application");
  EXPECT_EQ(ui.application.Title(), "");
  EXPECT_EQ(ui.form.Caption(), "F");
}

}  // namespace
