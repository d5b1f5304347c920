#pragma once

#include <string>
#include <vector>

#include "ui/TControl.h"

struct TStatusPanel {
  std::string Text;
  int Width = 50;
};

// A status line: one simple text, or a row of panels.
class TStatusBar : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TStatusBar, TWinControl)

 public:
  explicit TStatusBar(TComponent* owner);

  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool simple);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(std::string text);

  int PanelCount() const { return static_cast<int>(panels_.size()); }
  const std::vector<TStatusPanel>& Panels() const { return panels_; }
  // Out-of-range indexes read as an empty panel.
  const TStatusPanel& Panel(int index) const;
  int AddPanel(std::string text = {}, int width = 50);
  // Indexes outside the panels are ignored.
  void SetPanelText(int index, std::string text);
  void ClearPanels();

 private:
  bool simplePanel_ = false;
  std::string simpleText_;
  std::vector<TStatusPanel> panels_;
};
