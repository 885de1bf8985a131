/*
 * Builds a click from the live mouse or from an event, setting position and keys through SetStart,
 * and passes presses on to be counted.
 */
#include "ui/events/VClic.h"

#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"

VClic::VClic()
    : fTicks(VSystem::GetCurrentTicks())
    , fUp(!platform::Button())
{
    const platform::Point mouse = platform::GetGlobalMouse();
    SetStart(mouse.h, mouse.v, platform::GetCurrentKeyModifiers());
    // Replaces what SetStart took from the control key: here the button itself decides.
    fRight = VSystem::GetRightButton(false);
}

void VClic::SetStart(int32_t x, int32_t y, platform::EventModifiers modifiers)
{
    fX = fInitialX = x;
    fY = fInitialY = y;
    fRight = modifiers & platform::kControlModifier;
    fCtrl = modifiers & platform::kCommandModifier;
    fAlt = modifiers & platform::kOptionModifier;
    fShift = modifiers & platform::kShiftModifier;
}

void VClic::FromEvent(const platform::EventRecord& event, platform::Window* window)
{
    // If no window is found either, the content rectangle is all zeros and the position stays
    // global.
    if (!window)
        platform::FindWindow(event.where, &window);
    const platform::Rect content = window ? platform::GetWindowContentBounds(window) : platform::Rect{};
    SetStart(event.where.h - content.left, event.where.v - content.top, event.modifiers);

    fEvent = event;
    fFromEvent = true;
    fTicks = event.when;
    fCount = 0;
    fWheelDelta = event.what == platform::kWheelEvent ? platform::GetEventWheelDelta(event) : int16_t{0};
    // Up and down events speak for themselves; for other kinds the present state of the button
    // decides.
    fUp = event.what == platform::kMouseUpEvent || (event.what != platform::kMouseDownEvent && !platform::Button());
}

int16_t VClic::Register()
{
    return fCount = static_cast<int16_t>(gSystem->RegisterClic(*this));
}

int32_t VSystem::RegisterClic(VClic& click)
{
    // A release answers 0 without reaching RegisterPress, so it cannot count as a press.
    return click.IsUp() ? 0 : RegisterPress(click.GetX(), click.GetY(), click.GetTicks());
}
