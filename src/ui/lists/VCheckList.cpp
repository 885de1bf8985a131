#include "ui/lists/VCheckList.h"

#include "core/values/VArrayBoolean.h"
#include "ui/events/VKeySwitch.h"

namespace {

constexpr int32_t kCheckColumnWidth = 20;

void Toggle(VArrayValue& checks, int32_t row)
{
    checks.FromBoolean(!checks.GetBoolean(row), row);
}

} // namespace

void VCheckList::SetColumns(VArrayBoolean* checks, VArrayValue* names)
{
    fColumns = {{checks, kCheckColumnWidth, false}, {names, fWidth - kCheckColumnWidth, true}};
    fCurrentColumn = checks;
    ResetSize(RedrawMode::kInvalidate);
}

bool VCheckList::DoClicInArray(VArrayValue* column, int32_t row, VArrayValue*, int32_t)
{
    if (column != GetFirstValues())
        return false;
    Toggle(*column, row);
    return true;
}

KeyResult VCheckList::DoKey(VKeySwitch& key)
{
    if (key.GetKeyCode() != kKeySpace)
        return VArrayView::DoKey(key);
    if (VArrayValue* checks = GetFirstValues(); checks && checks->GetCurrent() != 0) {
        Toggle(*checks, checks->GetCurrent());
        Redraw(RedrawMode::kNow);
        Send(fSelectionCommand, checks);
    }
    return KeyResult::kHandled;
}
