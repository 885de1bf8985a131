// Runs of text and text boxes, upright.
#include "graphics/IGraphicsHost.h"
#include "graphics/look/VLookHandler.h"
#include "graphics/painters/MacBytes.h"
#include "graphics/painters/TextLayout.h"
#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "platform/graphics/Drawing.h"

#include <cmath>
#include <utility>

namespace {

/// How far the box of lines that must not wrap reaches: to this coordinate, or by this margin on both sides.
constexpr int32_t kFarEdge = 30000;
constexpr int32_t kCenteringMargin = 1000;

/// Where something starts in a box that has `spare` pixels more than it needs.
int64_t AlignedStart(AlignStyle align, int64_t spare)
{
    // The shift rounds down for negative room too: -3 gives -2, where a division would give -1.
    // Text larger than its box therefore starts before it.
    switch (align) {
    case AlignStyle::kCenter:
    case AlignStyle::kJustify: return spare >> 1;
    case AlignStyle::kRight: return spare;
    default: return 0;
    }
}

/// The lines of a box keep a pixel clear of its sides and its bottom.
LongRect PlaceLines(const LongRect& box, AlignStyle vertical, int32_t textHeight)
{
    // A box 100 wide and 40 high has room for 39 rows. Text 15 high leaves 24 to share out, and
    // its lines are 98 wide from one pixel inside the left side. An alignment outside the vertical
    // range takes the whole room, so that nothing is left to shift.
    const int64_t room = box.Height() - 1;
    const int64_t height = vertical >= AlignStyle::kTop && vertical <= AlignStyle::kBottom ? textHeight : room;
    return LongRect::At(int64_t{box.left} + 1, box.top + AlignedShift(vertical, room - height), box.Width() - 2,
                        height);
}

void WidenAgainstWrapping(LongRect& lines, AlignStyle horizontal)
{
    // The side that the text hangs on must stay where it is. Centred lines grow equally both ways,
    // so 10 to 110 becomes -990 to 1110 and the middle remains 60. Justified lines keep their
    // width.
    if (horizontal == AlignStyle::kLeft)
        lines.right = kFarEdge;
    else if (horizontal == AlignStyle::kRight)
        lines.left = -kFarEdge;
    else if (horizontal == AlignStyle::kCenter)
        lines = LongRect::FromSides(int64_t{lines.left} - kCenteringMargin, lines.top,
                                    int64_t{lines.right} + kCenteringMargin, lines.bottom);
}

} // namespace

// Works without a painter: it draws on the current port, with the font and colour set there, and
// the position is in that port's coordinates.
void myDrawTextNativeAt(const unsigned char* bytes, int32_t count, int32_t x, int32_t y)
{
    platform::MoveTo(x, y);
    platform::DrawText(MacBytes(bytes, count, CharSet::kMac).View());
}

void VPainter::SetTextStdColor(StdColor color)
{
    SetTextColor(fLookHandler->GetStdColor(color));
}

TransferMode VPainter::SetTextTransferMode(TransferMode mode)
{
    return std::exchange(fTextMode, mode);
}

void VPainter::SetTextPos(double x, double y, bool)
{
    fTextX = x;
    fTextY = y;
}

void VPainter::GetTextPos(double& x, double& y) const
{
    x = fTextX;
    y = fTextY;
}

void VPainter::SaveTextPos()
{
    // The stack keeps whole numbers within 32 bits, so a fraction in the text position is lost
    // between saving and restoring.
    fTextPosStack.push_back({Saturate<int32_t>(fTextX), Saturate<int32_t>(fTextY)});
}

void VPainter::RestoreTextPos()
{
    const Offset saved = PopOrZero(fTextPosStack);
    SetTextPos(saved.fX, saved.fY);
}

