// The commands that read and change one numbered property of the style of a range, a cell or a style sheet, and
// the two sizes that a range also answers to. The numbers, their values and their checks live in one pair of
// helpers, so that every command that takes a style property agrees on them.
#include "area/tbAreaCommandContext.h"
#include "model/styles/tbStyle.h"
#include "model/undo/BlockSnapshot.h"
#include "model/undo/FormatUndo.h"

#include <algorithm>
#include <optional>

namespace {

using enum TBLanguageErrorKind;

// Callers pass these numbers, and the helpers below calculate with them: the colors must stay in
// even and odd pairs from 11 to 18, and the face attributes in one run from 22 to 28. Numbers 23
// to 27 have no name here but are accepted as part of that run.
enum StyleProperty : int32_t {
    kLockedProperty = 0,
    kHiddenProperty = 1,
    kSpellCheckProperty = 2,
    kPictureHeightsProperty = 3,
    kBaseStyleProperty = 4,
    kInputFilterProperty = 5,
    kStringFormatProperty = 6,
    kNumericFormatProperty = 7,
    kBooleanFormatProperty = 8,
    kDateTimeFormatProperty = 9,
    kPictureFormatProperty = 10,
    kEvenBackColorProperty = 11,
    kOddBackColorProperty = 12,
    kEvenTextColorProperty = 13,
    kOddTextColorProperty = 14,
    kEvenZeroColorProperty = 15,
    kOddZeroColorProperty = 16,
    kEvenMinusColorProperty = 17,
    kOddMinusColorProperty = 18,
    kFontProperty = 19,
    kSizeProperty = 20,
    kFaceProperty = 21,
    kBoldProperty = 22,
    kExtendedProperty = 28,
    kHAlignmentProperty = 29,
    kVAlignmentProperty = 30,
    kRotationProperty = 31,
    kTextForcingProperty = 32,
    kWordWrapProperty = 33,
    // Upper end of the numbers that live in a style. The two sizes lie beyond it, so a test
    // against this bound separates them from the style properties.
    kLastStyleProperty = kWordWrapProperty,
    kColumnWidthProperty = 100,
    kRowHeightProperty = 101,
};

/// What the language writes for "unset" in a byte, and in an id that has a real 0.
constexpr int32_t kUnsetByte = 255;
constexpr int32_t kUnsetFormat = -1;
constexpr int32_t kLargestSize = 32000;
constexpr int32_t kLargestFontSize = 253;
constexpr int32_t kLastHAlignment = 3;
constexpr int32_t kLastVAlignment = 3;
constexpr int32_t kLastRotation = 3;
constexpr uint8_t kTopAlignment = 3;
// Keeps the low seven bits, as many as there are face properties from 22 to 28.
constexpr uint8_t kFaceBits = 0x7F;

bool IsFlagValue(int32_t value)
{
    return value == 0 || value == 1 || value == kUnsetByte;
}

bool IsID(int32_t value)
{
    // Callers test this before they cast to 16 bits. Without it 65537 would be cut to 1 and would
    // find the wrong item.
    return value >= 0 && value <= 0xFFFF;
}

/// A format id is kept in 16 bits, so that -1 becomes the unset id.
uint16_t FormatID(int32_t value)
{
    return static_cast<uint16_t>(value & 0xFFFF);
}

bool IsCustomFormat(const tbTabulon& view, int32_t value)
{
    // The order matters: the id is known to fit in 16 bits before it is cast for the lookup.
    return value >= tbFormat::kFirstCustom && IsID(value) && view.FindCustomFormat(static_cast<uint16_t>(value));
}

bool IsListedFormat(const tbTabulon& view, int32_t value, int32_t lastBuiltIn)
{
    // Passing 0 as lastBuiltIn leaves the built-in span empty, so that only 0, the unset value and
    // existing custom formats pass.
    return value == 0 || value == kUnsetFormat || (value >= 1 && value <= lastBuiltIn) || IsCustomFormat(view, value);
}

tbColor& ColorOf(tbStyle& style, int32_t property)
{
    // Integer division joins each even and odd pair: 11 and 12 give 0, 13 and 14 give 1, 15 and 16
    // give 2, 17 and 18 give 3. Callers must have checked that the property is a color, since any
    // other number would also land on one of these colors.
    switch ((property - kEvenBackColorProperty) / 2) {
    case 0: return style.GetBackColor();
    case 1: return style.GetFont().GetNormalColor();
    case 2: return style.GetFont().GetZeroColor();
    default: return style.GetFont().GetMinusColor();
    }
}

bool IsEvenVariant(int32_t property)
{
    // Property 11 gives remainder 0 and is the even color; 12 gives 1 and is the odd one.
    return (property - kEvenBackColorProperty) % 2 == 0;
}

tbFace::Attribute AttributeOf(int32_t property)
{
    // Property 22 becomes attribute 0 and 28 becomes 6, so this depends on the order of
    // tbFace::Attribute. The cast checks nothing; callers test the span first.
    return static_cast<tbFace::Attribute>(property - kBoldProperty);
}

/// Where a range ends at the edge of the sheet, so that nothing walks to the largest line number.
tbRange CutToSheet(const tbTabulon& view, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The inner maximum keeps the end from falling before the start. With 10 columns, 3 to the
    // open bound becomes 3 to 10, while 12 to 20 becomes 12 to 12 and not 12 to 10.
    return {left, top, std::min(right, std::max(left, view.GetCellColCount())),
            std::min(bottom, std::max(top, view.GetCellRowCount()))};
}

/// Sets the size of a run of columns or rows, or the default size when the run is the whole sheet's.
void SetLineSizes(tbTabulon& view, bool columns, int32_t first, int32_t last, int32_t size)
{
    // Only the exact pair of 1 and kOpenBound means the whole sheet, so callers must pass the end
    // as they got it. An end already cut to the last line would size the lines one by one and
    // leave the default alone.
    if (first == 1 && last == kOpenBound) {
        if (columns)
            view.SetColWidth(size, kDefaultLine, RedrawMode::kInvalidate);
        else
            view.SetRowHeight(size, kDefaultLine, RedrawMode::kInvalidate);
    } else {
        view.SetLinesSize(columns, first, std::min(last, columns ? view.GetCellColCount() : view.GetCellRowCount()),
                          size);
    }
    view.CheckRedraw();
}

} // namespace

