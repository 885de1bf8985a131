/*
 * Resolves a style's alignment codes for a value and paints its text in a cell, at one of four
 * angles. DoPaintString turns the codes into a Placement and measures the text. It hands wrapped
 * or multi-line text to the painter's box drawing and places a single line itself through
 * FindOrigin. A text longer than its room first widens the drawing area and clips to it. A number
 * that still sticks out is replaced by a shorter form or by hash marks. Placement's textWidth must
 * match the text being placed, since both FindOrigin and IsWithin read it.
 */
#include "model/styles/tbAlignment.h"

#include "graphics/painters/VPainter.h"
#include "model/styles/ShorterNumbers.h"
#include "model/tbTabulon.h"
#include "system/geometry/VRect.h"

namespace {

constexpr int32_t kFieldsInExtraByte = 4;

/// Between a text's end and the edge that it is aligned with.
constexpr int32_t kMargin = 2;
/// How far centred lines may reach beyond each side of their cell.
constexpr int32_t kCenteredReach = 1000;

// Vertical codes share this range, as kTop equals kLeft and kBottom equals kRight.
bool IsPosition(uint8_t code)
{
    return code >= tbAlignment::kLeft && code <= tbAlignment::kRight;
}

// Takes 1 to 3 only and gives 0 to 2, so it relies on AlignStyle listing left, center and right in
// that order from 0. On the vertical axis kLeft therefore means top and kRight means bottom.
AlignStyle ToAlignStyle(uint8_t position)
{
    return static_cast<AlignStyle>(position - tbAlignment::kLeft);
}

template <class T>
T Choose(AlignStyle position, T atStart, T centered, T atEnd)
{
    return position == AlignStyle::kLeft ? atStart : position == AlignStyle::kCenter ? centered : atEnd;
}

// Any code but the three rotations draws level, matching the default branches of FindOrigin and
// IsWithin.
float AngleOf(uint8_t rotation)
{
    switch (rotation) {
    case tbAlignment::kDownward: return -90;
    case tbAlignment::kUpsideDown: return 180;
    case tbAlignment::kUpward: return 90;
    default: return 0;
    }
}

// The text's width is its length along its own run, so for sideways text it is weighed against the
// cell's height.
struct Placement {
    AlignStyle horizontal;
    AlignStyle vertical;
    uint8_t rotation;
    int32_t textWidth = 0;
};

/// Where a single line's baseline starts, from the cell's top left corner.
VPoint FindOrigin(const Placement& placement, VPainter& painter, int32_t width, int32_t height)
{
    const auto [horizontal, vertical, rotation, length] = placement;
    const int32_t ascent = painter.GetFontAscent();
    const int32_t descent = painter.GetFontDescent();
    const int32_t thickness = ascent + descent;

    // The origin is the text's first end, so text running up or leftwards starts a whole length
    // away from the top or left. Level text 40 long in a cell 100 wide starts at 2, 30 or 58. Text
    // longer than the cell gets a negative centred origin and sticks out on both sides.
    switch (rotation) {
    case tbAlignment::kDownward:
        return {Choose(horizontal, descent + 1, descent + ((width - thickness) >> 1), width - ascent),
                Choose(vertical, kMargin, (height - length) >> 1, height - length - kMargin)};
    case tbAlignment::kUpsideDown:
        return {Choose(horizontal, length + kMargin, (width + length) >> 1, width - kMargin),
                Choose(vertical, descent + 1, descent + ((height - thickness) >> 1), height - ascent)};
    case tbAlignment::kUpward:
        return {Choose(horizontal, ascent, ((width + thickness) >> 1) - descent, width - descent - 1),
                Choose(vertical, length + kMargin, (height + length) >> 1, height - kMargin)};
    default:
        return {Choose(horizontal, kMargin, (width - length) >> 1, width - length - kMargin),
                Choose(vertical, ascent, ascent + ((height - thickness - 1) >> 1), height - descent - 1)};
    }
}

void DrawLines(VPainter& painter, const VString& text, const Placement& placement, VRect box, bool wrap)
{
    // The box is a copy, so this shift doesn't reach the caller's area.
    box.SetPosByOffset(1, 0);
    painter.DrawTextBoxMultiLines(text, placement.horizontal, placement.vertical, box, wrap);
}

/// Numbers, dates and times: the kinds that are right-aligned by default.
bool ReadsAsNumber(ValueKind kind)
{
    return kind != kValueEmpty && kind != kValueString && kind != kValueBoolean;
}

/// Whether a single line drawn from `origin` (from the cell's top left corner at x, y) lies wholly inside `area`.
bool IsWithin(const Placement& placement, VPoint origin, const VRect& area, int32_t x, int32_t y)
{
    const int32_t length = placement.textWidth;
    int32_t start = 0;
    int32_t first = 0;
    int32_t last = 0;
    // Only the direction of the run is compared. Upward and upside-down text ends at the lower
    // coordinate, so its length is subtracted to get the start.
    switch (placement.rotation) {
    case tbAlignment::kDownward: start = y + origin.GetY(), first = area.GetTop(), last = area.GetBottom(); break;
    case tbAlignment::kUpward:
        start = y + origin.GetY() - length, first = area.GetTop(), last = area.GetBottom();
        break;
    case tbAlignment::kUpsideDown:
        start = x + origin.GetX() - length, first = area.GetLeft(), last = area.GetRight();
        break;
    default: start = x + origin.GetX(), first = area.GetLeft(), last = area.GetRight(); break;
    }
    return start >= first && start + length <= last;
}

/// As many hash marks as fit in `room` pixels: what a number shows when its cell can't hold all its digits.
VText FillWithHashes(VPainter& painter, int32_t room)
{
    // At least one pixel a mark, so that a zero width can't divide. With marks 7.5 wide, 38 pixels
    // hold 5; no room or negative room gives an empty text.
    const double mark = std::max(1.0, painter.GetTextWidth(u'#'));
    VText hashes;
    for (int32_t count = static_cast<int32_t>(std::max(0, room) / mark); count > 0; --count)
        hashes.AppendUniChar(u'#');
    return hashes;
}

} // namespace