/// Also makes the port current and gives it the font.
void VPainter::_UpdateTextBrush()
{
    _UpdateFont(kPortFont);
    // The colour last given to the port is remembered, so an unchanged one isn't installed again.
    if (fInstalledForeground != fTextColor)
        _InstallForeground(fTextColor);
    // Reads the flag and clears it in one step. If it was clear already, the port keeps its text
    // mode.
    if (!std::exchange(fTextModePending, false))
        return;
    switch (fTextMode) {
    case TransferMode::kCopy: platform::TextMode(platform::kSrcCopy); break;
    case TransferMode::kOr:
    case TransferMode::kTransparent: platform::TextMode(platform::kSrcOr); break;
    case TransferMode::kXor: platform::TextMode(platform::kSrcXor); break;
    default: break;
    }
}

void VPainter::DrawText(const void* characters, int32_t count, CharSet charSet, double factor)
{
    // Comes before all else, as the drawing and the measuring below depend on the port's font.
    _UpdateTextBrush();
    const MacBytes bytes(characters, count, charSet);
    // Rotation is tested first, so a rotated run is drawn without regard to the factor.
    if (TextIsRotated())
        return _DrawRotatedRun(bytes.View());
    if (factor != 1)
        return _DrawScaledRun(bytes.View(), factor);

    const int32_t x = Saturate<int32_t>(fOrigin.fX + fTextX);
    const int32_t y = Saturate<int32_t>(fOrigin.fY + fTextY);
    platform::MoveTo(x, y);
    platform::DrawText(bytes.View());
    // The pen stops at the edge of the port's coordinates; the text position doesn't.
    const int16_t penX = platform::GetPen().h;
    // Both ends need a test: a start left of the plane makes the pen's place meaningless, and a
    // pen at the maximum has probably been stopped there.
    const bool penIsTrue = x >= INT16_MIN && penX < INT16_MAX;
    // Otherwise the end is worked out from the width. A run 50 wide from 32,760 leaves the pen at
    // 32,767, but the text position must go on from 32,810.
    const double endX = penIsTrue ? penX : static_cast<double>(x) + platform::TextWidth(bytes.View());
    // The text position doesn't include the origin, so it is taken off again. What follows
    // continues from here.
    SetTextPos(endX - fOrigin.fX, static_cast<double>(y) - fOrigin.fY);
}

void VPainter::DrawText(const VString& text)
{
    DrawText(text.LockAndGetCPointer(), text.GetLength(), text.GetCharSet());
}

/// Each character is placed by its unscaled advance, so that the run takes exactly its scaled width.
void VPainter::_DrawScaledRun(std::string_view bytes, double factor)
{
    // Kept so that the loop can switch between the scaled size for drawing and the true style for
    // measuring.
    const platform::TextStyle style = _GetTextStyle();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const std::string_view character = bytes.substr(i, 1);
        platform::TextSize(Saturate<int16_t>(fFontSize * factor));
        // Rounded afresh from the exact position, so errors don't add up: advances of 7 at factor
        // 0.5 put the characters at 0, 4, 7 and 11 from an origin of 0.
        platform::MoveTo(Saturate<int32_t>(std::round(fOrigin.fX + fTextX)), Saturate<int32_t>(fOrigin.fY + fTextY));
        platform::DrawText(character);
        platform::SetTextStyle(style);
        // Must follow the return to the unscaled style, or the factor would count twice.
        fTextX += platform::TextWidth(character) * factor;
    }
}

void VPainter::DrawTextBox(const VString& text, AlignStyle horizontal, AlignStyle vertical, int32_t x, int32_t y,
                           int32_t width, int32_t height, bool theme)
{
    if (width <= 0 || height <= 0 || text.IsEmpty())
        return;
    _UpdateTextBrush();
    const LongRect box = _ToLongRect(x, y, width, height);
    if (theme)
        _DrawThemeTextBox(text, horizontal, vertical, box);
    else
        _DrawPlainTextBox(MacBytes(text).View(), horizontal, vertical, box);
}

void VPainter::DrawTextBox(const VString& text, AlignStyle horizontal, AlignStyle vertical, const VRect& box,
                           bool theme)
{
    DrawTextBox(text, horizontal, vertical, box.GetX(), box.GetY(), box.GetWidth(), box.GetHeight(), theme);
}