// Changes only the style it is given; laying that style on cells or on a style sheet is the
// caller's work. Where a case has a check, the check comes before the setter, so that a refused
// value never reaches the style.
void tbPackage::_SetStyleProperty(tbTabulon& view, tbStyle& style, int32_t property, int32_t value)
{
    const auto require = [&view](bool condition, TBLanguageErrorKind error) {
        if (!condition)
            view.ThrowError(error);
    };
    // Cut to a byte before any check, so 256 is already 0 here. The cases must therefore test
    // value and never flag.
    const auto flag = static_cast<uint8_t>(value);
    tbFormat& format = style.GetFormat();
    switch (property) {
    case kLockedProperty:
    case kHiddenProperty:
    case kSpellCheckProperty:
    case kPictureHeightsProperty:
    case kWordWrapProperty:
        require(IsFlagValue(value), kBadFlag);
        if (property == kLockedProperty)
            style.SetLocked(flag);
        else if (property == kHiddenProperty)
            style.SetHidden(flag);
        else if (property == kSpellCheckProperty)
            style.SetSpellCheck(flag);
        else if (property == kPictureHeightsProperty)
            style.SetPictHeights(flag);
        else
            style.SetWordWrap(flag);
        break;
    case kBaseStyleProperty:
        // Both 0 and 255 mean no base style and are stored as kIDUnset. Any other number must be
        // the id of an existing style sheet.
        if (value == 0 || value == kUnsetByte) {
            style.SetBaseStyle(kIDUnset);
        } else {
            require(IsID(value) && view.FindStyleSheet(static_cast<uint16_t>(value)), kUnknownStyleSheet);
            style.SetBaseStyle(static_cast<uint16_t>(value));
        }
        break;
    case kInputFilterProperty:
        // 0 and 255 pass without a lookup and, unlike for the base style, are stored as they are.
        require(value == 0 || value == kUnsetByte
                    || (IsID(value) && view.FindInputFilter(static_cast<uint16_t>(value))),
                kUnknownFilter);
        style.SetInputFilter(static_cast<uint16_t>(value));
        break;
    case kStringFormatProperty:
        // With 0 as the last built-in number, a string format is 0, -1 or an existing custom
        // format.
        require(IsListedFormat(view, value, 0), kUnknownFormat);
        format.SetStringFormat(FormatID(value));
        break;
    case kNumericFormatProperty:
        // Here the built-in numbers from 1 to kLastBuiltIn are valid as well.
        require(IsListedFormat(view, value, tbFormat::kLastBuiltIn), kUnknownFormat);
        format.SetNumericFormat(FormatID(value));
        break;
    case kBooleanFormatProperty:
        require(IsListedFormat(view, value, 0), kUnknownFormat);
        format.SetBooleanFormat(FormatID(value));
        break;
    case kDateTimeFormatProperty:
        // One unbroken span from -1 upward, with no lookup of custom formats.
        require(value >= kUnsetFormat && value <= tbFormat::kLastTime, kBadDateTimeFormat);
        format.SetDateTimeFormat(FormatID(value));
        break;
    case kPictureFormatProperty:
        require(value >= kUnsetFormat && value <= tbFormat::kLastPictureFormat, kBadDrawingMode);
        format.SetPictureFormat(FormatID(value));
        break;
    case kFontProperty:
        require(value == 0 || value == kUnsetByte || (IsID(value) && view.FindFontName(static_cast<uint16_t>(value))),
                kUnknownFont);
        style.GetFont().SetFontID(static_cast<uint16_t>(value));
        break;
    case kSizeProperty:
        // A size has no unset value here: 0, 254 and 255 are all refused.
        require(value >= 1 && value <= kLargestFontSize, kBadSelector);
        style.GetFont().SetSize(static_cast<uint8_t>(value));
        break;
    // Replaces the whole face at once from the low byte of the value. Properties 22 to 28 change
    // one attribute each instead.
    case kFaceProperty: style.GetFont().SetFace(tbFace(FaceBlock{static_cast<uint8_t>(value)})); break;
    case kHAlignmentProperty:
        require((value >= 0 && value <= kLastHAlignment) || value == kUnsetByte, kBadAlignment);
        style.GetAlignment().SetHAlignment(flag);
        break;
    case kVAlignmentProperty:
        // Vertical alignments begin at 1, so 0 is refused, although it is a valid horizontal
        // alignment.
        require((value >= 1 && value <= kLastVAlignment) || value == kUnsetByte, kBadAlignment);
        style.GetAlignment().SetVAlignment(flag);
        break;
    case kRotationProperty:
        require((value >= 0 && value <= kLastRotation) || value == kUnsetByte, kBadRotation);
        style.GetAlignment().SetRotation(flag);
        break;
    case kTextForcingProperty:
        require(IsFlagValue(value), kBadFlag);
        format.SetTextFormatForcing(flag);
        break;
    default:
        // Colors and face attributes are recognized by their span and not by a case each. A color
        // value is taken as it comes, and a face attribute is turned on by any value but 0.
        if (property >= kEvenBackColorProperty && property <= kOddMinusColorProperty) {
            ColorOf(style, property).SetColor(static_cast<RGBLong>(value), IsEvenVariant(property));
        } else if (property >= kBoldProperty && property <= kExtendedProperty) {
            style.GetFont().GetFace().Set(AttributeOf(property), value != 0);
        } else {
            view.ThrowError(kBadProperty);
        }
    }
}

