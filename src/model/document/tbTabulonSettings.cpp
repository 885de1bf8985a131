// The settings whose change has an effect, and the lists of what formulas and cells may reach in the host.
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "model/tbTabulon.h"

#include <utility>

void tbTabulon::SetHGridColor(RGBLong color, RedrawMode mode)
{
    // The new colour is stored in every case; the mode only decides whether a real change may
    // redraw.
    if (std::exchange(fHGridColor, color) != color && mode != RedrawMode::kNone)
        CheckRedraw();
}

void tbTabulon::SetVGridColor(RGBLong color, RedrawMode mode)
{
    if (std::exchange(fVGridColor, color) != color && mode != RedrawMode::kNone)
        CheckRedraw();
}

void tbTabulon::SetGraphicsVisible(bool visible)
{
    if (std::exchange(fGraphicsVisible, visible) != visible)
        CheckRedraw();
}

void tbTabulon::SetRefsVisible(bool visible)
{
    if (std::exchange(fRefsVisible, visible) != visible)
        CheckRedraw();
}

void tbTabulon::TogglePageBreaks()
{
    fPageBreaksVisible = !fPageBreaksVisible;
    CheckRedraw();
}

// Marks the document as changed only when the value differs, so setting the present value again
// does not make an unchanged document dirty.
template <class Setting>
void tbTabulon::ChangeStoredSetting(Setting& setting, Setting value)
{
    if (std::exchange(setting, value) != value)
        SetDirtyDocument(true);
}

void tbTabulon::SetInputCR(TBCarriageReturn mode)
{
    ChangeStoredSetting(fInputCR, mode);
}

void tbTabulon::SetInputAK(TBArrowKeys mode)
{
    ChangeStoredSetting(fInputAK, mode);
}

void tbTabulon::SetInputEK(TBEnterKey mode)
{
    ChangeStoredSetting(fInputEK, mode);
}

void tbTabulon::SetInputTrigger(int32_t triggers)
{
    ChangeStoredSetting(fInputTrigger, triggers);
}

void tbTabulon::SetDragTrigger(int32_t triggers)
{
    ChangeStoredSetting(fDragTrigger, triggers);
}

void tbTabulon::SetSelectionTrigger(int32_t triggers)
{
    ChangeStoredSetting(fSelectionTrigger, triggers);
}

// Switching this changes the answer of the three IsAllowed methods below, so what was worked out
// under the old setting is marked for refresh.
void tbTabulon::SetNoExternalCall(bool restricted)
{
    if (std::exchange(fNoExternalCall, restricted) != restricted)
        SetRefreshsDirty();
}

// With the restriction off, every command is allowed. With it on, a missing list allows nothing,
// just like an empty one. Find() counts as successful from 1 upwards.
bool tbTabulon::IsAllowedCommands(int16_t command) const
{
    return !fNoExternalCall || (fAllowedCommands && fAllowedCommands->Find(command) > 0);
}

// Takes over the list and frees the former one. Null is accepted and means that no command is
// allowed while the restriction is on. The refresh is marked without comparing the lists.
void tbTabulon::SetAllowedCommands(std::unique_ptr<VArrayWord> commands)
{
    fAllowedCommands = std::move(commands);
    SetRefreshsDirty();
}

bool tbTabulon::IsAllowedMethods(int16_t method) const
{
    return !fNoExternalCall || (fAllowedMethods && fAllowedMethods->Find(method) > 0);
}

void tbTabulon::SetAllowedMethods(std::unique_ptr<VArrayWord> methods)
{
    fAllowedMethods = std::move(methods);
    SetRefreshsDirty();
}

// The name is looked up as it is passed. For an interprocess variable, MayUseVariable asks once
// with each spelling of the mark, so the list may hold either.
bool tbTabulon::IsAllowedVariables(const VString& name) const
{
    return !fNoExternalCall || (fAllowedVariables && fAllowedVariables->Find(name) > 0);
}

void tbTabulon::SetAllowedVariables(std::unique_ptr<VArrayString> names)
{
    fAllowedVariables = std::move(names);
    SetRefreshsDirty();
}
