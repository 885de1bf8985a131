/*
 * Keeps a font's metrics and caches character widths in pages of 256, made on first use. Measure
 * reads the current port, so the font must be installed there first.
 */
#include "graphics/painters/VFontBuffer.h"

#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "platform/graphics/Text.h"

namespace {

constexpr uint16_t kNotMeasured = 0xFFFF;

} // namespace

void VFontBuffer::Measure()
{
    const platform::FontInfo info = platform::GetFontInfo();
    fAscent = info.ascent;
    fDescent = info.descent;
    fLeading = info.leading;
}

uint16_t VFontBuffer::GetUnicharWidth(char16_t character, VPainter& painter)
{
    // U+20AC is slot 0xAC of page 0x20.
    const auto [page, isNew] = fPages.try_emplace(static_cast<uint8_t>(character >> 8));
    if (isNew)
        page->second.fill(kNotMeasured);
    uint16_t& width = page->second[character & 0xFF];
    if (width == kNotMeasured)
        width = Saturate<uint16_t>(painter.GetTextWidth(&character, 1, CharSet::kUTF16));
    return width;
}