void tbAlignment::SetAll(uint8_t horizontal, uint8_t vertical, uint8_t rotation)
{
    fHAlignment = horizontal;
    fVAlignment = vertical;
    fRotation = rotation;
}

uint8_t tbAlignment::GetRealHAlignment(ValueKind kind) const
{
    if (IsPosition(fHAlignment))
        return fHAlignment;
    return kind == kValueString || kind == kValueBoolean ? kLeft : kRight;
}

uint8_t tbAlignment::GetRealVAlignment(const tbTabulon*) const
{
    // Other codes pass unchanged, even those above kBottom, which is why DoPaintString caps the
    // result.
    return fVAlignment == kStandard || fVAlignment == kCodeUnset ? kBottom : fVAlignment;
}

uint8_t tbAlignment::GetFieldInExtraByte(int32_t field) const
{
    if (field < 1 || field > kFieldsInExtraByte)
        return 0;
    // Field 1 sits in the top two bits. For a byte of 27, binary 00011011, field 3 is 27 >> 2 & 3,
    // which is 2.
    return fExtraByte >> 2 * (kFieldsInExtraByte - field) & 3;
}

void tbAlignment::SetFieldInExtraByte(int32_t field, uint8_t value)
{
    if (field < 1 || field > kFieldsInExtraByte)
        return;
    const int32_t shift = 2 * (kFieldsInExtraByte - field);
    // Clears the field's two bits before setting them, and masks the value so that it can't spill
    // into a neighbouring field. Setting field 2 of an empty byte to 3 gives 48.
    fExtraByte = static_cast<uint8_t>((fExtraByte & ~(3 << shift)) | (value & 3) << shift);
}

