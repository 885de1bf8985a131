/*
 * Draws a text box after dropping the lines that lie above the 16-bit range, since clamping the
 * top alone would shift the text.
 */
#include "graphics/painters/TextLayout.h"

void DrawTallTextBox(std::string_view bytes, LongRect box, int16_t justification,
                     platform::TextBoxBackground background)
{
    if (box.top < INT16_MIN) {
        const int64_t lineHeight = std::max(platform::GetFontInfo().LineHeight(), 1);
        // Rounded up: with a top of -33000 and lines of 12, 20 lines go and the top becomes
        // -32760.
        const int64_t hidden = (INT16_MIN - int64_t{box.top} + lineHeight - 1) / lineHeight;
        const auto lines = platform::BreakLines(bytes, box.Clamped().Width());
        if (hidden >= std::ssize(lines))
            return;
        bytes.remove_prefix(lines[static_cast<size_t>(hidden)].start);
        box.top = static_cast<int32_t>(box.top + hidden * lineHeight);
    }
    platform::TETextBox(bytes, box.Clamped(), justification, background);
}
