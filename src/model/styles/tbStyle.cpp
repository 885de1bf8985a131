/*
 * Clears, completes and compares cell styles in which fields may be unset, and makes one from a
 * record of the earlier product. PrepareStyle gives the full look: it fills what is unset from the
 * chain of style sheets, then writes the result over the default or header style if asked.
 * CheckCommonStyle prepares a style that way before folding it, so values from a sheet count like
 * the cell's own.
 */
#include "model/styles/tbStyle.h"

#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VPainter.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"

namespace {

constexpr const char* kFallbackFontName = "Courier";
constexpr uint8_t kFallbackFontSize = 9;

constexpr uint16_t kNumaHiddenBit = 0x0001;
constexpr uint16_t kNumaLockedBit = 0x8000;

/// The earlier product counts start, centre, end, standard.
uint8_t FromNumaPosition(int twoBits)
{
    // Adding one and keeping two bits turns 0, 1 and 2 into 1, 2 and 3, and wraps standard from 3
    // to 0.
    return (twoBits + 1) & 3;
}

} // namespace

void tbStyle::Clear(uint16_t mask)
{
    const auto unset = [mask](Mask bit, auto& field, auto value) {
        if (mask & bit)
            field = value;
    };
    unset(kBaseStyleMask, fBaseStyle, kIDUnset);
    unset(kInputFilterMask, fInputFilter, kIDUnset);
    unset(kHiddenMask, fHidden, kFlagUnset);
    unset(kLockedMask, fLocked, kFlagUnset);
    unset(kSpellCheckMask, fSpellCheck, kFlagUnset);
    unset(kPictHeightsMask, fPictHeights, kFlagUnset);
    unset(kGridHiddenMask, fGridHidden, kFlagUnset);
    unset(kWordWrapMask, fWordWrap, kFlagUnset);
    unset(kBackColorMask, fBackColor, tbColor());
    unset(kFormatMask, fFormat, tbFormat());
    // This unsets the whole font; the masks for face, colours, size and id unset single parts of
    // it and may be combined with it.
    unset(kFontMask, fFont, tbFont());
    unset(kFaceMask, fFont.GetFace(), tbFace());
    unset(kTextColorsMask, fFont.GetNormalColor(), tbColor());
    unset(kTextColorsMask, fFont.GetZeroColor(), tbColor());
    unset(kTextColorsMask, fFont.GetMinusColor(), tbColor());
    if (mask & kSizeMask)
        fFont.SetSize(kCodeUnset);
    if (mask & kFontIDMask)
        fFont.SetFontID(kIDUnset);
    if (mask & kAlignmentMask)
        fAlignment.Clear();
}

void tbStyle::Merge(const tbStyle& other, bool skipAlignment)
{
    const tbAlignment own = fAlignment;
    tbStyleFields::Merge(other);
    if (skipAlignment)
        fAlignment = own;
}

void tbStyle::SetDefault(tbTabulon* view, VPainter* painter, VLookHandler* look)
{
    fLocked = fHidden = fGridHidden = fSpellCheck = fPictHeights = fWordWrap = kFlagOff;
    fBaseStyle = kIDUnset;
    fInputFilter = kNoInputFilter;
    fBackColor = tbColor(kNoBackground);
    fAlignment.SetAll(tbAlignment::kStandard, tbAlignment::kStandard, tbAlignment::kNoRotation);
    fFormat.AdjustForInput();
    fFormat.SetTextFormatForcing(kFlagOff);

    VStr<tbFontName::kMaxLength> name;
    uint8_t size = 0;
    tbTabulon::GetDefaultStyleFontFromRessource(name, size);
    // Name and size are replaced together: even a good name gives way to Courier 9 when its size
    // is 0.
    if (size == 0 || name.IsEmpty()) {
        name = kFallbackFontName;
        size = kFallbackFontSize;
    }

    const auto color = [look](StdColor which) {
        return tbColor(look ? look->GetStdColor(which) : MakeStdColor(which));
    };
    fFont.SetAll(view->AddFontName(name), size, tbFace(FaceBlock{}), color(StdColor::kBlack), color(StdColor::kBlue),
                 color(StdColor::kRed));

    painter->SetFont(name);
    // Only the painter's size is scaled: at a scale of 2, a stored size of 9 is set as 18.
    painter->SetFontSize(size * view->GetScale());
    painter->SetFontBold(false);
    painter->SetFontItalic(false);
}

void tbStyle::PrepareStyle(const tbTabulon* view, tbStyle& out, bool withDefault, bool header) const
{
    // A chain that is longer than the list has come back to a sheet, which then has nothing more to give.
    const tbStyleSheetList& sheets = view->GetStyleSheetList();
    // The nearest style wins: a size set here stays, whatever the sheets say, and a sheet fills
    // only what is unset by then.
    tbStyle chain = *this;
    uint16_t next = fBaseStyle;
    for (int32_t left = sheets.GetCount(); left > 0 && next != kIDUnset; --left) {
        const tbStyleSheet* sheet = sheets.FindRecord(next);
        if (!sheet)
            break;
        chain.Merge(sheet->GetStyle());
        next = sheet->GetStyle().GetBaseStyle();
    }

    // Without the default, `out` keeps its former values wherever the chain has none.
    if (withDefault)
        out = header ? view->GetHeaderStyle() : view->GetDefaultStyle();
    out.SetValidFieldsFrom(chain);
}

bool tbStyle::CheckCommonStyle(const tbTabulon* view, tbStyle& common, bool& first, bool withDefault, bool header) const
{
    tbStyle prepared;
    PrepareStyle(view, prepared, withDefault, header);
    if (!first)
        return common.CheckCommonStyle(prepared);
    // The caller keeps `first` from call to call. The first style is taken whole, so it cannot end
    // the search.
    first = false;
    common = prepared;
    return false;
}

void tbStyle::FromNumaStyle(tbTabulon* view, const NumaCellStyle& record, const tbFormat& format)
{
    // Base style, input filter and hidden grid stay unset, since the record has no field for them.
    Clear();
    fHidden = (record.fFlags & kNumaHiddenBit) != 0;
    fLocked = (record.fFlags & kNumaLockedBit) != 0;
    fSpellCheck = fPictHeights = fWordWrap = kFlagOff;

    // The record's "none" has the bits of our "unset" in its colours, its size and its face.
    fBackColor = tbColor(static_cast<RGBLong>(record.fBackColor));
    const tbColor text(static_cast<RGBLong>(record.fTextColor));
    const uint16_t fontID = record.fFont == -1 ? kIDUnset : view->AddMacFont(static_cast<uint16_t>(record.fFont));
    // The shift takes the high byte: 0x0100 gives 1, and -1 gives 0xFF.
    const tbFace face(FaceBlock{static_cast<uint8_t>(record.fFace >> 8)});
    fFont.SetAll(fontID, static_cast<uint8_t>(record.fSize), face, text, text, text);

    // An alignment of 0x26 holds horizontal 2, vertical 1 and rotation 2; the two positions become
    // 3 and 2. A rotation above kUpward counts as none.
    const uint8_t rotation = record.fAlignment >> 4;
    fAlignment.SetAll(FromNumaPosition(record.fAlignment & 3), FromNumaPosition(record.fAlignment >> 2 & 3),
                      rotation <= tbAlignment::kUpward ? rotation : tbAlignment::kNoRotation);
    fFormat = format;
}
