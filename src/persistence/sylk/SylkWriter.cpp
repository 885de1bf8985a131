#include "persistence/sylk/SylkWriter.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "core/values/VValue.h"
#include "formula/tbCellFormula.h"
#include "model/cells/tbCellValue.h"
#include "model/names/tbCellNameList.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "persistence/ExportRanges.h"
#include "persistence/sylk/SylkFormat.h"
#include "system/resources/VResourceFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

using namespace sylk;

namespace {

constexpr char kEnd = '\r';
/// What is made goes out in parts of about this size, so that a failed write stops it soon after.
constexpr size_t kPart = 64 << 10;
/// The pattern whose three sections must each stand in quotes.
constexpr int32_t kQuotedPattern = 17;
constexpr uint16_t kFirstDatePattern = tbFormat::kLastBuiltIn + 1;
constexpr uint16_t kPlainDatePattern = kFirstDatePattern;
constexpr uint16_t kPlainTimePattern = kFirstDatePattern + tbFormat::kFirstTime - 1;
constexpr DateFormat kEarlyDateForm{7};

std::string MacBytes(const VString& text)
{
    return text.ToBytes(CharSet::kMac);
}

/// Appends the shortest text that reads back as the number, as std::to_chars writes it: plain, or with an exponent
/// where that is shorter.
void AppendShortest(std::string& out, double number)
{
    // A whole number or one of a few decimals below 10^15 is spelt here, where its plain form is the shorter; the
    // standard library spells the others.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4};
    constexpr double kTooMany = 1e15;
    const double magnitude = std::abs(number);
    if (magnitude < kTooMany && magnitude >= 1) {
        for (int decimals = 0; decimals < int(std::size(kPowersOfTen)); ++decimals) {
            const double scaled = std::nearbyint(magnitude * kPowersOfTen[decimals]);
            if (scaled >= kTooMany)
                break;
            if (scaled / kPowersOfTen[decimals] != magnitude)
                continue;
            char spelt[24];
            char* first = std::end(spelt);
            auto digits = uint64_t(scaled);
            for (int place = 0; place < decimals; ++place, digits /= 10)
                *--first = char('0' + digits % 10);
            if (decimals > 0)
                *--first = '.';
            // A whole number that ends in zeros may be shorter with an exponent: the standard library writes it then.
            int zeros = 0;
            for (uint64_t whole = digits; decimals == 0 && whole % 10 == 0; whole /= 10)
                ++zeros;
            do {
                *--first = char('0' + digits % 10);
                digits /= 10;
            } while (digits != 0);
            const int wholeDigits = int(std::end(spelt) - first) - (decimals > 0 ? decimals + 1 : 0);
            const int significant = wholeDigits - zeros;
            if (decimals == 0 && wholeDigits > significant + (significant > 1) + 4)
                break;
            if (std::signbit(number))
                *--first = '-';
            out.append(first, std::end(spelt));
            return;
        }
    }
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, std::end(buffer), number);
    if (error == std::errc())
        out.append(buffer, end);
    else
        out += '0';
}

/// "a;b;c" becomes "\"a\";;\"b\";;\"c\"".
std::string QuoteSections(const std::string& pattern)
{
    std::string result = "\"";
    int32_t separators = 0;
    for (const char character : pattern) {
        if (character == ';' && separators < 2) {
            result += "\";;\"";
            ++separators;
        } else {
            result += character;
        }
    }
    return result + '"';
}

/// A text between quotes: each line break escaped, and ';' doubled.
std::string QuotedText(const std::string& text)
{
    std::string result = "\"";
    result.reserve(text.size() + 2);
    AppendEscaped(result, text, true);
    return result + '"';
}

uint16_t PatternOf(uint16_t dateTimeFormat, uint16_t whenNone)
{
    return dateTimeFormat == 0 || dateTimeFormat == kIDUnset
               ? whenNone
               : static_cast<uint16_t>(dateTimeFormat + tbFormat::kLastBuiltIn);
}

} // namespace

