// What upright and rotated text boxes share.
#pragma once

#include "graphics/painters/PaintTypes.h"
#include "platform/graphics/Text.h"

constexpr int16_t JustificationOf(AlignStyle align)
{
    return align == AlignStyle::kLeft    ? platform::kJustifyLeft
           : align == AlignStyle::kRight ? platform::kJustifyRight
                                         : platform::kJustifyCenter;
}

/// How far a block of lines moves in a box that has `spare` pixels more than it needs.
constexpr int64_t AlignedShift(AlignStyle align, int64_t spare)
{
    return align == AlignStyle::kCenter ? spare / 2 : align == AlignStyle::kRight ? spare : 0;
}

/// The platform's text box on the current port, for a box that may start above the port's coordinates.
void DrawTallTextBox(std::string_view bytes, LongRect box, int16_t justification,
                     platform::TextBoxBackground background);
