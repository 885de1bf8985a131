#include "persistence/ShownCells.h"

#include "core/intl/VIntlMgr.h"
#include "core/services/IHostServices.h"
#include "core/strings/VString.h"
#include "formula/tbCellFormula.h"
#include "model/cells/tbCellValue.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

#include <algorithm>

// Inside each caller, where the exports call it for every boolean.
[[gnu::always_inline]] inline bool ShownCells::AppendBoolean(std::string& bytes, bool boolean, const tbFormat& format)
{
    // A boolean without a pattern of its own is the system's word for it, the same for every cell of the export.
    const uint16_t booleanFormat = format.GetBooleanFormat();
    if (format.GetTextFormatForcing() == kFlagOn || (booleanFormat != tbFormat::kPlain && booleanFormat != kIDUnset))
        return false;
    std::optional<std::string>& word = fBooleanWords[boolean ? 1 : 0];
    if (!word) {
        VText text;
        text.FromBoolean(boolean);
        text.AppendBytesTo(word.emplace(), CharSet::kMac);
    }
    bytes += *word;
    return true;
}

// Inside each of the two callers, where the text export calls it once for every cell.
template <bool kOnlyAscii>
[[gnu::always_inline]] inline bool ShownCells::Append(std::string& bytes, VText& shown, tbCellData* data,
                                                      const tbStyle& style, int32_t column, int32_t row)
{
    // ASCII bytes are the characters themselves only where the dialect keeps ASCII as it is.
    constexpr bool onlyAscii = kOnlyAscii;
    const bool asBytes = !onlyAscii || VIntlMgr::GetDefault().KeepsAscii(CharSet::kMac);
    const size_t start = bytes.size();
    const auto kept = [&] {
        if (!onlyAscii || std::all_of(bytes.begin() + static_cast<ptrdiff_t>(start), bytes.end(), [](char byte) {
                return static_cast<uint8_t>(byte) < 0x80;
            }))
            return true;
        bytes.resize(start);
        return false;
    };
    if (asBytes && data && data->GetKind() == tbCellData::Kind::kValue) {
        const auto& cell = static_cast<const tbCellValue&>(*data);
        // A text that isn't all ASCII may hold characters that Mac bytes can't.
        const auto plainText = [&] {
            const std::optional<TextChars> text = cell.GetText();
            return !text || text->IsAscii();
        };
        if ((!onlyAscii || plainText()) && cell.AppendShownBytes(bytes, CharSet::kMac, fView, style)) {
            if (kept())
                return true;
        } else if (double real = 0;
                   cell.GetPlacedReal(real) && style.GetFormat().IsStandardNumber(&fView, kValueReal)) {
            AppendReal(bytes, real);
            if (kept())
                return true;
        } else if (bool boolean = false; cell.GetPlacedBoolean(boolean)) {
            if (AppendBoolean(bytes, boolean, style.GetFormat()) && kept())
                return true;
        } else if (tbCellValue::Scratch scratch;
                   const VValue* value = cell.GetText() ? nullptr : cell.GetValue(scratch)) {
            if (AppendPlainValue(bytes, *value, style) && kept())
                return true;
        }
    } else if (data && data->GetKind() == tbCellData::Kind::kFormula) {
        // What its GetDisplayString shows: its result in the cell's format, or the text of its error.
        shown.ClearForReuse();
        if (const VValue* result = static_cast<tbCellFormula&>(*data).PrepareToShow(shown, fView, column, row)) {
            if (asBytes && AppendPlainValue(bytes, *result, style) && kept())
                return true;
            style.GetFormat().MakeValueString(&fView, *result, shown);
        }
        return false;
    }
    shown.ClearForReuse();
    if (data)
        data->GetDisplayString(shown, fView, column, row, style);
    return false;
}

void ShownCells::AppendShown(std::string& bytes, VText& shown, int32_t column, int32_t row, tbCellData* found)
{
    // As GetCellString shows the cell, with one lookup.
    if (fView.GetLinkedRange()) {
        fView.GetCellString(shown, column, row);
        shown.AppendBytesTo(bytes, CharSet::kMac);
        return;
    }
    tbCellData* data = found ? found : fView.GetCellData(column, row);
    tbStyle style;
    fView.GetCellStyle(style, data, column, row, true);
    if (!Append<false>(bytes, shown, data, style, column, row))
        shown.AppendBytesTo(bytes, CharSet::kMac);
}

bool ShownCells::AppendAscii(std::string& bytes, VText& shown, tbCellData* data, const tbStyle& style, int32_t column,
                             int32_t row)
{
    return Append<true>(bytes, shown, data, style, column, row);
}

void ShownCells::AppendReal(std::string& bytes, double real)
{
    if (gHostServices)
        gHostServices->AppendRealBytes(real, bytes);
}

bool ShownCells::AppendPlainValue(std::string& bytes, const VValue& value, const tbStyle& style)
{
    const tbFormat& format = style.GetFormat();
    const ValueKind kind = value.GetValueKind();
    // A number in its plain form is the host's text of it, which comes as bytes already.
    if (format.IsStandardNumber(&fView, kind)) {
        AppendReal(bytes, value.GetReal());
        return true;
    }
    return kind == kValueBoolean && AppendBoolean(bytes, value.GetBoolean(), format);
}
