// A list of names, each with a check box.
// TODO: only what the tool-bar dialog calls is declared; the rest comes with the array view.
#pragma once

#include "ui/scrolling/VScrolledView.h"

class VArrayBoolean;
class VArrayValue;

class VCheckList : public VScrolledView {
public:
    VCheckList(VViewScroller* scroller, int32_t selectionCommand, int32_t activateCommand);

    /// Both arrays stay the caller's. A tick changes `checks` in place.
    void SetColumns(VArrayBoolean* checks, VArrayValue* names);
};
