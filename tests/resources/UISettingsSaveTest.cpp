/*
 * Checks SaveUISettings and SaveUISettingsGroup, which walk a component tree and write each
 * component's properties as name.property keys through a platform::PrivateProfile. A
 * RecordingProfile replaces the ini file so the exact order of writes can be compared, and a
 * refused key shows how a failed write stops the save. The last fixture saves to a real file with
 * SystemPrivateProfile and applies it back with ApplyUISettings, expecting a later save to match.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../support/TempFolder.h"
#include "SmallForm.h"
#include "common/KvError.h"
#include "platform/SystemPrivateProfile.h"
#include "resources/UISettings.h"

namespace {

// Keeps the section in memory and records every write in order; refuses the write of one key.
class RecordingProfile : public platform::PrivateProfile {
 public:
  // Like KvIni, an empty stored value counts as absent and yields the default. The section, size
  // and file arguments are ignored.
  std::string GetString(const std::string&, const std::string& key, const std::string& defaultValue,
                        std::size_t, const std::string&) override {
    const auto found = values.find(key);
    return found == values.end() || found->second.empty() ? defaultValue : found->second;
  }
  bool WriteString(const std::string&, const std::string& key, const std::string& value,
                   const std::string&) override {
    // A refused key returns false without being recorded, and the save is expected to raise on
    // that result.
    if (key == refuse) return false;
    writes.emplace_back(key, value);
    values[key] = value;
    return true;
  }
  std::vector<std::pair<std::string, std::string>> writes;
  std::map<std::string, std::string> values;
  std::string refuse;
};

// Each call uses a fresh profile, so only the writes of this save are returned, in order.
std::vector<std::pair<std::string, std::string>> Save(TComponent& application) {
  RecordingProfile profile;
  SaveUISettings(application, profile, "dslsetup.ini", "UI Settings");
  return profile.writes;
}

// A tree small enough to spell out every write: the form owns a panel that owns a label, and a
// nameless component owns a check box.
struct TinyForm {
  TinyForm() {
    application.SetTitle("Title");
    form.SetCaption("Tiny");
    form.SetBounds(1, 2, 30, 40);
    panel.SetCaption("");
    panel.SetBounds(0, 0, 10, 20);
    panel.SetVisible(false);
    label.SetAutoSize(false);
    label.SetBounds(3, 4, 5, 6);
    label.SetCaption("Hello");
    label.SetHint("hint");
    label.SetColor(clWhite);
    label.SetFontCharset(204);
    label.SetFontColor(clRed);
    check.SetBounds(7, 8, 9, 10);
    check.SetCaption("Box");
    check.SetChecked(true);
    check.SetEnabled(false);
    combo.SetBounds(0, 0, 100, 21);
    combo.Items().Assign({"Ethernet", "USB"});
    combo.SetItemIndex(1);
  }

  platform::VirtualEventLoop loop;
  TApplication application{loop};
  TForm& form = Create<TForm>(application, "FM_Tiny");
  TPanel& panel = Create<TPanel>(form, "PL_Page");
  TLabel& label = Create<TLabel>(panel, "LB_Text");
  // The nameless component writes no keys of its own, but the check box it owns is still written.
  TComponent& nameless = Create<TComponent>(form, "");
  TCheckBox& check = Create<TCheckBox>(nameless, "CK_Box");
  TComboBox& combo = Create<TComboBox>(form, "CB_Combo");
  TImage& image = Create<TImage>(form, "IMG_Pic");
  TTimer& timer = Create<TTimer>(form, "TM_Timer");
};

TEST(UISettingsSave, WritesFiveGroupsDepthFirstInTheirKeyOrder) {
  TinyForm tiny;
  // Untouched components write their default colours as the numbers of clBtnFace and clWindowText.
  const std::string face = std::to_string(clBtnFace);
  const std::string text = std::to_string(clWindowText);
  // Writes fall in five groups, each opened by a CommentN key. Within a group, components are
  // visited depth first in creation order: the form, the panel, the label owned by the panel, the
  // check box under the nameless component, the combo and the image. The timer gets no key at all,
  // and application keys appear only in the caption and icon groups.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"Comment1", "***Positions of UI compoents***"},
      {"FM_Tiny.Left", "1"},
      {"FM_Tiny.Top", "2"},
      {"FM_Tiny.Width", "30"},
      {"FM_Tiny.Height", "40"},
      {"PL_Page.Left", "0"},
      {"PL_Page.Top", "0"},
      {"PL_Page.Width", "10"},
      {"PL_Page.Height", "20"},
      {"LB_Text.Left", "3"},
      {"LB_Text.Top", "4"},
      {"LB_Text.Width", "5"},
      {"LB_Text.Height", "6"},
      {"CK_Box.Left", "7"},
      {"CK_Box.Top", "8"},
      {"CK_Box.Width", "9"},
      {"CK_Box.Height", "10"},
      {"CB_Combo.Left", "0"},
      {"CB_Combo.Top", "0"},
      {"CB_Combo.Width", "100"},
      {"CB_Combo.Height", "21"},
      {"IMG_Pic.Left", "0"},
      {"IMG_Pic.Top", "0"},
      {"IMG_Pic.Width", std::to_string(tiny.image.Width())},
      {"IMG_Pic.Height", std::to_string(tiny.image.Height())},
      {"Comment2",
       "***Color,fontCharset,fontColor,Caption,captions,text,texts,checked,itemindex of UI "
       "compoents***"},
      {"Application.Caption", "Title"},
      {"FM_Tiny.Color", face},
      {"FM_Tiny.FontCharset", "1"},
      {"FM_Tiny.FontColor", text},
      {"FM_Tiny.Caption", "Tiny"},
      {"PL_Page.Color", face},
      {"PL_Page.FontCharset", "1"},
      {"PL_Page.FontColor", text},
      {"PL_Page.Caption", ""},
      {"LB_Text.Color", "16777215"},
      {"LB_Text.FontCharset", "204"},
      {"LB_Text.FontColor", "255"},
      {"LB_Text.Caption", "Hello"},
      {"CK_Box.Color", face},
      {"CK_Box.FontCharset", "1"},
      {"CK_Box.FontColor", text},
      {"CK_Box.Caption", "Box"},
      {"CK_Box.Checked", "true"},
      {"CB_Combo.Color", std::to_string(tiny.combo.Color())},
      {"CB_Combo.FontCharset", "1"},
      {"CB_Combo.FontColor", text},
      {"CB_Combo.Texts", "Ethernet,USB"},
      {"CB_Combo.ItemIndex", "1"},
      {"Comment3", "***Icon,picture of UI compoents***"},
      {"Application.Icon", ""},
      {"FM_Tiny.Icon", ""},
      {"IMG_Pic.Picture", ""},
      {"Comment4", "***Hint string of UI compoents***"},
      {"FM_Tiny.Hint", ""},
      {"PL_Page.Hint", ""},
      {"LB_Text.Hint", "hint"},
      {"CK_Box.Hint", ""},
      {"CB_Combo.Hint", ""},
      {"IMG_Pic.Hint", ""},
      {"Comment5", "***Visible/enabled attributes of UI compoents***"},
      {"FM_Tiny.Visible", tiny.form.Visible() ? "true" : "false"},
      {"FM_Tiny.Enabled", "true"},
      {"PL_Page.Visible", "false"},
      {"PL_Page.Enabled", "true"},
      {"LB_Text.Visible", "true"},
      {"LB_Text.Enabled", "true"},
      {"CK_Box.Visible", "true"},
      {"CK_Box.Enabled", "false"},
      {"CB_Combo.Visible", "true"},
      {"CB_Combo.Enabled", "true"},
      {"IMG_Pic.Visible", "true"},
      {"IMG_Pic.Enabled", "true"},
  };
  const auto writes = Save(tiny.application);
  EXPECT_EQ(writes, expected);
  // Saving names the application 'Application', as applying does.
  EXPECT_EQ(tiny.application.Name(), "Application");
}

TEST(UISettingsSave, ValuesOfEveryKindAreWrittenAsTheApplyDirectionReadsThem) {
  SmallForm ui;
  ui.form.SetColor(clBtnFace);
  ui.combo.Items().Clear();
  // A list view's rows are written flat, each caption followed by its subitems: 'row 1,sub 1,x,row
  // 2,sub 2'.
  ui.view.SetRows({{"row 1", {"sub 1", "x"}}, {"row 2", {"sub 2"}}});
  // Real line breaks are written back as the \r\n and \n escapes that Text keys decode on apply.
  ui.memo.SetText("line 1\r\nline 2\nline 3");
  ui.panelBar.SetPanelText(1, "second");
  ui.radioButton.SetChecked(true);
  ui.sheet.SetTabVisible(false);
  ui.menuItem.SetChecked(true);
  ui.menuItem.SetHint("menu hint");
  ui.menuItem.SetEnabled(false);
  // 0x1CC is 460, and the saved value 204 is what remains after taking away 256, the same one-byte
  // wrap the apply tests show.
  ui.label.SetFontCharset(0x1CC);
  ui.label.SetCaption("two\nlines");
  ui.listBox.Items().Assign({"a", "b\r\nc"});
  std::map<std::string, std::string> values;
  for (auto& [key, value] : Save(ui.application)) values[key] = value;

  // SmallForm writes too many keys to list in order, so values are matched through a map, where a
  // key written twice keeps its last value.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"FM_Small.Color", "-2147483633"},
      {"CB_Type.Texts", ""},
      {"CB_Type.ItemIndex", "-1"},
      {"LS_Items.Texts", R"(a,b\r\nc)"},
      {"LB_Percent.Caption", R"(two\nlines)"},
      {"RG_Mode.Texts", "x,y"},
      {"RG_Mode.Caption", ""},
      {"LV_Values.Captions", "Name,Value,Unit"},
      {"LV_Values.Texts", "row 1,sub 1,x,row 2,sub 2"},
      {"ME_Notes.Text", R"(line 1\r\nline 2\nline 3)"},
      {"ED_User.Text", "user"},
      {"SB_Simple.Text", "ready"},
      {"SB_Panels.Texts", "p0,second"},
      {"RB_Choice.Checked", "true"},
      {"CK_Remember.Checked", "false"},
      {"TS_Page.TabVisible", "false"},
      {"TS_Page.Caption", "Tab"},
      {"MI_File.Caption", "&File"},
      {"MI_File.Checked", "true"},
      {"MI_File.Hint", "menu hint"},
      {"MI_File.Visible", "true"},
      {"MI_File.Enabled", "false"},
      {"BT_Glyph.Caption", ""},
      {"BT_Glyph.Picture", ""},
      {"BT_Ok.Caption", "OK"},
      {"IL_Images.Pictures", ""},
      {"LB_Percent.FontCharset", "204"},
      {"DG_Grid.Color", std::to_string(ui.grid.Color())},
  };
  for (const auto& [key, value] : expected) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(values.contains(key));
    EXPECT_EQ(values[key], value);
  }
  // Kinds that do not have the property get no key.
  for (const char* key : {"SB_Simple.Texts", "SB_Panels.Text", "BT_Ok.Color", "PB_Progress.Color",
                          "IMG_MainMenuDlgBG.FontColor", "ED_User.Texts", "CB_Type.Text",
                          "TM_Timer.Left", "TM_Timer.Visible", "IL_Images.Left", "MI_File.Left",
                          "PL_MainMenuDlg.TabVisible", "PB_Progress.Caption", "BT_Ok.Picture"}) {
    // Among these, a status bar with a simple panel gets Text but not Texts, and the one with
    // panels gets the reverse, matching how apply treats them.
    EXPECT_FALSE(values.contains(key)) << key;
  }
}

TEST(UISettingsSave, RefusedWriteRaisesEntry20AndKeepsWhatWasWritten) {
  TinyForm tiny;
  RecordingProfile profile;
  // Refusing the label caption makes the failure land inside the second group.
  profile.refuse = "LB_Text.Caption";
  try {
    SaveUISettings(tiny.application, profile, "/lang/dslsetup.ini", "UI Settings");
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_STREQ(error.Message(), "Fail to write value in ini file(/lang/dslsetup.ini)!");
    EXPECT_EQ(error.Code(), -20);
  }
  // The writes made before the refused key stay recorded and nothing is written after it. The last
  // recorded key is the one just before LB_Text.Caption, and the later groups never begin.
  ASSERT_FALSE(profile.writes.empty());
  EXPECT_EQ(profile.writes.back().first, "LB_Text.FontColor");
  EXPECT_FALSE(profile.values.contains("Comment3"));
}

TEST(UISettingsSave, OneGroupCoversTheComponentAndEverythingItOwns) {
  TinyForm tiny;
  RecordingProfile profile;
  // Group numbers count from 0, so 3 is the hint group. Only the panel and the label it owns are
  // written, and no comment key is added.
  SaveUISettingsGroup(3, tiny.panel, profile, "dslsetup.ini", "UI Settings");
  EXPECT_EQ(profile.writes, (std::vector<std::pair<std::string, std::string>>{
                                {"PL_Page.Hint", ""}, {"LB_Text.Hint", "hint"}}));
}

TEST(UISettingsSave, PictureNamesAlreadyInTheFileAreKept) {
  TinyForm tiny;
  RecordingProfile profile;
  // The image has no picture file, yet the name already stored in the profile survives the save.
  // An icon key with nothing stored is written empty.
  profile.values["IMG_Pic.Picture"] = "page.jpg";
  SaveUISettings(tiny.application, profile, "dslsetup.ini", "UI Settings");
  EXPECT_EQ(profile.values["IMG_Pic.Picture"], "page.jpg");
  EXPECT_EQ(profile.values["FM_Tiny.Icon"], "");
}

// Saves into a new file each time, so no earlier file is reused.
class UISettingsRoundTrip : public ::testing::Test {
 protected:
  std::string SaveToFile(TComponent& application) {
    const std::string path = temp_.Path("saved" + std::to_string(files_++) + ".ini");
    SaveUISettings(application, profile_, path, "UI Settings");
    return path;
  }

  TempFolder temp_;
  platform::SystemPrivateProfile profile_;
  int files_ = 0;
};

TEST_F(UISettingsRoundTrip, ApplyingASavedFileChangesNothing) {
  SmallForm ui;
  ui.memo.SetText("a\r\nb");
  ui.view.SetRows({{"r1", {"s1", "t1"}}, {"r2", {"s2", "t2"}}});
  const auto before = Save(ui.application);
  const std::string path = SaveToFile(ui.application);
  // The temp folder serves as the picture folder because the saved picture keys are empty.
  // Comparing two recorded saves shows that applying changed nothing.
  ApplyUISettings(ui.application, profile_, path, "UI Settings", temp_.Path(""));
  EXPECT_EQ(Save(ui.application), before);
}

TEST_F(UISettingsRoundTrip, SavedFileBringsAnotherFormToTheSameState) {
  SmallForm original;
  original.label.SetColor(clWhite);
  original.label.SetFontCharset(128);
  original.edit.SetHint("name");
  original.memo.SetText("x\r\ny");
  original.checkBox.SetChecked(true);
  original.view.SetRows({{"r1", {"s1", "t1"}}});
  const std::string path = SaveToFile(original.application);

  SmallForm changed;
  changed.form.SetCaption("other");
  changed.panel.SetBounds(5, 6, 7, 8);
  changed.panel.SetVisible(false);
  changed.label.SetColor(clBlue);
  changed.label.SetCaption("other");
  changed.edit.SetText("other");
  changed.edit.SetHint("other");
  changed.memo.SetText("other");
  changed.edit.SetEnabled(false);
  changed.combo.Items().Assign({"1", "2", "3", "4", "5"});
  changed.combo.SetItemIndex(4);
  changed.view.SetRows({{"other", {}}});
  changed.sheet.SetTabVisible(false);
  changed.menuItem.SetCaption("other");
  changed.menuItem.SetVisible(false);
  // Every property in which the changed form differs must be restored from the file, so its save
  // matches the original's write for write.
  ApplyUISettings(changed.application, profile_, path, "UI Settings", temp_.Path(""));
  EXPECT_EQ(Save(changed.application), Save(original.application));
}

}  // namespace