// The counterpart of _SetStyleProperty: a property added to one needs its case in the other, or it
// can be written and not read.
int32_t tbPackage::_GetStyleProperty(tbTabulon& view, const tbStyle& style, int32_t property)
{
    const tbFormat& format = style.GetFormat();
    const tbFont& font = style.GetFont();
    switch (property) {
    case kLockedProperty: return style.GetLocked();
    case kHiddenProperty: return style.GetHidden();
    case kSpellCheckProperty: return style.GetSpellCheck();
    case kPictureHeightsProperty: return style.GetPictHeights();
    case kWordWrapProperty: return style.GetWordWrap();
    case kBaseStyleProperty: return style.GetBaseStyle();
    case kInputFilterProperty: return style.GetInputFilter();
    case kStringFormatProperty: return format.GetStringFormat();
    case kNumericFormatProperty: return format.GetNumericFormat();
    case kBooleanFormatProperty: return format.GetBooleanFormat();
    case kDateTimeFormatProperty: return format.GetDateTimeFormat();
    case kPictureFormatProperty: return format.GetPictureFormat();
    case kFontProperty: return font.GetFontID();
    case kSizeProperty: return font.GetSize();
    case kFaceProperty: return font.GetFace().GetFaceBlock().fBits & kFaceBits;
    case kHAlignmentProperty: return style.GetAlignment().GetHAlignment();
    case kVAlignmentProperty: {
        const uint8_t alignment = style.GetAlignment().GetVAlignment();
        // A style can hold 0, which the setter doesn't accept. It is reported as kTopAlignment, so
        // that the answer is a value that can be set again.
        return alignment == 0 ? kTopAlignment : alignment;
    }
    case kRotationProperty: return style.GetAlignment().GetRotation();
    case kTextForcingProperty: return format.GetTextFormatForcing();
    default:
        if (property >= kEvenBackColorProperty && property <= kOddMinusColorProperty) {
            // ColorOf needs a style that it may change, and this one is const, so the color is
            // read from a copy.
            tbStyle copy = style;
            return static_cast<int32_t>(ColorOf(copy, property).GetColor(IsEvenVariant(property)));
        }
        if (property >= kBoldProperty && property <= kExtendedProperty)
            return font.GetFace().Get(AttributeOf(property));
        view.ThrowError(kBadProperty);
        return 0;
    }
}

