// A list of names, each with a check box that a click or the space bar ticks.
#pragma once

#include "ui/lists/VArrayView.h"

class VArrayBoolean;

class VCheckList : public VArrayView {
public:
    using VArrayView::VArrayView;

    /// Both arrays stay the caller's. A tick changes `checks` in place.
    void SetColumns(VArrayBoolean* checks, VArrayValue* names);

    bool DoClicInArray(VArrayValue* column, int32_t row, VArrayValue* previousColumn, int32_t previousRow) override;
    KeyResult DoKey(VKeySwitch& key) override;
};
