/*
 * Binds request values, or typed byte slices of them, to form controls and moves values both ways.
 * ApplyToControls turns each binding's stored label into raw text and bytes, cuts the slice and
 * shows it, mapped back to a label. CollectFromControls overlays each binding's entered bytes onto
 * one image per variable and restores every value if reading a control throws.
 */
#include "mcfp/KvMCFPRequest2Edits.h"

#include <algorithm>
#include <optional>

#include "mcfp/EditRows.h"
#include "mcfp/MCFPByteImage.h"
#include "resources/MessageCatalogue.h"
#include "text/EditFieldFormat.h"
#include "ui/TCheckBox.h"
#include "ui/TComboBox.h"
#include "ui/TEdit.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"

namespace {

// The variable, or the member of a group variable, a binding refers to.
struct Source {
  MCFPValueType type;
  KvOptionList* options;
  std::string* value;
};

// Reads the member only when the variable has a member list; a bad index raises At's range error.
Source SourceOf(KvMCFPVarList& variables, int variableIndex, int memberIndex) {
  _MCFPVar& variable = variables.At(variableIndex);
  if (variable.members) {
    _MCFPResponseVar& member = variable.members->At(memberIndex);
    return {member.type, member.options, &member.value};
  }
  return {variable.type, variable.options, &variable.value};
}

// Only such a binding uses the variable's own option list.
bool CoversWholeValue(const _ControlBinding& binding, MCFPValueType sourceType) {
  return binding.startByte == 0 && binding.sliceType == sourceType;
}

bool IsBooleanType(MCFPValueType type) {
  return type == MCFPValueType::bool8 || type == MCFPValueType::bool16 ||
         type == MCFPValueType::bool32;
}

// The first control's kind picks the branch; image is used only for a row of several edits.
void Show(const _ControlBinding& binding, const KvOptionList* options, const std::string& shown,
          std::span<const std::uint8_t> image) {
  TControl* first = binding.controls.front();
  if (auto* label = first->As<TLabel>()) {
    label->SetCaption(shown);
  } else if (auto* staticText = first->As<TStaticText>()) {
    staticText->SetCaption(shown);
  } else if (auto* checkBox = first->As<TCheckBox>()) {
    if (options) {
      int index = options->FindByLabel(shown);
      if (index < 0) index = options->FindByValue(shown);
      // With a list {0 Off, 1 On}, "On" gives index 1 and ticks the box; "Off" (0) or an unknown
      // text (-1) clears it.
      checkBox->SetChecked(index > 0);  // the first option means not ticked
    } else if (IsBooleanType(binding.sliceType)) {
      checkBox->SetChecked(shown == "true");
    } else {
      throw MCFPError(22);
    }
  } else if (auto* comboBox = first->As<TComboBox>()) {
    if (options)
      options->SelectInComboBox(*comboBox, shown);
    else
      comboBox->SetItemIndex(comboBox->Items().IndexOf(shown));
  } else if (auto* radioGroup = first->As<TRadioGroup>()) {
    if (options)
      options->SelectInRadioGroup(*radioGroup, shown);
    else
      radioGroup->SetItemIndex(radioGroup->Items().IndexOf(shown));
  } else if (auto* edit = first->As<TCustomEdit>()) {
    // Several edits of a row-laid type split the bytes; otherwise the first edit gets all the
    // text.
    if (binding.controls.size() > 1 && HasRowLayout(binding.sliceType))
      ShowOnRow(binding.sliceType, image, binding.controls);
    else
      edit->SetText(shown);
  } else {
    // Any other control kind raises an error rather than being skipped.
    throw MCFPError(24);
  }
}

// What the user entered on the binding's controls, in label form where an option list applies;
// none for a control kind that has no entered text.
std::optional<std::string> Entered(const _ControlBinding& binding, const KvOptionList* options) {
  const TControl* first = binding.controls.front();
  if (const auto* label = first->As<TLabel>()) return label->Caption();
  if (const auto* staticText = first->As<TStaticText>()) return staticText->Caption();
  if (const auto* checkBox = first->As<TCheckBox>()) {
    if (options) {
      // Unticked reads as the first option, ticked as the second; a list shorter than that yields
      // empty text.
      const int option = checkBox->Checked() ? 1 : 0;
      return option < options->Count() ? options->At(option).label : std::string();
    }
    if (IsBooleanType(binding.sliceType))
      return std::string(checkBox->Checked() ? "true" : "false");
    throw MCFPError(22);
  }
  if (const auto* comboBox = first->As<TComboBox>())
    return comboBox->Items()[comboBox->ItemIndex()];
  if (const auto* radioGroup = first->As<TRadioGroup>())
    return radioGroup->Items()[radioGroup->ItemIndex()];
  if (const auto* edit = first->As<TCustomEdit>()) {
    if (binding.controls.size() > 1 && HasRowLayout(binding.sliceType))
      return TextFromRow(binding.sliceType, binding.controls);
    return edit->Text();
  }
  return std::nullopt;
}

// The starting image of a value being collected.
std::vector<std::uint8_t> StartImage(MCFPValueType type, const std::string& text) {
  // An empty date and time has no image; it starts at the date-time number 0.
  if (type == MCFPValueType::datetime && text.empty()) return std::vector<std::uint8_t>(8, 0);
  return ValueToBytes(text, type);
}

}  // namespace

