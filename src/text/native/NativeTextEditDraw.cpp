// A native editor's text, or another, drawn or measured as one box in a style that follows the engine's attributes.
// A line that does not wrap is drawn in a box widened far beyond its edge, so that it is never cut short.
#include "core/strings/VString.h"
#include "platform/graphics/Drawing.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/Text.h"
#include "platform/textedit/TextBox.h"
#include "text/native/NativeTextEditGuards.h"
#include "ui/events/StPortSetter.h"

namespace {

using platform::Box;

/// How far a line that does not wrap may run beyond its box.
constexpr int32_t kNoWrapReach = 16000;
constexpr int32_t kMeasureExtent = 32767;
constexpr int32_t kSizeWhenUnknown = 10;

int16_t EngineJustification(int32_t justification)
{
    switch (justification) {
    case kNativeJustRight: return platform::kJustifyRight;
    case kNativeJustCenter: return platform::kJustifyCenter;
    default: return platform::kJustifyLeft;
    }
}

} // namespace

void NativeTextEditMac::UpdateStyle(bool useRemembered)
{
    if (fStyleUpToDate)
        return;
    fStyleUpToDate = true;
    const platform::CharStyle engine = fEngine->GetStyle(platform::kWholeText).style;
    const bool remembersName = useRemembered && !fRememberedFontName.empty();
    const bool remembersSize = useRemembered && fRememberedFontSize != -1;
    fDrawStyle = {};
    fDrawStyle.color = engine.color;
    fDrawStyle.font = remembersName ? platform::GetFNum(fRememberedFontName) : engine.font;
    fDrawStyle.size =
        remembersSize ? static_cast<int16_t>(std::clamp(fRememberedFontSize, 1, int32_t{INT16_MAX})) : engine.size;
    // The platform has no bold instance of a family to choose, so bold travels in the face.
    fDrawStyle.face = engine.face & (platform::kFaceBold | platform::kFaceItalic | platform::kFaceUnderline);
}

void NativeTextEditMac::_DrawTextBox(platform::Rect& box, const VText* text, bool draw, bool)
{
    Box local = platform::ToBox(box);
    int32_t justification = _GetJustification();
    const bool noWrap = !GetWordWrap();

    if (draw) {
        if (noWrap) {
            if (justification == kNativeJustRight) {
                local.left -= kNoWrapReach;
            } else if (justification == kNativeJustCenter) {
                local.left -= kNoWrapReach / 2;
                local.right += kNoWrapReach / 2;
            } else {
                local.right += kNoWrapReach;
            }
        }
        if (!fTransparent) {
            const platform::PortStateScope state;
            platform::RGBBackColor({uint16_t((fBackColor & 0xFF) * 257), uint16_t((fBackColor >> 8 & 0xFF) * 257),
                                    uint16_t((fBackColor >> 16 & 0xFF) * 257)});
            platform::EraseRect(box);
        }
    } else if (noWrap) {
        const bool fromEmpty = justification == kNativeJustRight || justification == kNativeJustCenter;
        local = fromEmpty ? Box{0, 0, 0, 0} : Box{0, 0, kMeasureExtent, kMeasureExtent};
    }

    UpdateStyle(true);
    std::u16string units;
    if (text)
        units = text->ToUTF16();
    else if (fPassword)
        units.assign(static_cast<size_t>(fEngine->GetLength()), platform::kBulletCharacter);
    else
        units = fEngine->GetText();

    if (draw && noWrap) {
        bool keepsEnd = false;
        if (justification == kNativeJustRight) {
            // Drawn from its left end, so that trailing spaces keep their width and a wide line shows its start.
            const int32_t width = platform::TextWidth(units, fDrawStyle.ToTextStyle());
            keepsEnd = width <= box.Width();
            justification = kNativeJustLeft;
            local.left = keepsEnd ? box.right - width : box.left;
            local.right = local.left + width + kNoWrapReach;
        }
        const int32_t points = fDrawStyle.size > 0 ? fDrawStyle.size : kSizeWhenUnknown;
        const size_t most = static_cast<size_t>(kNoWrapReach / points);
        if (units.size() > most) {
            size_t first = 0;
            if (keepsEnd)
                first = units.size() - most;
            else if (justification == kNativeJustCenter)
                first = (units.size() - most) / 2;
            units = units.substr(first, most);
            if (keepsEnd)
                local.left = box.right - platform::TextWidth(units, fDrawStyle.ToTextStyle());
        }
    }

    const Box drawn =
        platform::DrawUnicodeTextBox(units, local, fDrawStyle, EngineJustification(justification), !noWrap, draw);
    if (!draw)
        box = platform::ToRect(drawn);
}

void NativeTextEditMac::Draw(platform::Port* port, const platform::Rect& rect, const VText* text, bool flag)
{
    const StPortSetter setter(port);
    const platform::Region clip = platform::GetClip();
    platform::SetClip(clip & platform::Region(rect));
    platform::Rect box = rect;
    _DrawTextBox(box, text, true, flag);
    platform::SetClip(clip);
}