void tbAlignment::DoPaintString(tbTabulon* view, int32_t column, int32_t row, VPainter* painter, const VString& text,
                                ValueKind kind, int32_t x, int32_t y, int32_t width, int32_t height, bool wrap,
                                std::optional<double> standardNumber) const
{
    Placement placement{ToAlignStyle(GetRealHAlignment(kind)), ToAlignStyle(std::min(GetRealVAlignment(view), kBottom)),
                        fRotation};
    // Only this rectangle grows later; width and height stay the cell's own, so the text keeps its
    // position relative to the cell.
    VRect area(x, y, width, height);
    const bool oneLine = text.FindUniChar(u'\r') == 0;
    // A number never wraps: broken over lines, or cut at an edge, it would read as another number.
    const bool number = oneLine && ReadsAsNumber(kind);
    if (wrap && !number) {
        painter->SetTextAngle(AngleOf(fRotation));
        DrawLines(*painter, text, placement, area, true);
        return;
    }

    int32_t textHeight = 0;
    painter->GetTextBoxSize(text, &placement.textWidth, &textHeight);
    painter->SetTextAngle(AngleOf(fRotation));

    const bool sideways = IsSideways();
    // Sideways text runs along the height, so its vertical alignment decides which way it spreads.
    const AlignStyle along = sideways ? placement.vertical : placement.horizontal;
    // A text 80 long in a cell of 60 misses 22: all of it on one side, or 11 on each side when
    // centred. A number in a wrapping cell has no overflow and so stays within its own cell, but
    // its positive shortfall still leads to the shorter forms below.
    const int32_t missing = placement.textWidth + kMargin - (sideways ? height : width);
    const int32_t overflow = wrap ? 0 : along == AlignStyle::kCenter ? missing / 2 : missing;
    if (overflow > 0) {
        const bool back = along != AlignStyle::kLeft;
        const bool forth = along != AlignStyle::kRight;
        // Without a real column and row the area stays the cell, and the text is clipped to that.
        if (column > 0 && row > 0) {
            view->GrowCellRect(column, row, area, overflow, back && !sideways, forth && !sideways, back && sideways,
                               forth && sideways);
        }
        painter->SaveClip();
        painter->ClipVRectInClip(area);
    }

    if (oneLine) {
        VPoint origin = FindOrigin(placement, *painter, width, height);
        VText replacement;
        const VString* shown = &text;
        // A shortfall alone isn't enough, because it includes the margin and ignores the grown
        // area. A centred number 59 long in a cell of 60 misses 1, yet lies from 0 to 59 and is
        // drawn in full.
        if (number && missing > 0 && !IsWithin(placement, origin, area, x, y)) {
            const Placement whole = placement;
            bool fits = false;
            // The forms come with the most digits first, so the first that fits loses the least.
            // Without a standard number the list is empty and the hash marks follow at once.
            for (const ShorterNumber& form :
                 standardNumber ? ListShorterNumbers(*standardNumber) : std::vector<ShorterNumber>()) {
                painter->GetTextBoxSize(form.text, &placement.textWidth, &textHeight);
                origin = FindOrigin(placement, *painter, width, height);
                if ((fits = IsWithin(placement, origin, area, x, y))) {
                    replacement = form.text;
                    break;
                }
            }
            if (!fits) {
                placement = whole;
                // The marks fill the cell itself, not the neighbours it may have spread over.
                replacement = FillWithHashes(*painter, (sideways ? height : width) - kMargin);
                painter->GetTextBoxSize(replacement, &placement.textWidth, &textHeight);
                origin = FindOrigin(placement, *painter, width, height);
            }
            shown = &replacement;
        }
        painter->SetTextPos(x + origin.GetX(), y + origin.GetY());
        painter->DrawText(*shown);
    } else if (overflow > 0 && placement.horizontal == AlignStyle::kCenter) {
        // Widening equally on both sides keeps the centre where it was: 60 wide at 100 becomes
        // 2060 wide at -900, both centred on 130. The clip still cuts the lines at the area.
        DrawLines(*painter, text, placement, VRect(x - kCenteredReach, y, width + 2 * kCenteredReach, height), false);
    } else {
        DrawLines(*painter, text, placement, area, false);
    }

    // Must test the same condition as the SaveClip above, so that the two stay paired.
    if (overflow > 0)
        painter->RestoreClip();
}
