// The line, fill and erase brushes. They share the port's one pen, so installing one makes the others dirty.
#include "graphics/look/VLookHandler.h"
#include "graphics/painters/PortColors.h"
#include "graphics/painters/VPainter.h"
#include "platform/base/BigEndian.h"
#include "platform/base/Saturate.h"

#include <utility>

namespace {

/// On paper, pens are measured in hundredths of a point.
constexpr int16_t kPrinterPenUnits = 100;

/// By PatternStyle.
constexpr Pattern kStandardPatterns[] = {
    platform::kWhitePattern,
    platform::kWhitePattern,
    platform::kLightGrayPattern,
    platform::kGrayPattern,
    platform::kDarkGrayPattern,
    platform::kBlackPattern,
    platform::kBlackPattern,
    {{0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},
    {{0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}},
    {{0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}},
    {{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
    {{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
    {{0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01}},
};

// A style beyond the table gives back `otherwise`, so a caller that passes its current pattern
// keeps it.
const Pattern& PatternOf(PatternStyle style, const Pattern& otherwise)
{
    const auto index = static_cast<size_t>(style);
    return index < std::size(kStandardPatterns) ? kStandardPatterns[index] : otherwise;
}

// Transparent shares the Or pen mode, in which the clear bits of the pattern leave the port as it
// was. A mode with no case here, such as kBlend, draws as a plain copy.
int16_t PenModeOf(TransferMode mode)
{
    switch (mode) {
    case TransferMode::kOr:
    case TransferMode::kTransparent: return platform::kPatOr;
    case TransferMode::kXor: return platform::kPatXor;
    default: return platform::kPatCopy;
    }
}

} // namespace

void VPainter::StandardSettings()
{
    // SetStdFont below hands the port to the look handler, so without a port the painter keeps all
    // its settings.
    if (!fPort)
        return;
    SetEraseStdColor(StdColor::kWhite);
    SetFillStdColor(StdColor::kBlack);
    SetLineStdColor(StdColor::kBlack);
    SetTextStdColor(StdColor::kBlack);
    SetFillStdPattern(PatternStyle::kSolid);
    SetLineStdPattern(PatternStyle::kSolid);
    SetLineWidth(1);
    SetDrawingTransferMode(TransferMode::kCopy);
    SetStdFont(StdFont::kText);
    SetTextTransferMode(TransferMode::kOr);
}

void VPainter::SetLineWidth(double width)
{
    fLineWidth = width;
    fLineDirty = true;
}

void VPainter::SetLineColor(RGBLong color)
{
    fLineColor = color;
    fLineDirty = true;
}

void VPainter::SetLineStdColor(StdColor color)
{
    // The colour is looked up once, here. A later change in the look doesn't reach the pen until
    // this is called again.
    SetLineColor(fLookHandler->GetStdColor(color));
}

void VPainter::SetLineStdPattern(PatternStyle style)
{
    fLinePattern = PatternOf(style, fLinePattern);
    fLineDirty = true;
}

void VPainter::SetFillColor(RGBLong color)
{
    fFillColor = color;
    fFillDirty = true;
}

void VPainter::SetFillStdColor(StdColor color)
{
    SetFillColor(fLookHandler->GetStdColor(color));
}

void VPainter::SetFillPattern(const Pattern& pattern)
{
    fFillPattern = pattern;
    fFillDirty = true;
}

void VPainter::SetFillStdPattern(PatternStyle style)
{
    SetFillPattern(PatternOf(style, fFillPattern));
}

void VPainter::SetEraseColor(RGBLong color)
{
    fEraseColor = color;
    // Both pens draw the clear bits of their patterns in this colour, so _InstallPen has to run
    // again for each.
    fFillDirty = fLineDirty = true;
}

void VPainter::SetEraseStdColor(StdColor color)
{
    SetEraseColor(fLookHandler->GetStdColor(color));
}

TransferMode VPainter::SetDrawingTransferMode(TransferMode mode)
{
    return std::exchange(fDrawingMode, mode);
}

uint8_t VPainter::SetAlphaBlend(uint8_t alpha)
{
    // PixelsToPainter reads this as the weight of a blend. The old value is returned so the caller
    // can put it back.
    return std::exchange(fAlpha, alpha);
}

int32_t VPainter::_GetPenSize() const
{
    // Adding 0.99 keeps thin lines visible and widens fractions: 0.25 becomes 1.24 and so 1, and
    // 1.5 becomes 2.49 and so 2.
    return Saturate<int16_t>(fLineWidth + 0.99);
}

void VPainter::_InstallForeground(RGBLong color)
{
    platform::RGBForeColor(ToPortColor(color));
    // The colour is remembered as it was before conversion, because the update methods compare it
    // with fLineColor and fFillColor.
    fInstalledForeground = color;
}

void VPainter::_InstallPen(RGBLong color, const Pattern& pattern)
{
    // The background belongs to the pen too: in copy mode the clear bits of the pattern are
    // painted with it.
    platform::RGBBackColor(ToPortColor(fEraseColor));
    _InstallForeground(color);
    platform::PenPat(pattern);
    platform::PenMode(PenModeOf(fDrawingMode));
}

void VPainter::_UpdateLineBrush()
{
    _UsePort();
    // The colour test catches a foreground that was replaced through _InstallForeground while the
    // dirty bit stayed clear.
    if (!fLineDirty && fInstalledForeground == fLineColor)
        return;
    _InstallPen(fLineColor, fLinePattern);
    int32_t size = _GetPenSize();
    if (IsPrinterPainter()) {
        _SetPenFraction(kPrinterPenUnits);
        // The unrounded width is scaled, so fractions survive on paper: 0.25 becomes a pen of 25
        // hundredths, where the screen gets a whole pixel.
        size = Saturate<int16_t>(fLineWidth * kPrinterPenUnits);
    }
    platform::PenSize(size, size);
    fFillDirty = true;
    // This must come after _SetPenFraction, which sets the bit again. Cleared earlier, it would
    // stay set on paper and every call would reinstall the pen.
    fLineDirty = false;
}

void VPainter::_UpdateFillBrush()
{
    _UsePort();
    if (!fFillDirty && fInstalledForeground == fFillColor)
        return;
    // The pen size is left alone, since only the line brush sets it.
    _InstallPen(fFillColor, fFillPattern);
    fLineDirty = true;
    fFillDirty = false;
}

/// Erasing takes only the port's background. The other brushes are installed afresh after it, with the mode of the
/// moment.
void VPainter::_UpdateEraseBrush()
{
    _UsePort();
    platform::RGBBackColor(ToPortColor(fEraseColor));
    // The white pattern has no set bits, so an erased area shows nothing but the erase colour.
    platform::BackPat(platform::kWhitePattern);
    fLineDirty = fFillDirty = true;
}

/// Has the page divide pen sizes by `denominator`.
void VPainter::_SetPenFraction(int16_t denominator)
{
    uint8_t fraction[2 * sizeof(int16_t)];
    // The comment's data is a fraction, numerator first, both big-endian: 1/100 is stored as 00 01
    // 00 64.
    StoreBig<int16_t>(fraction, 1);
    StoreBig<int16_t>(fraction + sizeof(int16_t), denominator);
    platform::PicComment(platform::kPenFactorComment, fraction);
    // The installed pen size was counted in the old unit, so the next line must set both unit and
    // size again.
    fLineDirty = true;
}