void VPainter::_DrawThemeTextBox(const VString& text, AlignStyle horizontal, AlignStyle vertical, const LongRect& box)
{
    // Truncation shortens this copy; the caller's text stays whole.
    std::u16string shown = text.GetMutableCFString();
    const platform::TextDimensions size = platform::GetThemeTextDimensions(shown);
    if (size.width > box.Width())
        shown = platform::TruncateThemeText(shown, Saturate<int32_t>(box.Width()));
    const int64_t spareHeight = box.Height() - size.height;
    const LongRect placed =
        LongRect::At(box.left + AlignedStart(horizontal, box.Width() - size.width),
                     box.top + AlignedStart(vertical, spareHeight) + spareHeight / 2, box.Width(), box.Height());
    platform::DrawThemeTextBox(shown, placed.Clamped(), static_cast<int16_t>(horizontal));
}

void VPainter::_DrawPlainTextBox(std::string_view bytes, AlignStyle horizontal, AlignStyle vertical, LongRect box)
{
    // The width is a divisor below, so it must be above zero.
    if (box.Width() <= 0)
        return;
    int64_t height = GetFontHeight();
    // A box of up to two lines' height gets a single line. In a higher one the lines are estimated
    // from the width: text 250 wide in a box 100 wide counts as 250 / 100 + 1 = 3 lines.
    if (box.Height() > 2 * height) {
        if (const int32_t textWidth = platform::TextWidth(bytes); textWidth > box.Width())
            height *= textWidth / box.Width() + 1;
    }
    // With the height held to the box, the room left for the alignment can't be negative.
    height = std::min(height, box.Height());
    box = LongRect::At(box.left, box.top + AlignedStart(vertical, box.Height() - height), box.Width(), height);
    _TransparentTextBox(bytes, box, JustificationOf(horizontal));
}

void VPainter::DrawTextBoxMultiLines(const VString& text, AlignStyle horizontal, AlignStyle vertical, const VRect& rect,
                                     bool wrap)
{
    if (text.IsEmpty())
        return;
    _UpdateTextBrush();
    const MacBytes bytes(text);
    const LongRect box = _ToLongRect(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
    // Wrapping is left to the host. If there is none, the text is measured like text that must not
    // wrap.
    const bool byHost = wrap && gGraphicsHost;
    int32_t wrapWidth = rect.GetWidth();
    int32_t textHeight = 0;
    if (byHost)
        GetTextBoxSize(text, &wrapWidth, &textHeight, true);
    else
        textHeight = _GetLinesHeight(bytes.View());

    // Turned text has its own ways of drawing, but for lines that don't wrap; wrapped text goes on
    // to the upright path whatever its rotation.
    if (!wrap && (TextIs90CW() || TextIs90CCW()))
        return _DrawSidewaysBox(bytes.View(), horizontal, vertical, box, textHeight);
    if (!wrap && TextIs180())
        return _DrawUpsideDownBox(bytes.View(), horizontal, vertical, box, textHeight);

    LongRect lines = PlaceLines(box, vertical, textHeight);
    if (!byHost && !IsPrinterPainter())
        WidenAgainstWrapping(lines, horizontal);
    // Widened lines may reach far outside the box, so the clip holds the drawing to it: a box from
    // 10 to 110 with lines from 11 to 30,000 shows 11 to 110.
    const platform::ClipScope clip(platform::SectRect(box.Clamped(), lines.Clamped()));
    if (byHost)
        gGraphicsHost->DrawTransparentTextBox(text, lines.left, lines.top, lines.right, lines.bottom,
                                              JustificationOf(horizontal));
    else
        _TransparentTextBox(bytes.View(), lines, JustificationOf(horizontal));
}

/// On paper the box is erased all the same.
void VPainter::_TransparentTextBox(std::string_view bytes, LongRect box, int16_t justification)
{
    DrawTallTextBox(bytes, box, justification,
                    IsPrinterPainter() ? platform::TextBoxBackground::Erased
                                       : platform::TextBoxBackground::Transparent);
}