KvMCFPRequest2Edits::KvMCFPRequest2Edits(TForm* owner)
    : KvMCFPRequest2Controls(owner), constraints_(owner, true) {}

KvMCFPRequest2Edits::~KvMCFPRequest2Edits() = default;

void KvMCFPRequest2Edits::BindEdits(int variableIndex, int memberIndex, const std::string& format,
                                    const std::vector<TEdit*>& edits) {
  // A format with three conversions and four edits binds only the first three; with none, nothing
  // is bound.
  const auto count =
      std::min<std::size_t>(static_cast<std::size_t>(CountConversions(format)), edits.size());
  const std::vector<TEdit*> taken(edits.begin(), edits.begin() + static_cast<long>(count));
  constraints_.AttachToEdits(format, taken);
  const Source source = SourceOf(Variables(), variableIndex, memberIndex);
  BindControls(variableIndex, memberIndex, 0, source.type, nullptr,
               std::vector<TControl*>(taken.begin(), taken.end()));
}

void KvMCFPRequest2Edits::BindPanel(int variableIndex, int memberIndex, const std::string& format,
                                    TPanel& panel) {
  std::vector<TEdit*> edits;
  // The constraint object creates the panel's edit boxes and returns them in edits, which become
  // the binding's controls.
  constraints_.BuildOnPanel(panel, format, &edits);
  const Source source = SourceOf(Variables(), variableIndex, memberIndex);
  BindControls(variableIndex, memberIndex, 0, source.type, nullptr,
               std::vector<TControl*>(edits.begin(), edits.end()));
}

void KvMCFPRequest2Edits::BindComboBox(int variableIndex, int memberIndex, TComboBox& comboBox) {
  // The drop-down list style lets the user pick only one of the items filled below.
  comboBox.SetStyle(TComboBoxStyle::DropDownList);
  const Source source = SourceOf(Variables(), variableIndex, memberIndex);
  Bind(variableIndex, memberIndex, 0, source.type, nullptr, comboBox);
}

void KvMCFPRequest2Edits::Bind(int variableIndex, int memberIndex, int startByte,
                               MCFPValueType sliceType, KvOptionList* ownOptions,
                               TControl& control) {
  const Source source = SourceOf(Variables(), variableIndex, memberIndex);
  // A slice without its own list gets none; only a whole-value binding falls back to the
  // variable's list, and a combo box or radio group without a list then raises an error.
  const bool whole = startByte == 0 && sliceType == source.type;
  const KvOptionList* fill = ownOptions || !whole ? ownOptions : source.options;
  if (control.Is<TComboBox>() || control.Is<TRadioGroup>()) {
    if (!fill) throw MCFPError(20);
    if (auto* comboBox = control.As<TComboBox>())
      fill->FillComboBox(*comboBox);
    else
      fill->FillRadioGroup(*control.As<TRadioGroup>());
  }
  // The binding keeps only ownOptions; the variable's list is looked up again each time values are
  // shown or collected.
  BindControls(variableIndex, memberIndex, startByte, sliceType, ownOptions, {&control});
}

void KvMCFPRequest2Edits::BindControls(int variableIndex, int memberIndex, int startByte,
                                       MCFPValueType sliceType, KvOptionList* ownOptions,
                                       const std::vector<TControl*>& controls) {
  // A binding without controls could never be shown or collected.
  if (controls.empty()) return;
  _ControlBinding binding;
  binding.variableIndex = variableIndex;
  binding.memberIndex = memberIndex;
  binding.startByte = startByte;
  binding.sliceType = sliceType;
  binding.ownOptions = ownOptions;
  binding.controlCount = static_cast<std::int32_t>(controls.size());
  binding.controls = controls;
  bindings_.push_back(std::move(binding));
}

