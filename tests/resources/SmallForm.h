/*
 * Builds a test form under a TApplication driven by a fake event loop, with one named component of
 * each kind and starting values that tests can check for change. The members are created in
 * declaration order. The loop comes first, then the application, then the form owned by the
 * application, then every component owned by the form. The constructor afterwards parents the
 * visual controls to the form and sets their values.
 */
#pragma once

#include "platform/fake/VirtualEventLoop.h"
#include "ui/Components.h"

// A form with one component of every kind the UI settings treat differently, each holding
// values of its own so that a change is visible.
struct SmallForm {
  SmallForm() {
    form.SetCaption("Small");
    form.SetBounds(0, 0, 720, 480);
    // Only the controls listed here get a parent. The image list, menu item and timer are left out
    // of this list and stay unparented.
    for (TControl* control : std::initializer_list<TControl*>{
             &panel, &label, &edit, &memo, &combo, &listBox, &radioGroup, &checkBox, &radioButton,
             &image, &bitBtn, &button, &progress, &view, &simpleBar, &panelBar, &sheet, &grid}) {
      control->SetParent(&form);
    }
    panel.SetCaption("Main menu");
    panel.SetBounds(0, 0, 720, 480);
    label.SetCaption("(0%)");
    label.SetHint("progress");
    edit.SetText("user");
    combo.SetStyle(TComboBoxStyle::DropDownList);
    // Five items with index 1 selected, so a partial Texts replacement shows which items survive
    // and an out-of-range ItemIndex is visible.
    combo.Items().Assign({"one", "two", "three", "four", "five"});
    combo.SetItemIndex(1);
    listBox.Items().Assign({"a", "b"});
    radioGroup.Items().Assign({"x", "y"});
    checkBox.SetCaption("Remember");
    radioButton.SetCaption("Choice");
    button.SetCaption("OK");
    // Three columns and one row 'old': list view texts are split into rows by the column count.
    view.AddColumn("Name");
    view.AddColumn("Value");
    view.AddColumn("Unit");
    view.AddRow("old");
    simpleBar.SetSimplePanel(true);
    simpleBar.SetSimpleText("ready");
    panelBar.AddPanel("p0");
    panelBar.AddPanel("p1");
    // Two empty pictures give the image list exactly two slots for a Pictures value to fill.
    images.Add(TPicture());
    images.Add(TPicture());
    menuItem.SetCaption("&File");
    sheet.SetCaption("Tab");
  }

  // Declared before application and form because members are initialised in declaration order and
  // each of those refers to the one above it.
  platform::VirtualEventLoop loop;
  TApplication application{loop};
  // Each component's name is the prefix of its keys in the settings file, as in FM_Small.Caption.
  TForm& form = Create<TForm>(application, "FM_Small");
  TPanel& panel = Create<TPanel>(form, "PL_MainMenuDlg");
  TLabel& label = Create<TLabel>(form, "LB_Percent");
  TEdit& edit = Create<TEdit>(form, "ED_User");
  TMemo& memo = Create<TMemo>(form, "ME_Notes");
  TComboBox& combo = Create<TComboBox>(form, "CB_Type");
  TListBox& listBox = Create<TListBox>(form, "LS_Items");
  TRadioGroup& radioGroup = Create<TRadioGroup>(form, "RG_Mode");
  TCheckBox& checkBox = Create<TCheckBox>(form, "CK_Remember");
  TRadioButton& radioButton = Create<TRadioButton>(form, "RB_Choice");
  TImage& image = Create<TImage>(form, "IMG_MainMenuDlgBG");
  TBitBtn& bitBtn = Create<TBitBtn>(form, "BT_Glyph");
  TButton& button = Create<TButton>(form, "BT_Ok");
  TProgressBar& progress = Create<TProgressBar>(form, "PB_Progress");
  TListView& view = Create<TListView>(form, "LV_Values");
  TStatusBar& simpleBar = Create<TStatusBar>(form, "SB_Simple");
  TStatusBar& panelBar = Create<TStatusBar>(form, "SB_Panels");
  TImageList& images = Create<TImageList>(form, "IL_Images");
  TMenuItem& menuItem = Create<TMenuItem>(form, "MI_File");
  TTabSheet& sheet = Create<TTabSheet>(form, "TS_Page");
  TDrawGrid& grid = Create<TDrawGrid>(form, "DG_Grid");
  TTimer& timer = Create<TTimer>(form, "TM_Timer");
};