void SylkWriter::Write(bool exportRanges)
{
    WriteTables();
    const std::vector<tbRange> ranges = FindExportRanges(fView, exportRanges);
    if (ranges.empty()) {
        Flush();
        return;
    }
    for (const tbRange& range : ranges) {
        for (ValuedCellWalk cells(fView, range); const std::optional<tbCell> cell = cells.Next();) {
            WriteCell(*cell, static_cast<tbCellData*>(cells.GetFound()));
            if (fPending.size() >= kPart) {
                Flush();
                if (fStream.GetLastError() != kNoError)
                    return;
            }
        }
    }
    PutRecord("E");
    Flush();
}

void SylkWriter::WriteTables()
{
    PutRecord("ID;PQxVIEW;N;E");
    PutRecord("P;PGeneral");
    for (int32_t item = 1; item <= tbFormat::kLastBuiltIn; ++item) {
        VText pattern;
        pattern.FromStrListResource(*gResFile, kBuiltInFormatList, item);
        const std::string bytes = MacBytes(pattern);
        PutRecord("P;P" + (item == kQuotedPattern ? QuoteSections(bytes) : Double(bytes)));
    }
    if (const ResourceData patterns(*gResFile, kPatternsKind, kDatePatternsResource); patterns)
        fPending.append(reinterpret_cast<const char*>(patterns.Bytes().data()), patterns.Bytes().size());
    VText text;
    for (const auto& format : fView.GetCustomFormatList().Items()) {
        format.GetString(text);
        PutRecord("P;P" + DoubleAndEscape(MacBytes(text)));
    }
    for (const auto& font : fView.GetFontNameList().Items()) {
        font.GetString(text);
        PutRecord("P;F" + DoubleAndEscape(MacBytes(text)));
    }
    // Before the cells, so that a formula that uses a name finds it defined.
    for (const tbCellName& name : fView.GetCellNamesList())
        PutRecord("NN;N" + DoubleAndEscape(MacBytes(name.fName)) + ";ER" + std::to_string(name.fRow) + "C"
                  + std::to_string(name.fColumn));
}

void SylkWriter::AppendPosition(std::string& record, const tbCell& cell)
{
    const auto append = [&record](const char* field, int32_t number) {
        char digits[12];
        record += field;
        record.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
    };
    if (cell.fColumn != fLastColumn)
        append(";X", cell.fColumn);
    if (cell.fRow != fLastRow)
        append(";Y", cell.fRow);
    fLastColumn = cell.fColumn;
    fLastRow = cell.fRow;
}

void SylkWriter::WriteCell(const tbCell& cell, tbCellData* found)
{
    tbCellData* data = found ? found : fView.GetCellData(cell.fColumn, cell.fRow);
    // A text of the cell's own goes out from its characters, as far as its string form reaches: to a zero.
    if (data && data->IsAValue() && !fView.IsLinkedRangeCell(cell.fColumn, cell.fRow)) {
        if (const std::optional<TextChars> text = static_cast<tbCellValue*>(data)->GetText()) {
            std::string bytes;
            if (text->LengthBeforeZero() == text->GetLength()) {
                text->AppendBytesTo(bytes, CharSet::kMac);
            } else {
                VText shown;
                text->CopyTo(shown, text->LengthBeforeZero());
                bytes = MacBytes(shown);
            }
            std::string record = "C";
            AppendPosition(record, cell);
            PutRecord(record + ";K" + QuotedText(bytes));
            return;
        }
        // So is a real of its own, the most common value, without a copy of it.
        if (double real = 0; static_cast<tbCellValue*>(data)->GetPlacedReal(real)) {
            fPending += 'C';
            AppendPosition(fPending, cell);
            fPending += ";K";
            AppendShortest(fPending, real);
            fPending += kEnd;
            return;
        }
    }
    std::unique_ptr<VValue> value = fView.GetCellValue(cell.fColumn, cell.fRow);
    const bool hasValue = value && !value->IsNull() && value->GetValueKind() != kValueEmpty;
    // What a value cell holds, not the form in which it is entered again.
    const VValue* shown = value.get();
    tbCellValue::Scratch held;
    if (data && data->IsAValue() && static_cast<tbCellValue*>(data)->HasValue())
        shown = static_cast<tbCellValue*>(data)->GetValue(held);

    std::string record = "C";
    const bool valueWritten = hasValue && AppendValue(record, cell, *shown);
    std::string formula;
    if (data && data->IsAFormula())
        formula = DoubleAndEscape(MacBytes(FormulaText(*static_cast<tbCellFormula*>(data), cell)));
    // A formula whose result fails, or has no form here, still goes out without its value, so that it is not lost.
    if (!valueWritten) {
        if (formula.empty())
            return;
        AppendPosition(record, cell);
    }
    if (!formula.empty())
        record += ";E" + formula;
    PutRecord(record);
}

