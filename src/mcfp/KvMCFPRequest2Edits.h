#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mcfp/KvMCFPRequest2Controls.h"
#include "mcfp/KvOptionList.h"
#include "mcfp/MCFPTypes.h"
#include "text/KvEditConstraint.h"

class TComboBox;
class TControl;
class TEdit;
class TPanel;

// One value, or a typed slice of its bytes, bound to one control or to a row of edit boxes.
struct _ControlBinding {
  std::int32_t variableIndex = 0;
  std::int32_t memberIndex = 0;  // used only for a group variable
  std::int32_t startByte = 0;
  MCFPValueType sliceType = MCFPValueType::group;
  KvOptionList* ownOptions = nullptr;  // none: the variable's own list for a whole value
  std::int32_t controlCount = 0;
  std::vector<TControl*> controls;  // the first decides the kind
};

// The binder of edit boxes, combo boxes, radio groups, check boxes and labels: shows the
// request's values on them and collects what the user entered. Its edit boxes are governed by
// its own constraint object.
class KvMCFPRequest2Edits : public KvMCFPRequest2Controls {
  DSLSETUP_COMPONENT_KIND(KvMCFPRequest2Edits, KvMCFPRequest2Controls)

 public:
  explicit KvMCFPRequest2Edits(TForm* owner);
  ~KvMCFPRequest2Edits() override;

  // Binds the whole value to as many of `edits` as `format` has conversions and attaches the
  // format to them.
  void BindEdits(int variableIndex, int memberIndex, const std::string& format,
                 const std::vector<TEdit*>& edits);
  // Builds the boxes of a composite format on the panel and binds the value to them.
  void BindPanel(int variableIndex, int memberIndex, const std::string& format, TPanel& panel);
  // Makes the combo box a drop-down list filled from the value's option list and binds it.
  void BindComboBox(int variableIndex, int memberIndex, TComboBox& comboBox);
  // Binds one control; a combo box or radio group is filled from the option list in force and
  // raises -1020 when there is none.
  void Bind(int variableIndex, int memberIndex, int startByte, MCFPValueType sliceType,
            KvOptionList* ownOptions, TControl& control);
  // Appends the binding without filling or testing any control.
  void BindControls(int variableIndex, int memberIndex, int startByte, MCFPValueType sliceType,
                    KvOptionList* ownOptions, const std::vector<TControl*>& controls);

  // Replaces the constraint of an edit box.
  void SetConstraint(const std::string& format, TEdit& edit);
  bool ValidateControl(TControl* control);

  // Puts the request's values on the bound controls, binding by binding.
  void ApplyToControls();
  // Rebuilds every variable's value from its bindings; unbound variables become empty. When a
  // control cannot be read the error passes and every value stays as it was.
  void CollectFromControls();

  const std::vector<_ControlBinding>& Bindings() const { return bindings_; }
  KvEditConstraint& Constraints() { return constraints_; }

 protected:
  void ShowValues(int /*command*/) override { ApplyToControls(); }
  void CollectValues() override { CollectFromControls(); }

 private:
  void CollectInto(KvMCFPVarList& variables, const std::vector<std::string>& before);

  std::vector<_ControlBinding> bindings_;
  KvEditConstraint constraints_;
};
