// The host methods that the area's events call back, and the queue of changed cells.
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "host/language/VEngineCallback.h"
#include "model/Conversions.h"
#include "model/ISheetArea.h"
#include "model/ISheetPackage.h"
#include "model/tbTabulon.h"
#include "system/services/VSystem.h"

#include <utility>

namespace {

constexpr int32_t kControlModifier = 0x1000;
constexpr int32_t kOptionModifier = 0x800;
constexpr int32_t kShiftModifier = 0x200;

// The held keys are combined as bits: Ctrl with Shift gives 0x1000 | 0x200 = 0x1200.
int32_t GetHeldModifiers()
{
    return (VSystem::GetCtrlKey() ? kControlModifier : 0) | (VSystem::GetAltKey() ? kOptionModifier : 0)
           | (VSystem::GetShiftKey() ? kShiftModifier : 0);
}

} // namespace

// An empty method name removes the area's own callback, after which FindEventCallback falls back
// on the package's.
void tbTabulon::SetEventCallback(TBEvent event, const VString& method)
{
    fEventCallbacks.at(static_cast<size_t>(event)) =
        method.IsEmpty() ? nullptr : std::make_unique<VEngineCallback>(method);
}

void tbTabulon::GetEventCallback(TBEvent event, VString& method) const
{
    if (const auto& callback = fEventCallbacks.at(static_cast<size_t>(event)))
        method = callback->GetMethod();
    else
        method.Clear();
}

// The area's own callback goes before the package's. GetEventCallback, in contrast, reports only
// the area's own. The result may be null, and the caller does not own it.
VEngineCallback* tbTabulon::FindEventCallback(TBEvent event) const
{
    const auto& own = fEventCallbacks.at(static_cast<size_t>(event));
    return own ? own.get() : gSheetPackage->GetEventCallback(event);
}

bool tbTabulon::CallEventCallBack(TBEvent event, int32_t column, int32_t row, char16_t character, KeyCode key)
{
    VEngineCallback* callback = FindEventCallback(event);
    if (!callback)
        return false;

    const VLong area(static_cast<int32_t>(fArea->GetAreaRef()));
    const VLong number(static_cast<int32_t>(event));
    const VLong modifiers(GetHeldModifiers());
    const VLong columnNumber(column);
    const VLong rowNumber(row);
    const VLong characterCode(character);
    // The variable is set before the method runs, so that the method can read the key that was
    // pressed.
    if (event == TBEvent::kKeyDown)
        gEngine->SetEngineVariable(EngineVariable::kKeyCode, VLong(tbGetQxKeyCode(key)));
    gEngine->RedrawLayout();

    const auto result = callback->RunAsFunction(&area, &number, &modifiers, &columnNumber, &rowNumber, &characterCode);
    // Only a boolean true counts as a yes. No result, or one of another kind, gives false, just as
    // when no method is installed.
    return result && result->GetValueKind() == kValueBoolean && result->GetBoolean();
}

// Counts how often the method is to run for the cell. Three changes without unique give three
// calls; with unique, a cell already queued is not counted again. Changes made by a language
// command are not queued.
void tbTabulon::SetCellValueChanged(int32_t column, int32_t row, bool unique)
{
    if (fArea->IsLanguageCall())
        return;
    // A cell not yet in the queue is entered here with a count of 0.
    int32_t& times = fChangedCells[{column, row}];
    if (!unique || times == 0)
        ++times;
}

void tbTabulon::CallEventCallBack(TBEvent event)
{
    // During a language call the queue is left as it is, so its cells wait for a later call.
    if (event != TBEvent::kValueChanged || fChangedCells.empty() || fArea->IsLanguageCall())
        return;
    // The method may change cells itself, so the queue is taken over first.
    for (const auto& [cell, times] : std::exchange(fChangedCells, {})) {
        for (int32_t time = 0; time < times; ++time)
            CallEventCallBack(event, cell.first, cell.second);
    }
}
