#pragma once

#include "ui/TControl.h"

// Kinds the settings files may colour but the program never uses otherwise: plain windowed
// controls with colour and font.
#define DSLSETUP_PLAIN_CONTROL(Kind)                         \
  class Kind : public TWinControl {                          \
    DSLSETUP_COMPONENT_KIND(Kind, TWinControl)               \
                                                             \
   public:                                                   \
    explicit Kind(TComponent* owner) : TWinControl(owner) {} \
  };

DSLSETUP_PLAIN_CONTROL(TDrawGrid)
DSLSETUP_PLAIN_CONTROL(TScrollBox)
DSLSETUP_PLAIN_CONTROL(TCheckListBox)
DSLSETUP_PLAIN_CONTROL(TRichEdit)
DSLSETUP_PLAIN_CONTROL(TDateTimePicker)
DSLSETUP_PLAIN_CONTROL(TTreeView)
DSLSETUP_PLAIN_CONTROL(TToolBar)
DSLSETUP_PLAIN_CONTROL(TCoolBar)
DSLSETUP_PLAIN_CONTROL(TPageScroller)

#undef DSLSETUP_PLAIN_CONTROL
