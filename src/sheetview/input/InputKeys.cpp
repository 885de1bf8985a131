#include "sheetview/input/InputKeys.h"

#include "model/tbTabulon.h"
#include "ui/events/VKeySwitch.h"

bool RaiseKeyEvent(tbTabulon& view, const VKeySwitch& key)
{
    if (!view.IsEventCallBackAllowed(TBEvent::kKeyDown)) {
        view.AllowEventCallBack(TBEvent::kKeyDown, true);
        return false;
    }
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    return view.CallEventCallBack(TBEvent::kKeyDown, column, row, key.GetUniChar(), key.GetKeyCode());
}

void NoteKeyEventRaised(tbTabulon& view)
{
    if (view.IsTabulon())
        view.AllowEventCallBack(TBEvent::kKeyDown, false);
}

bool ReturnBreaksLine(TBCarriageReturn mode, const VKeySwitch& key)
{
    switch (mode) {
    case TBCarriageReturn::kAlways: return true;
    case TBCarriageReturn::kWithControl: return key.GetCtrlKey();
    case TBCarriageReturn::kWithAlt: return key.GetAltKey();
    case TBCarriageReturn::kWithShift: return key.GetShiftKey();
    default: return false;
    }
}

VKeySwitch WithoutCtrl(const VKeySwitch& key)
{
    return {key.GetUniChar(), key.GetKeyCode(), false, key.GetAltKey(), key.GetShiftKey()};
}
