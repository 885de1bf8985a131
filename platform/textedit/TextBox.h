// A text drawn or measured once, as a box of lines in one style, by the same layout as the text engine's.
#pragma once

#include "platform/graphics/Region.h"
#include "platform/textedit/StyledText.h"

namespace platform {

/// Lays the text out from the box's top left, wrapped to its width unless `wrap` is false, and justified within it.
/// Unless it only measures, draws the text into the current port, without a background. Answers the box around the
/// lines.
Box DrawUnicodeTextBox(std::u16string_view text, const Box& box, const CharStyle& style, int16_t justification,
                       bool wrap, bool draw);

} // namespace platform
