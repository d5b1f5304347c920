#pragma once

#include <string_view>
#include <utility>

#include "ui/Components.h"

// Kind tests shared by applying and saving the UI settings: a component is of a kind when it is
// of that class or derived from it, and the first kind listed that matches decides.

template <class... Kinds>
struct KindList {};

// Calls `action` with the component as the first of the kinds it is; false when it is none.
template <class... Kinds, class Component, class Action>
bool ForFirstKind(KindList<Kinds...>, Component& component, Action&& action) {
  return ([&] {
    if (auto* kind = component.template As<Kinds>()) {
      action(*kind);
      return true;
    }
    return false;
  }() || ...);
}

// The kinds whose background colour and font the settings may set. Some exist only by name:
// the settings file may still mention them.
inline constexpr std::string_view kColourKinds[] = {
    "TForm",     "TLabel",     "TEdit",         "TMemo",       "TCheckBox", "TRadioButton",
    "TListBox",  "TComboBox",  "TGroupBox",     "TRadioGroup", "TPanel",    "TMaskEdit",
    "TDrawGrid", "TScrollBox", "TCheckListBox", "TStaticText", "TRichEdit", "TDateTimePicker",
    "TTreeView", "TListView",  "TStatusBar",    "TToolBar",    "TCoolBar",  "TPageScroller"};

// The control when it is of one of the colour kinds, else nullptr.
inline const TControl* ColourControl(const TComponent& component) {
  const auto* control = component.As<TControl>();
  if (control == nullptr) return nullptr;
  for (const auto kind : kColourKinds) {
    if (control->InheritsFrom(kind)) return control;
  }
  return nullptr;
}
inline TControl* ColourControl(TComponent& component) {
  return const_cast<TControl*>(ColourControl(std::as_const(component)));
}

// Captioned kinds after the application, whose caption is its title.
using CaptionKinds = KindList<TMenuItem, TForm, TLabel, TStaticText, TButton, TRadioButton,
                              TCheckBox, TGroupBox, TRadioGroup, TPanel, TSpeedButton, TTabSheet>;
// Kinds with a list of item texts and a selected index.
using ItemKinds = KindList<TListBox, TComboBox, TRadioGroup>;
// Kinds whose text is edited.
using EditKinds = KindList<TEdit, TMaskEdit, TMemo>;
// Kinds with a check mark.
using CheckKinds = KindList<TMenuItem, TCheckBox, TRadioButton>;