void tbPackage::tbSetRangeProperty(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t property, int32_t value)
{
    const tbAreaCommandContext view(this, area);
    view->CheckRange(left, top, right, bottom);
    // No undo is recorded here, so the sizes and the styles that can't be laid whole are put back from copies.
    const tbRange cut = CutToSheet(*view, left, top, right, bottom);
    // Rows grow only when wrapping is switched on. Values 0 and 255 can't make a text need more
    // lines through this command, and without automatic heights the rows keep their size.
    const bool growsRows = property == kWordWrapProperty && value == 1 && view->IsAutoRowsHeight();
    // Declared outside the branches so that the copy of the sizes lives until the command ends. It
    // stays empty when no size can change.
    std::optional<StKeptLineSizes> kept;
    if (property >= 0 && property <= kLastStyleProperty) {
        // A fresh style carries just this one property to AddRangeStyle. A bad value is refused on
        // it, before a cell has changed.
        tbStyle style;
        _SetStyleProperty(*view, style, property, value);
        if (growsRows)
            kept.emplace(*view, false, top, cut.GetBottom());
        // The style is laid on the range as asked for, open bounds included; only the work that
        // goes row by row uses the cut range.
        const tbRange range(left, top, right, bottom);
        ChangeStylesOrPutBack(*view, range, [&] {
            view->AddRangeStyle(range, style);
            // Word wrap can make the text of a row need more height: such rows grow, and none shrinks.
            if (growsRows)
                view->GrowRowsToFit(cut);
        });
        view->SetDirtyDocument(true);
    } else if (property == kColumnWidthProperty || property == kRowHeightProperty) {
        view.Require(value >= 0 && value <= kLargestSize, kBadSelector);
        const bool columns = property == kColumnWidthProperty;
        kept.emplace(*view, columns, columns ? left : top, columns ? cut.GetRight() : cut.GetBottom());
        // The uncut end is passed on purpose, because SetLineSizes knows the whole sheet by its
        // open bound.
        SetLineSizes(*view, columns, columns ? left : top, columns ? right : bottom, value);
    } else {
        view->ThrowError(kBadProperty);
    }
    view.ShowInterface();
    view->SetDirty(true);
}

