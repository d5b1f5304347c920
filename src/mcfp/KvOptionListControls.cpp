/*
 * Shows an option list on a combo box or radio group. Each control is filled with the entries'
 * labels in order, and selecting a text picks the entry whose label matches, else the one whose
 * value matches, else nothing.
 */
#include "mcfp/KvOptionList.h"
#include "ui/TComboBox.h"
#include "ui/TPanel.h"

// Labels in entry order, so an entry's index is also its item index on the control.
std::vector<std::string> KvOptionList::Labels() const {
  std::vector<std::string> labels;
  labels.reserve(entries_.size());
  for (const _Option& option : entries_) labels.push_back(option.label);
  return labels;
}

// Replacing the items leaves nothing selected, as a native list does after it is refilled.
void KvOptionList::FillComboBox(TComboBox& comboBox) const {
  comboBox.SetItemIndex(-1);
  comboBox.Items().Assign(Labels());
}

void KvOptionList::FillRadioGroup(TRadioGroup& radioGroup) const {
  radioGroup.SetItemIndex(-1);
  radioGroup.Items().Assign(Labels());
}

void KvOptionList::SelectInComboBox(TComboBox& comboBox, const std::string& text) const {
  comboBox.SetItemIndex(FindByLabel(text));
  if (comboBox.ItemIndex() < 0) comboBox.SetItemIndex(FindByValue(text));
}

void KvOptionList::SelectInRadioGroup(TRadioGroup& radioGroup, const std::string& text) const {
  radioGroup.SetItemIndex(FindByLabel(text));
  if (radioGroup.ItemIndex() < 0) radioGroup.SetItemIndex(FindByValue(text));
}