void KvMCFPRequest2Edits::SetConstraint(const std::string& format, TEdit& edit) {
  constraints_.Attach(format, edit);
}

bool KvMCFPRequest2Edits::ValidateControl(TControl* control) {
  return constraints_.Validate(control);
}

void KvMCFPRequest2Edits::ApplyToControls() {
  for (const _ControlBinding& binding : bindings_) {
    const Source source = SourceOf(Variables(), binding.variableIndex, binding.memberIndex);
    // Stored text is a label when a list applies, so it goes back to the raw value first: with {0
    // Off, 1 On}, "On" becomes "1".
    std::string text = *source.value;
    if (source.options) text = source.options->LabelToValue(text);
    std::vector<std::uint8_t> image = ValueToBytes(text, source.type);
    std::string shown;
    const KvOptionList* options = binding.ownOptions;
    // A slice is cut from the image at startByte and read back as text of its own type.
    if (CoversWholeValue(binding, source.type)) {
      shown = text;
      if (!options) options = source.options;
    } else {
      image = SliceBytes(image, binding.startByte, binding.sliceType);
      shown = BytesToValue(image, binding.sliceType);
    }
    // Text that matches no entry is shown unchanged.
    if (options) shown = options->ValueToLabel(shown);
    Show(binding, options, shown, image);
  }
}

void KvMCFPRequest2Edits::CollectFromControls() {
  KvMCFPVarList& variables = Variables();
  std::vector<std::string> before;
  // The snapshot also restores variables whose bindings yield no text.
  for (int i = 0; i < variables.Count(); ++i) before.push_back(variables.At(i).value);
  try {
    CollectInto(variables, before);
  } catch (...) {
    // A control that cannot be read must not cost the values held so far.
    for (int i = 0; i < variables.Count(); ++i)
      variables.At(i).value = before[static_cast<std::size_t>(i)];
    throw;
  }
}

void KvMCFPRequest2Edits::CollectInto(KvMCFPVarList& variables,
                                      const std::vector<std::string>& before) {
  // Emptying first leaves unbound and group variables empty.
  for (int i = 0; i < variables.Count(); ++i) variables.At(i).value.clear();
  for (int i = 0; i < variables.Count(); ++i) {
    _MCFPVar& variable = variables.At(i);
    if (variable.members) continue;  // group variables are not written
    const MCFPValueType type = variable.type;
    KvOptionList* const ownList = variable.options;
    // Values were just emptied, so this text is empty and the image starts from the empty value,
    // eight zero bytes for a date-time.
    std::string text = variable.value;
    if (ownList) text = ownList->LabelToValue(text);
    std::vector<std::uint8_t> image = StartImage(type, text);
    int found = 0;
    int collected = 0;
    for (const _ControlBinding& binding : bindings_) {
      if (binding.variableIndex != i) continue;
      // For display and trim strings the first binding drops that start, so the string holds only
      // bound bytes.
      if (found++ == 0 && (type == MCFPValueType::displaystr || type == MCFPValueType::trimstr)) {
        text.clear();
        image.clear();
      }
      const KvOptionList* options = binding.ownOptions;
      // A binding uses the variable's list only for the whole value, as when it was shown.
      if (!options && CoversWholeValue(binding, type)) options = ownList;
      std::optional<std::string> entered = Entered(binding, options);
      if (!entered) continue;  // a kind without entered text contributes nothing
      ++collected;
      const bool plainCheckBox = !options && binding.controls.front()->Is<TCheckBox>();
      // Labels go back to raw values before conversion to the slice type's bytes.
      if (options && !plainCheckBox) *entered = options->LabelToValue(*entered);
      const std::vector<std::uint8_t> slice = ValueToBytes(*entered, binding.sliceType);
      // A negative start counts as 0; the image grows zero-filled and later bindings overwrite
      // overlaps: a 2-byte slice at byte 3 of a 4-byte image makes 5 bytes.
      const auto start = static_cast<std::size_t>(std::max(binding.startByte, 0));
      if (image.size() < start + slice.size()) image.resize(start + slice.size(), 0);
      std::copy(slice.begin(), slice.end(), image.begin() + static_cast<long>(start));
    }
    // A variable without bindings stays empty; one whose bindings all gave no text gets its
    // earlier value back.
    if (found == 0) continue;
    if (collected == 0) {
      variable.value = before[static_cast<std::size_t>(i)];
      continue;
    }
    std::string value = BytesToValue(image, type);
    // Converting back to the label keeps values in label form.
    if (ownList) value = ownList->ValueToLabel(value);
    variable.value = std::move(value);
  }
}
