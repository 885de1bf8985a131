// The document's fixed styles, and the cascade that gives each cell its look. Nothing caches its result.

#include "model/cells/tbCellData.h"
#include "model/printing/tbPrintSettings.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

namespace {

/// As a column or a row: the header strip.
constexpr int32_t kHeaderLine = -1;

constexpr OSType kDefaultFontKind = FourCC("Styl");
constexpr int16_t kDefaultFontID = 13000;
constexpr size_t kFontRecordSize = 68;
constexpr size_t kFontNameOffset = 36;
constexpr size_t kFontSizeOffset = 102;
constexpr int32_t kFirstModernSystem = 0x0A00;
constexpr size_t kModernFontRecord = 3;

// Each call starts a new reader at the beginning of the data and reads past `offset` bytes, so
// offsets count from the start of the resource and the calls don't depend on each other.
ByteReader ReaderAt(const ResourceData& data, size_t offset)
{
    ByteReader reader = data.Reader();
    reader.Bytes(offset);
    return reader;
}

} // namespace

const tbStyle& tbTabulon::GetPrinterStyle() const
{
    // This style lives in the print settings, unlike the default and header styles, which the view
    // holds itself.
    return fPrintSettings->GetStyle();
}

void tbTabulon::SetPrinterStyle(const tbStyle& style)
{
    fPrintSettings->SetStyle(style);
}

void tbTabulon::SetDefaultStyle(const tbStyle& style)
{
    *fDefaultStyle = style;
}

void tbTabulon::SetHeaderStyle(const tbStyle& style)
{
    *fHeaderStyle = style;
}

void tbTabulon::GetDefaultStyleFontFromRessource(VString& name, uint8_t& size)
{
    const ResourceData data(*gResFile, kDefaultFontKind, kDefaultFontID);
    // From kFirstModernSystem on, the start is 3 * 68 = 204, which puts the name at 240 and the
    // size at 306. Before it the start is 0, and they are at 36 and 102.
    const size_t start = VSystem::GetVersion() >= kFirstModernSystem ? kModernFontRecord * kFontRecordSize : 0;
    name.FromMacBytes(ReaderAt(data, start + kFontNameOffset).PString());
    size = ReaderAt(data, start + kFontSizeOffset).U8();
}

void tbTabulon::GetCellStyle(tbStyle& style, int32_t column, int32_t row, bool withDefaults) const
{
    // Columns and rows count from 1, and the header strips are at -1, so outside the grid no cell
    // is looked up. Null data leaves only the range style and the fallback.
    GetCellStyle(style, column > 0 && row > 0 ? GetCellData(column, row) : nullptr, column, row, withDefaults);
}

void tbTabulon::GetCellStyle(tbStyle& style, const tbCellData* data, int32_t column, int32_t row,
                             bool withDefaults) const
{
    const tbStyle& fallback = column == kHeaderLine || row == kHeaderLine ? *fHeaderStyle : *fDefaultStyle;
    const tbStyleObject* own = data ? data->GetStyle() : nullptr;
    const tbRangeStyle* range = fRangeStyles->FindCellStyle(column, row);
    // Nothing here can name a style sheet, so the fallback is the whole answer. Without defaults
    // the caller gets an empty style, never what `style` held before.
    if (!own && !range) {
        style = withDefaults ? fallback : tbStyle();
        return;
    }

    // The stronger style goes in first, because Merge fills only what is unset. If the own style
    // sets size 12, and the range style size 10 and a back colour, the cell gets size 12 and that
    // colour.
    style = own ? own->GetStyle() : range->GetStyle();
    if (own && range)
        style.Merge(range->GetStyle());
    // Must come after the range style and before the fallback: the sheet fills only what the first
    // two leave open, and would find little left to fill once the fallback had been merged.
    MergeStyleSheet(style);
    if (withDefaults)
        style.Merge(fallback);
}

void tbTabulon::CompleteCellStyle(tbStyle& style) const
{
    // The sheet goes first, or the default style would already have taken the fields that the
    // sheet sets.
    MergeStyleSheet(style);
    style.Merge(*fDefaultStyle);
}

void tbTabulon::MergeStyleSheet(tbStyle& style) const
{
    if (style.GetBaseStyle() != kIDUnset) {
        // Null for a sheet that has been deleted, whose id styles may still hold; the style then
        // stays as it is. Only this one sheet is merged: a base style that the sheet itself names
        // is not followed.
        if (const tbStyleSheet* sheet = fStyleSheets->FindRecord(style.GetBaseStyle()))
            style.Merge(sheet->GetStyle());
    }
}

void tbTabulon::GetCellString(VString& text, int32_t column, int32_t row)
{
    tbStyle style;
    // Headers, and any cell while there is a linked range, take the general way, because
    // _GetCellString asks the linked range before the grid.
    if (column < 1 || row < 1 || GetLinkedRange()) {
        GetCellStyle(style, column, row, true);
        _GetCellString(text, style, column, row);
        return;
    }
    // One lookup of the cell serves its style and its text.
    tbCellData* data = GetCellData(column, row);
    GetCellStyle(style, data, column, row, true);
    // Comes before the test of the cell, so that an empty cell gives an empty text and not the one
    // of an earlier call.
    text.ClearForReuse();
    if (data)
        data->GetDisplayString(text, *this, column, row, style);
}

void tbTabulon::_GetCellString(VString& text, const tbStyle& style, int32_t column, int32_t row)
{
    text.ClearForReuse();
    // A linked column that fills the cell decides the text. Where none does, the grid's own cell
    // is shown, as in a sheet without a linked range.
    if (GetLinkedRange() && GetLinkedCellString(text, style, column, row))
        return;
    if (tbCellData* data = GetCellData(column, row))
        data->GetDisplayString(text, *this, column, row, style);
}
