// The trigger bits of a click, which the area's input, selection and drag triggers are masks of. A single click sets
// one bit per modifier held (Option 32, Control 128, Shift 512), a double click the bit above; a click without
// modifiers is 8, or 16 when double.
#pragma once

#include "ui/events/VClic.h"

#include <cstdint>

inline int32_t ClickTriggerBits(const VClic& clic)
{
    const bool twice = clic.IsADoubleClic();
    int32_t bits = 0;
    if (clic.GetAltKey())
        bits |= twice ? 64 : 32;
    if (clic.GetCtrlKey())
        bits |= twice ? 256 : 128;
    if (clic.GetShiftKey())
        bits |= twice ? 1024 : 512;
    return bits != 0 ? bits : twice ? 16 : 8;
}