int32_t tbPackage::tbGetRangeProperty(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                      int32_t property)
{
    const tbAreaCommandContext view(this, area);
    view->CheckRange(left, top, right, bottom);
    if (property >= 0 && property <= kLastStyleProperty) {
        tbStyle common;
        // Tells GetRangeStyle that nothing has been gathered in common yet. The range is cut to
        // the sheet, so that an open bound doesn't make it walk lines that don't exist.
        bool first = true;
        view->GetRangeStyle(CutToSheet(*view, left, top, right, bottom), common, first, true);
        return _GetStyleProperty(*view, common, property);
    }
    // A range answers with the size of its first line: columns 3 to 7 give the width of column 3,
    // even if the others differ.
    if (property == kColumnWidthProperty)
        return view->GetColWidth(left, false);
    if (property == kRowHeightProperty)
        return view->GetRowHeight(top, false);
    view->ThrowError(kBadProperty);
    return 0;
}

namespace {

tbStyle FetchStyleSheetStyle(const tbAreaCommandContext& view, int32_t id, int32_t property)
{
    tbStyle style;
    // The id is tested before the cast, and an unknown style sheet is reported before a bad
    // property.
    view.Require(IsID(id) && view->GetStyleSheetStyle(static_cast<uint16_t>(id), style), kUnknownStyleSheet);
    // Column width and row height, 100 and 101, are refused here, since a style sheet has no lines
    // to size.
    view.Require(property >= 0 && property <= kLastStyleProperty, kBadProperty);
    return style;
}

} // namespace

void tbPackage::tbSetStyleSheetProperty(AreaRef area, int32_t id, int32_t property, int32_t value)
{
    const tbAreaCommandContext view(this, area);
    tbStyle style = FetchStyleSheetStyle(view, id, property);
    // Works on a copy of the style. If the value is refused, the style sheet is unchanged and no
    // undo has been recorded.
    _SetStyleProperty(*view, style, property, value);
    // Must come before SetStyleSheetStyle, so that the undo holds the style sheet as it was.
    view->RecordUndo<tbUndoStyleSheet>();
    view->SetStyleSheetStyle(static_cast<uint16_t>(id), style);
    // A style sheet is part of the document: a change that isn't marked would be lost on closing.
    view->SetDirtyDocument(true);
    view.ShowInterface();
    view->SetDirty(true);
}

int32_t tbPackage::tbGetStyleSheetProperty(AreaRef area, int32_t id, int32_t property)
{
    const tbAreaCommandContext view(this, area);
    // The fetch has already limited the property to 0 to 33, so a size property fails there and
    // not in the getter.
    return _GetStyleProperty(*view, FetchStyleSheetStyle(view, id, property), property);
}

int32_t tbPackage::tbGetStyleID(AreaRef area, int16_t position)
{
    const tbAreaCommandContext view(this, area);
    return view->GetStyleSheetID(position);
}

// The fonts, formats and filters are found by their names; these three stay for callers that ask by position.
int32_t tbPackage::tbGetFontID(AreaRef, int16_t)
{
    // The answer is 0 for every area and position; neither argument is looked at, so a bad area
    // raises no error here.
    return 0;
}

int32_t tbPackage::tbGetFormatID(AreaRef, int16_t)
{
    return 0;
}

int32_t tbPackage::tbGetFilterID(AreaRef, int16_t)
{
    return 0;
}
