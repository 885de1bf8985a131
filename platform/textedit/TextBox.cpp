/*
 * Lays the text out in a temporary MultilingualText, with wrapping and justification set before
 * the text, then draws it if asked and answers the layout's bounds.
 */
#include "platform/textedit/TextBox.h"

#include "platform/textedit/MultilingualText.h"

namespace platform {

Box DrawUnicodeTextBox(std::u16string_view text, const Box& box, const CharStyle& style, int16_t justification,
                       bool wrap, bool draw)
{
    MultilingualText layout(box, MultilingualText::Lines::kMultiple, style);
    layout.SetWrap(wrap);
    layout.SetJustification(justification);
    layout.SetText(text);
    if (draw)
        layout.Draw();
    return layout.GetTextBounds();
}

} // namespace platform