VText SylkWriter::FormulaText(const tbCellFormula& formula, const tbCell& cell) const
{
    VText text;
    formula.DecodeToSylk(text, fView, cell.fColumn, cell.fRow);
    if (formula.GetBlock() || text.IsEmpty()) {
        if (text.GetLength() > 0 && text[1] == u'=')
            text.Remove(1, 1);
        return text;
    }
    // A formula that doesn't read keeps the text that it was given, which SYLK's syntax may read otherwise: the commas
    // of "=If(A1<0,1,2)" part the arguments there. What came from SYLK and reads there as it did goes out as it is;
    // any other text goes out whole after the mark, to be read in this language again.
    if (text[1] != char16_t{kOwnFormulaMark}) {
        tbCellFormula trial;
        if (!trial.SetFormulaFromSylk(fView, text, cell.fColumn, cell.fRow, 0, 0, true) && !trial.GetBlock()
            && trial.GetLastError() == formula.GetLastError())
            return text;
    }
    text.Insert(char16_t{kOwnFormulaMark}, 1);
    return text;
}

/// False for a kind that has no form here; nothing is written then, and the position fields stay as they were.
bool SylkWriter::AppendValue(std::string& record, const tbCell& cell, const VValue& value)
{
    switch (value.GetValueKind()) {
    case kValueString: {
        VText text;
        value.ToString(text);
        AppendPosition(record, cell);
        record += ";K" + QuotedText(MacBytes(text));
        return true;
    }
    case kValueBoolean:
        AppendPosition(record, cell);
        record += value.GetBoolean() ? ";KTRUE" : ";KFALSE";
        return true;
    case kValueWord:
    case kValueLong:
    case kValueLong8:
        AppendPosition(record, cell);
        record += ";K" + std::to_string(value.GetLong8());
        return true;
    case kValueReal:
        AppendPosition(record, cell);
        record += ";K";
        AppendShortest(record, value.GetReal());
        return true;
    case kValueDate: {
        tbStyle style;
        fView.GetCellStyle(style, cell.fColumn, cell.fRow, true);
        DateBlock date{};
        value.ToDate(date);
        if (const std::optional<int32_t> serial = EncodeDate(date)) {
            std::string format =
                "F;P" + std::to_string(PatternOf(style.GetFormat().GetDateTimeFormat(), kPlainDatePattern));
            AppendPosition(format, cell);
            PutRecord(format);
            record += ";K" + std::to_string(*serial);
        } else {
            VText text;
            text.FromDate(date, kEarlyDateForm);
            AppendPosition(record, cell);
            record += ";K" + QuotedText(MacBytes(text));
        }
        return true;
    }
    case kValueHour: {
        tbStyle style;
        fView.GetCellStyle(style, cell.fColumn, cell.fRow, true);
        std::string format =
            "F;P" + std::to_string(PatternOf(style.GetFormat().GetDateTimeFormat(), kPlainTimePattern));
        AppendPosition(format, cell);
        PutRecord(format);
        record += ";K";
        AppendShortest(record, static_cast<double>(value.GetLong()) / kSecondsPerDay);
        return true;
    }
    default: return false;
    }
}

void SylkWriter::PutRecord(std::string_view record)
{
    fPending.append(record);
    fPending += kEnd;
}

void SylkWriter::Flush()
{
    if (!fPending.empty())
        fStream.PutBytes(fPending.data(), static_cast<int32_t>(fPending.size()));
    fPending.clear();
}
