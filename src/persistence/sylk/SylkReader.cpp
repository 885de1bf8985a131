#include "persistence/sylk/SylkReader.h"

#include "core/intl/VIntlMgr.h"
#include "core/streams/VStream.h"
#include "core/strings/PackedText.h"
#include "core/strings/VString.h"
#include "core/values/PlainTexts.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "formula/dependencies/tbDependencyManager.h"
#include "formula/evaluation/FormulaEvaluator.h"
#include "formula/tbCellFormula.h"
#include "graphics/painters/VComputingPainter.h"
#include "gridview/cells/VCellColumn.h"
#include "model/HostLanguage.h"
#include "model/ISheetArea.h"
#include "model/borders/tbBorder.h"
#include "model/cells/tbCellValue.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/tbUndoMgr.h"
#include "persistence/sylk/SylkFormat.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

using namespace sylk;

namespace {

constexpr int32_t kTwipsPerPixel = 20;
constexpr int32_t kShadingIndex = 23;
constexpr int32_t kWidthMargin = 4;
constexpr uint8_t kWidthFontSize = 10;
constexpr char kEscape = 27;

std::string_view FieldText(std::string_view field)
{
    return field.substr(1);
}

/// The first field, which the reader then stands after.
std::string_view RecordType(FieldReader& fields)
{
    std::string_view type;
    fields.Next(type);
    return type;
}

/// Whether the next record is "ID", which it reads.
bool NextIsId(TextLines& lines)
{
    FieldReader fields(lines);
    const bool isId = fields.HasRecord() && RecordType(fields) == "ID";
    fields.SkipRest();
    return isId;
}

/// Undoes what the writer does to a text: one pair of quotes goes, ESC, space and ':' or '=' is a CR, and ESC and two
/// spaces a line feed. Most texts hold no ESC, and then need no search for one.
void DecodeText(VString& text, bool hasEscape)
{
    if (!text.RemoveEnclosingChar(u'"') && !text.RemoveEnclosingChar(u'\''))
        text.RemoveLeadingChar(u'"') || text.RemoveLeadingChar(u'\'');
    if (!hasEscape)
        return;
    for (const char16_t last : {u':', u'=', u' '}) {
        const char16_t pattern[] = {kEscape, u' ', last, 0};
        text.Exchange(VText(pattern), VText(last == u' ' ? u"\n" : u"\r"));
    }
}

/// The characters of a field's text that is sure to stay a text, when they need no conversion: ASCII that the Mac bytes
/// keep, without ESC, its quotes taken off as `DecodeText` takes them. Nothing when the text must go the long way.
/// `words` are fetched at the first text that needs them.
std::optional<std::string_view> PlainAsciiText(std::string_view text, std::optional<BooleanWords>& words)
{
    // A text reads as far as its first zero, as its C string does.
    text = text.substr(0, text.find('\0'));
    if (!TextChars::IsAscii(text) || text.find(kEscape) != text.npos
        || !IsSurelyPlainText(text, words ? *words : words.emplace())
        || !VIntlMgr::GetDefault().KeepsAscii(CharSet::kMac))
        return std::nullopt;
    for (const char quote : {'"', '\''}) {
        if (text.size() >= 2 && text.front() == quote && text.back() == quote)
            return text.substr(1, text.size() - 2);
    }
    if (text.front() == '"' || text.front() == '\'')
        return text.substr(1);
    return text;
}

bool IsDateFormat(uint16_t format)
{
    return format >= 1 && format <= tbFormat::kLastDateAndTime;
}

bool IsTimeFormat(uint16_t format)
{
    return format > tbFormat::kLastDateAndTime && format != kIDUnset;
}

/// Numbers of the usual table of other programs, as numeric or as date and time formats.
void SetForeignPattern(int32_t number, tbFormat& format)
{
    uint16_t numeric = 0;
    uint16_t dateTime = 0;
    if (number == 1)
        numeric = 1;
    else if (number == 2 || number == 4)
        numeric = tbFormat::kTwoDecimals;
    else if (number == 3)
        numeric = tbFormat::kThousands;
    else if (number >= 5 && number <= 12)
        numeric = tbFormat::kWholeCurrency;
    else if (number == 13 || number == 14)
        numeric = tbFormat::kPercent;
    else if (number == 19)
        dateTime = 4;
    else if (number >= 20 && number <= 22)
        dateTime = 5;
    else if (number == 23 || number == 24)
        dateTime = 21;
    else if (number == 25)
        dateTime = 18;
    else if (number == 26 || number == 28 || number == 29 || number == 31)
        dateTime = 17;
    else if (number == 27)
        dateTime = 14;
    else if (number == 32)
        dateTime = 11;
    else if (number >= 33 && number <= 35)
        dateTime = 12;
    format.SetNumericFormat(numeric);
    format.SetDateTimeFormat(dateTime);
}

void SetOwnPattern(int32_t number, tbFormat& format)
{
    constexpr int32_t kFirstDatePattern = tbFormat::kLastBuiltIn + 1;
    constexpr int32_t kLastDatePattern = kFirstDatePattern + tbFormat::kLastTime - 1;
    const bool isNumeric = number >= 1 && number <= tbFormat::kLastBuiltIn;
    const bool isDate = number >= kFirstDatePattern && number <= kLastDatePattern;
    format.SetNumericFormat(isNumeric ? static_cast<uint16_t>(number) : 0);
    format.SetDateTimeFormat(isDate ? static_cast<uint16_t>(number - tbFormat::kLastBuiltIn) : 0);
}

void SetFaceLetter(char letter, tbFace& face)
{
    switch (letter) {
    case 'D': face.SetBold(kFlagOn); break;
    case 'I': face.SetItalic(kFlagOn); break;
    case 'U': face.SetUnderline(kFlagOn); break;
    case 'O': face.SetOutline(kFlagOn); break;
    case 'H': face.SetShadow(kFlagOn); break;
    default: break;
    }
}

bool IsFaceLetter(char letter)
{
    return letter == 'D' || letter == 'I' || letter == 'U' || letter == 'O' || letter == 'H';
}

/// The farthest column and row seen, each on its own.
struct FarPlace {
    int64_t column = 0;
    int64_t row = 0;

    /// A place that no sheet can hold is left out.
    void Note(int64_t atColumn, int64_t atRow)
    {
        if (IsOnSomeSheet(atColumn) && IsOnSomeSheet(atRow)) {
            column = std::max(column, atColumn);
            row = std::max(row, atRow);
        }
    }

    static bool IsOnSomeSheet(int64_t line) { return line >= 1 && line <= kMostSheetLines; }
};

bool IsDigitByte(char byte)
{
    return byte >= '0' && byte <= '9';
}

/// A byte that may stand inside a word of a formula, so that an 'R' after it starts no reference.
bool IsWordByte(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return IsDigitByte(byte) || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_'
           || byte == '.' || code >= 0x80;
}

/// One part of a reference after its letter, as the formula reader takes it: "[n]" counts from the formula's own line,
/// digits (signed where allowed) name a line, and nothing names the formula's own line.
bool ReadReferencePart(std::string_view text, size_t& at, bool allowsSign, int64_t own, int64_t& place)
{
    const auto signedDigits = [&](int64_t& value) {
        const size_t start = at;
        const bool negative = at < text.size() && text[at] == '-';
        at += at < text.size() && (text[at] == '-' || text[at] == '+');
        value = 0;
        const size_t digits = at;
        for (; at < text.size() && IsDigitByte(text[at]); ++at)
            value = std::min<int64_t>(value * 10 + (text[at] - '0'), INT32_MAX);
        if (at == digits) {
            at = start;
            return false;
        }
        value = negative ? -value : value;
        return true;
    };
    int64_t value = 0;
    if (at < text.size() && text[at] == '[') {
        ++at;
        signedDigits(value);
        place = own + value;
        return at < text.size() && text[at++] == ']';
    }
    if (allowsSign ? signedDigits(value) : (at < text.size() && IsDigitByte(text[at]) && signedDigits(value)))
        place = value;
    else
        place = own;
    return true;
}

/// Notes the places that the references of a formula's text name from its cell; texts in quotes are skipped. This
/// only sizes the sheet, so a word that merely looks like a reference may count too.
void NoteReferences(std::string_view text, int64_t column, int64_t row, FarPlace& far)
{
    for (size_t at = 0; at < text.size(); ++at) {
        const char byte = text[at];
        if (byte == '"' || byte == '\'') {
            at = text.find(byte, at + 1);
            if (at == std::string_view::npos)
                return;
            continue;
        }
        if (byte != 'R' || (at > 0 && IsWordByte(text[at - 1])))
            continue;
        size_t next = at + 1;
        const bool rowHasSign = next < text.size() && (text[next] == '+' || text[next] == '-');
        int64_t namedRow = 0;
        int64_t namedColumn = 0;
        if (ReadReferencePart(text, next, true, row, namedRow) && next < text.size() && text[next] == 'C'
            && ReadReferencePart(text, ++next, rowHasSign, column, namedColumn)
            && (next >= text.size() || !IsWordByte(text[next])))
            far.Note(namedColumn, namedRow);
    }
}

/// Whether each semicolon of the text from the first one on is doubled, so that the text is one field.
bool AreAllDoubled(std::string_view text, size_t first)
{
    for (size_t semicolon = first; semicolon != std::string_view::npos; semicolon = text.find(';', semicolon + 2)) {
        if (semicolon + 1 >= text.size() || text[semicolon + 1] != ';')
            return false;
    }
    return true;
}

/// Whether a '&' stands outside the texts of the formula.
bool JoinsTexts(std::string_view formula)
{
    bool inText = false;
    for (const char character : formula) {
        if (character == '"')
            inText = !inText;
        else if (character == '&' && !inText)
            return true;
    }
    return false;
}

/// Whether a record that starts so is of none of the types that a pass reads: its type ends within the bytes at hand.
/// Such a record is passed over without being gathered, however long it is.
bool IsPassedOver(std::string_view start, std::initializer_list<std::string_view> read)
{
    const size_t end = start.find_first_of(";\r\n");
    return end != std::string_view::npos && std::ranges::find(read, start.substr(0, end)) == read.end();
}

} // namespace

SylkReader::SylkReader(tbTabulon& view, VStream& stream, int32_t columnOffset, int32_t rowOffset, bool applySettings)
    : fView(view)
    , fLines(stream)
    , fColumnOffset(columnOffset)
    , fRowOffset(rowOffset)
    , fApply(applySettings)
    , fColumn(columnOffset + 1)
    , fRow(rowOffset + 1)
{
}

void SylkReader::Read()
{
    {
        FieldReader header(fLines);
        if (RecordType(header) != "ID")
            fView.ThrowError(TBLanguageErrorKind::kNotASylkFile);
        std::string_view producer;
        fProducer = header.Next(producer) && producer.starts_with('P') ? ProducerCode(FieldText(producer)) : 8;
        fNativeNames = WritesNativeNames(fProducer);
        header.SkipRest();
    }

    fDependencies = &fView.GetDependencyManager();
    fDependencies->ResetFarthestSource();
    fKnowsEmptyPlaces = true;
    const VIndexedList& columns = *fView.GetCellColsList();
    for (int32_t column = 0; fKnowsEmptyPlaces && columns.Next(column);)
        fKnowsEmptyPlaces = static_cast<const VCellColumn*>(columns.GetNth(column))->GetCellCount() == 0;
    fStartedEmpty = fKnowsEmptyPlaces;
    fEvaluationsBegun = FormulaEvaluator::GetEvaluationCount();
    fEvaluationsEnded = tbCellFormula::GetEndedEvaluationCount();
    std::string line;
    while (!fIsLost) {
        if (IsPassedOver(fLines.PeekStart(), {"E", "C", "F", "P", "O", "NN", "B"})) {
            fKnowsEmptyPlaces = false;
            fLines.SkipLine();
            continue;
        }
        FieldReader rest(fLines);
        if (!rest.HasRecord())
            break;
        // The fields of a cell may outlive a look ahead, which moves the lines on, so they are read from a copy unless
        // the lines lie where the stream keeps them.
        if (const std::optional<std::string_view> record = rest.GetWhole(); record && record->starts_with("C;")) {
            if (const size_t fields = ReadPlainContent(*record); fields != std::string_view::npos) {
                if (!fLines.IsInPlace())
                    line.assign(record->substr(fields));
                FieldReader copied(fLines.IsInPlace() ? record->substr(fields) : std::string_view(line));
                ReadContent(copied);
            }
            continue;
        }
        // These records are read where they lie, a piece at a time when they run on past the lines' buffer: each
        // has read its last field before anything can look ahead.
        const bool isWhole = rest.GetWhole().has_value();
        const std::string_view type = RecordType(rest);
        if (type == "C" && !isWhole) {
            // A cell that runs on past the buffer.
            ReadContent(rest);
            rest.SkipRest();
            continue;
        }
        // What other records do to the sheet is not followed.
        fKnowsEmptyPlaces = false;
        if (type == "E")
            break;
        // A cell record without fields, the only whole one that comes here, holds nothing.
        if (type == "F")
            ReadFormat(rest);
        else if (type == "P")
            ReadFont(rest);
        else if (type == "O")
            ReadOptions(rest);
        else if (type == "NN")
            ReadName(rest);
        else if (type == "B")
            ReadBounds(rest);
        rest.SkipRest();
    }
}

void SylkReader::ReadBounds(FieldReader& fields)
{
    // The sheet grows to hold what the file says it holds, so that no cell of it is dropped and references into its
    // far rows and columns stand.
    for (std::string_view field; fields.Next(field);) {
        if (field.empty())
            return;
        std::string_view rest = FieldText(field);
        if (field[0] == 'X')
            GrowTo(int64_t{fColumnOffset} + TakeNumber(rest), 0);
        else if (field[0] == 'Y')
            GrowTo(0, int64_t{fRowOffset} + TakeNumber(rest));
    }
}

bool SylkReader::HoldsOnlyUncomputedFormulas() const
{
    return fStartedEmpty && FormulaEvaluator::GetEvaluationCount() == fEvaluationsBegun
           && tbCellFormula::GetEndedEvaluationCount() == fEvaluationsEnded;
}

bool SylkReader::StartsWithId(VStream& stream)
{
    TextLines lines(stream);
    return NextIsId(lines);
}

void SylkReader::GrowTo(int64_t columns, int64_t rows)
{
    // It never shrinks.
    columns = std::min<int64_t>(columns, kMostSheetLines);
    rows = std::min<int64_t>(rows, kMostSheetLines);
    const bool grows = columns > fView.GetCellColCount() || rows > fView.GetCellRowCount();
    if (columns > fView.GetCellColCount())
        fView.SetCellColCount(static_cast<int32_t>(columns), true);
    if (rows > fView.GetCellRowCount())
        fView.SetCellRowCount(static_cast<int32_t>(rows), true);
    // A word that named a place beyond the sheet may be a reference now.
    if (grows)
        fFormulas.Clear();
}

bool SylkReader::MakeRoom(int64_t column, int64_t row)
{
    if (IsInGrid(column, row))
        return true;
    if (fHasLookedAhead || !FarPlace::IsOnSomeSheet(column) || !FarPlace::IsOnSomeSheet(row))
        return false;
    fHasLookedAhead = true;
    FarPlace far{column, row};
    LookAhead(far.column, far.row);
    GrowTo(far.column, far.row);
    return IsInGrid(column, row);
}

TBLanguageErrorKind SylkReader::RefusalOfPlace(int64_t column, int64_t row)
{
    if (column > kMostSheetLines)
        return TBLanguageErrorKind::kBadColumn;
    if (row > kMostSheetLines)
        return TBLanguageErrorKind::kBadRow;
    return TBLanguageErrorKind::kNone;
}

bool SylkReader::MakeRoomForData(int64_t column, int64_t row)
{
    if (const TBLanguageErrorKind refusal = RefusalOfPlace(column, row); refusal != TBLanguageErrorKind::kNone)
        fView.ThrowError(refusal);
    return MakeRoom(column, row);
}

void SylkReader::LookAhead(int64_t& column, int64_t& row)
{
    const int32_t start = fLines.GetPosition();
    FarPlace far{column, row};
    int32_t atColumn = fColumn;
    int32_t atRow = fRow;
    const auto place = [](int32_t offset, std::string_view number) {
        return Saturate<int32_t>(int64_t{offset} + TakeNumber(number));
    };

    std::string kept;
    const auto content = [&](FieldReader& fields) {
        std::string_view text;
        bool isFormula = false;
        for (std::string_view field; fields.Next(field);) {
            if (field.empty())
                return;
            switch (field[0]) {
            case 'X': atColumn = place(fColumnOffset, FieldText(field)); break;
            case 'Y': atRow = place(fRowOffset, FieldText(field)); break;
            case 'K':
            case 'E':
                text = fields.Keep(FieldText(field), kept);
                isFormula = field[0] == 'E';
                break;
            default: return;
            }
        }
        if (text.empty())
            return;
        far.Note(atColumn, atRow);
        if (isFormula)
            NoteReferences(text, atColumn, atRow, far);
    };
    const auto format = [&](FieldReader& fields) {
        bool isCell = false;
        for (std::string_view field; fields.Next(field);) {
            if (field.empty())
                continue;
            switch (field[0]) {
            case 'C':
            case 'X':
                atColumn = place(fColumnOffset, FieldText(field));
                isCell = field[0] == 'X';
                break;
            case 'R':
            case 'Y':
                atRow = place(fRowOffset, FieldText(field));
                isCell = field[0] == 'Y';
                break;
            default: break;
            }
        }
        if (isCell && fApply)
            far.Note(atColumn, atRow);
    };
    const auto name = [&](FieldReader& fields) {
        bool isNamed = false;
        int32_t namedRow = 0;
        int32_t namedColumn = 0;
        for (std::string_view field; fields.Next(field);) {
            std::string_view rest = field.empty() ? field : FieldText(field);
            if (!field.empty() && field[0] == 'N') {
                isNamed = !rest.empty();
            } else if (!field.empty() && field[0] == 'E' && rest.starts_with('R')) {
                rest.remove_prefix(1);
                namedRow = TakeNumber(rest);
                if (rest.starts_with('C')) {
                    rest.remove_prefix(1);
                    namedColumn = TakeNumber(rest);
                }
            }
        }
        if (isNamed && namedColumn > 0 && namedRow > 0)
            far.Note(int64_t{fColumnOffset} + namedColumn, int64_t{fRowOffset} + namedRow);
    };

    for (;;) {
        if (IsPassedOver(fLines.PeekStart(), {"E", "C", "F", "NN"})) {
            fLines.SkipLine();
            continue;
        }
        // A record may be of millions of fields, which are read one at a time, as far as the buffer holds them.
        FieldReader fields(fLines);
        if (!fields.HasRecord())
            break;
        const std::string_view type = RecordType(fields);
        if (type == "E")
            break;
        if (type == "C")
            content(fields);
        else if (type == "F")
            format(fields);
        else if (type == "NN")
            name(fields);
        fields.SkipRest();
    }
    // A stream that can't go back has failed where the rest of the data starts.
    fIsLost = !fLines.SetPosition(start);
    column = far.column;
    row = far.row;
}

VCellRange SylkReader::FindDataRange(VStream& stream, int32_t columnOffset, int32_t rowOffset)
{
    int32_t right = columnOffset + 1;
    int32_t bottom = rowOffset + 1;
    TextLines lines(stream);
    if (NextIsId(lines)) {
        for (;;) {
            if (IsPassedOver(lines.PeekStart(), {"E", "C", "F"})) {
                lines.SkipLine();
                continue;
            }
            FieldReader fields(lines);
            if (!fields.HasRecord())
                break;
            const std::string_view type = RecordType(fields);
            if (type == "E")
                break;
            const bool isCell = type == "C";
            if (!isCell && type != "F") {
                fields.SkipRest();
                continue;
            }
            for (std::string_view field; fields.Next(field);) {
                if (field.empty())
                    continue;
                std::string_view number = FieldText(field);
                const int64_t value = TakeNumber(number);
                if (field[0] == 'X' || (!isCell && field[0] == 'C'))
                    right = Saturate<int32_t>(std::max<int64_t>(right, columnOffset + value));
                else if (field[0] == 'Y' || (!isCell && field[0] == 'R'))
                    bottom = Saturate<int32_t>(std::max<int64_t>(bottom, rowOffset + value));
            }
        }
    }
    return {columnOffset + 1, rowOffset + 1, right, bottom};
}

bool SylkReader::IsInGrid(int64_t column, int64_t row) const
{
    return column >= 1 && row >= 1 && column <= fView.GetCellColCount() && row <= fView.GetCellRowCount();
}

bool SylkReader::IsSurelyEmpty(int32_t column, int32_t row) const
{
    return fKnowsEmptyPlaces && !fHasLookedAhead
           && (std::pair(row, column) > std::pair(fLastByRows.fRow, fLastByRows.fColumn)
               || std::pair(column, row) > std::pair(fLastByColumns.fColumn, fLastByColumns.fRow));
}

void SylkReader::Place(int32_t column, int32_t row, std::unique_ptr<tbCellData> data)
{
    if (IsSurelyEmpty(column, row))
        fView.SetCellDataInEmptyPlace(column, row, std::move(data));
    else
        fView.SetCellData(column, row, std::move(data));
}

void SylkReader::NoteFilled(int32_t column, int32_t row)
{
    if (std::pair(row, column) > std::pair(fLastByRows.fRow, fLastByRows.fColumn))
        fLastByRows = {column, row};
    if (std::pair(column, row) > std::pair(fLastByColumns.fColumn, fLastByColumns.fRow))
        fLastByColumns = {column, row};
    if (fFilled.IsEmpty()) {
        fFilled = {column, row, column, row};
        return;
    }
    fFilled = {std::min(fFilled.GetLeft(), column), std::min(fFilled.GetTop(), row),
               std::max(fFilled.GetRight(), column), std::max(fFilled.GetBottom(), row)};
}

size_t SylkReader::ReadPlainContent(std::string_view record)
{
    // Most records of a sheet are a cell's value after its column and row: "C;X12;Y3;K-408". Their places are read
    // as ReadContent reads them, one field after the other; a field of any other shape, and all after it, are left to
    // it, which sees them as it would have seen them in the whole record.
    size_t at = 2;
    while (at < record.size()) {
        const size_t field = at;
        const char letter = record[at++];
        if (letter == 'K' || letter == 'E') {
            // The value or the formula is the record's last field when each of its semicolons is doubled.
            const std::string_view text = record.substr(at);
            const size_t semicolon = text.find(';');
            if (text.empty() || (semicolon != std::string_view::npos && !AreAllDoubled(text, semicolon)))
                return field;
            StoreLastField(letter == 'E', text, semicolon != std::string_view::npos);
            return std::string_view::npos;
        }
        if (letter != 'X' && letter != 'Y')
            return field;
        int64_t number = 0;
        const size_t digits = at;
        for (; at < record.size() && record[at] >= '0' && record[at] <= '9'; ++at)
            number = std::min<int64_t>(number * 10 + (record[at] - '0'), INT32_MAX);
        // A doubled semicolon belongs to the field.
        if (at == digits || at + 1 >= record.size() || record[at] != ';' || record[at + 1] == ';')
            return field;
        ++at;
        if (letter == 'X')
            fColumn = Saturate<int32_t>(int64_t{fColumnOffset} + number);
        else
            fRow = Saturate<int32_t>(int64_t{fRowOffset} + number);
    }
    return at;
}

void SylkReader::StoreLastField(bool isFormula, std::string_view text, bool hasSemicolons)
{
    if (!IsInGrid(fColumn, fRow)) {
        // The look ahead moves the lines on, and with them the record; the place is in the grid after it, if at all.
        if (const std::string kept(text); MakeRoomForData(fColumn, fRow))
            StoreLastField(isFormula, kept, hasSemicolons);
        return;
    }
    // A formula without a value reads its text only before it looks ahead.
    if (isFormula)
        StoreFormula(fColumn, fRow, text, {});
    else
        StoreValue(fColumn, fRow, text, hasSemicolons);
    NoteFilled(fColumn, fRow);
}

void SylkReader::ReadContent(FieldReader& fields)
{
    std::string_view text;
    std::string_view value;
    // Where the fields end with the next one, the value and the formula are kept apart.
    std::string valueRoom;
    std::string formulaRoom;
    bool isFormula = false;
    for (std::string_view field; fields.Next(field);) {
        if (field.empty())
            return;
        std::string_view rest = FieldText(field);
        switch (field[0]) {
        case 'X': fColumn = Saturate<int32_t>(int64_t{fColumnOffset} + TakeNumber(rest)); break;
        case 'Y': fRow = Saturate<int32_t>(int64_t{fRowOffset} + TakeNumber(rest)); break;
        case 'K':
            text = value = fields.Keep(rest, valueRoom);
            isFormula = false;
            break;
        case 'E':
            text = fields.Keep(rest, formulaRoom);
            isFormula = true;
            break;
        default: return;
        }
    }
    if (text.empty() || (!IsInGrid(fColumn, fRow) && !MakeRoomForData(fColumn, fRow)))
        return;
    if (isFormula)
        StoreFormula(fColumn, fRow, text, value);
    else
        StoreValue(fColumn, fRow, text);
    NoteFilled(fColumn, fRow);
}

void SylkReader::StoreFormula(int32_t column, int32_t row, std::string_view text, std::string_view value)
{
    // Other programs join texts with '&', which here is the logical and: such a formula would compute something else.
    if (!fNativeNames && !value.empty() && JoinsTexts(text)) {
        StoreValue(column, row, value);
        return;
    }
    std::string& formulaText = fFormulaText;
    Undouble(text, formulaText);
    if (formulaText.find(kEscape) != std::string::npos)
        RestoreLineBreaks(formulaText);
    // A formula that didn't read when this product wrote the file comes as it was typed, to fail as it did.
    const bool isTyped = fNativeNames && formulaText.starts_with(kOwnFormulaMark);
    const auto read = [&] {
        if (!isTyped)
            return fFormulas.ReadSylk(fView, formulaText, column, row, fColumnOffset, fRowOffset, fNativeNames);
        auto typed = std::make_unique<tbCellFormula>();
        typed->SetFormula(fView, VText(formulaText.c_str() + 1), column, row);
        return typed;
    };
    std::unique_ptr<tbCellFormula> formula = read();
    // A single reference beyond the sheet reads as a name that nothing defines, or not at all; the formula is read
    // again once the sheet holds what it names.
    if (!isTyped && !fHasLookedAhead && (formula->HasUnresolvedNames() || formula->GetLastError() != 0)) {
        FarPlace far;
        NoteReferences(text, column, row, far);
        if ((far.column > fView.GetCellColCount() || far.row > fView.GetCellRowCount())
            && MakeRoom(far.column, far.row))
            formula = read();
    }
    // A formula in a syntax or with functions that this reader doesn't know still shows what its producer computed.
    if (formula->GetLastError() != 0 && !value.empty()) {
        StoreValue(column, row, value);
        return;
    }
    Place(column, row, std::move(formula));
    // A range is read whatever the sheet's size, and the formula's records tell how far it reaches. Lines added at
    // the end move what lies beyond the old end, so the formula that reaches there is read again after the growth;
    // every formula before it lies in the sheet, and stays as it is.
    const tbCell farthest = fDependencies->GetFarthestSource();
    if (!fHasLookedAhead && (farthest.fColumn > fView.GetCellColCount() || farthest.fRow > fView.GetCellRowCount())
        && MakeRoom(farthest.fColumn, farthest.fRow))
        fView.SetCellData(column, row, read());
}

void SylkReader::StoreValue(int32_t column, int32_t row, std::string_view field, bool mayHoldSemicolons)
{
    // A number holds no semicolon, so only the other values need their doubled ones undone.
    double number = 0;
    const bool isNumber = ParseNumber(field, number);
    std::string_view text = field;
    // A text without a semicolon is its own undoubled form, and needs no copy.
    if (!isNumber && mayHoldSemicolons && field.find(';') != std::string_view::npos) {
        Undouble(field, fText);
        text = fText;
    }
    // Only a number is read by the cell's date and time format, so only a number needs the cell's style.
    const uint16_t format = isNumber ? DateTimeFormatAt(column, row) : 0;

    std::unique_ptr<VValue> value;
    if (isNumber && IsDateFormat(format)) {
        if (const std::optional<DateBlock> date = DecodeDate(Saturate<int32_t>(std::floor(number))))
            value = std::make_unique<VDate>(*date);
    } else if (isNumber && IsTimeFormat(format)) {
        value = std::make_unique<VHour>(Saturate<int32_t>(std::round(number * kSecondsPerDay)));
    }
    if (!value && isNumber) {
        Place(column, row, std::make_unique<tbCellValue>(number));
        return;
    }
    if (!value && (text == "TRUE" || text == "FALSE")) {
        Place(column, row, tbCellValue::Boolean(text == "TRUE"));
        return;
    }
    if (!value) {
        if (const std::optional<std::string_view> plain = PlainAsciiText(text, fBooleanWords)) {
            Place(column, row, tbCellValue::AsciiText(*plain));
            return;
        }
        if (text.data() != fText.data())
            fText.assign(text);
        auto string = std::make_unique<VText>(fText.c_str());
        VValue* best = string->ConvertToBestKind(false);
        if (best == string.get()) {
            DecodeText(*string, fText.find(kEscape) != std::string::npos);
            value = std::move(string);
        } else {
            value.reset(best);
        }
    }
    Place(column, row, std::make_unique<tbCellValue>(AdjustValueKind(std::move(value))));
}

uint16_t SylkReader::DateTimeFormatAt(int32_t column, int32_t row) const
{
    // Without a style of its own or of a range, a cell takes the default style, which needs no copy.
    const tbCellData* data = IsSurelyEmpty(column, row) ? nullptr : fView.GetCellData(column, row);
    if ((!data || !data->GetStyle()) && !fView.GetRangeStyleList().FindCellStyle(column, row))
        return fView.GetDefaultStyle().GetFormat().GetDateTimeFormat();
    tbStyle style;
    fView.GetCellStyle(style, data, column, row, true);
    return style.GetFormat().GetDateTimeFormat();
}

void SylkReader::ReadFormat(FieldReader& fields)
{
    tbStyle style;
    tbBorder border;
    bool hasTarget = false;
    bool formatChanged = false;
    bool borderChanged = false;
    int32_t rowHeight = -1;
    int32_t defaultWidth = 0;
    tbRange target;
    bool isCell = false;
    tbStyle defaultStyle = fView.GetDefaultStyle();
    bool defaultChanged = false;

    const auto wholeColumn = [&](int32_t column) {
        target = {column, 1, column, kOpenBound};
        hasTarget = true;
        isCell = false;
    };
    const auto wholeRow = [&](int32_t row) {
        target = {1, row, kOpenBound, row};
        hasTarget = true;
        isCell = false;
    };
    const auto cell = [&] {
        target = {fColumn, fRow, fColumn, fRow};
        hasTarget = isCell = true;
    };

    for (std::string_view field; fields.Next(field);) {
        if (field.empty())
            continue;
        std::string_view rest = FieldText(field);
        switch (field[0]) {
        case 'C':
            fColumn = Saturate<int32_t>(int64_t{fColumnOffset} + TakeNumber(rest));
            wholeColumn(fColumn);
            break;
        case 'R':
            fRow = Saturate<int32_t>(int64_t{fRowOffset} + TakeNumber(rest));
            wholeRow(fRow);
            break;
        case 'X':
            fColumn = Saturate<int32_t>(int64_t{fColumnOffset} + TakeNumber(rest));
            cell();
            break;
        case 'Y':
            fRow = Saturate<int32_t>(int64_t{fRowOffset} + TakeNumber(rest));
            cell();
            break;
        case 'D': {
            if (rest.empty())
                break;
            rest.remove_prefix(1);
            TakeNumber(rest);
            const char alignment = rest.empty() ? 'G' : rest[0];
            if (!rest.empty())
                rest.remove_prefix(1);
            defaultWidth = TakeNumber(rest);
            if (fApply) {
                defaultStyle.GetAlignment().SetHAlignment(alignment == 'R'   ? tbAlignment::kRight
                                                          : alignment == 'C' ? tbAlignment::kCenter
                                                                             : tbAlignment::kLeft);
                defaultChanged = true;
            }
            if (defaultWidth > 0)
                SetDefaultWidth(defaultWidth);
            break;
        }
        case 'E':
            if (fApply)
                fView.SetRefsVisible(true);
            break;
        case 'F': {
            if (rest.empty())
                break;
            const char kind = rest[0];
            rest.remove_prefix(1);
            const bool hasDigits = TakeNumber(rest) > 0;
            const char alignment = rest.empty() ? 0 : rest[0];
            tbFormat& format = style.GetFormat();
            format.SetNumericFormat(kind == '$'   ? (hasDigits ? tbFormat::kCurrency : tbFormat::kWholeCurrency)
                                    : kind == '%' ? tbFormat::kPercent
                                    : kind == 'C' ? tbFormat::kThousands
                                                  : tbFormat::kPlain);
            style.GetAlignment().SetHAlignment(alignment == 'L' || alignment == 'G' ? tbAlignment::kLeft
                                               : alignment == 'C'                   ? tbAlignment::kCenter
                                               : alignment == 'R'                   ? tbAlignment::kRight
                                                                                    : tbAlignment::kStandard);
            formatChanged = true;
            break;
        }
        case 'G':
            if (fApply) {
                fView.SetHGridVisible(false);
                fView.SetVGridVisible(false);
            }
            break;
        case 'H':
            if (fApply) {
                fView.ShowColHeaders(false, false);
                fView.ShowRowHeaders(false, false);
            }
            break;
        case 'L':
            if (fApply) {
                const RGBLong color = ColorOfCode(TakeNumber(rest));
                fView.SetHGridColor(color, RedrawMode::kNone);
                fView.SetVGridColor(color, RedrawMode::kNone);
            }
            break;
        case 'M': rowHeight = TakeNumber(rest) / kTwipsPerPixel; break;
        case 'N': {
            const int32_t index = TakeNumber(rest);
            if (!rest.empty())
                rest.remove_prefix(1);
            const int32_t size = TakeNumber(rest);
            if (fApply && index >= 1 && index <= std::ssize(fFonts)) {
                defaultStyle.GetFont().SetFontID(fView.AddFontName(VText(fFonts[index - 1].fName.c_str())));
                if (size > 0)
                    defaultStyle.GetFont().SetSize(Saturate<uint8_t>(size));
                defaultChanged = true;
                fView.SetDefaultStyle(defaultStyle);
                if (defaultWidth > 0)
                    SetDefaultWidth(defaultWidth);
            }
            break;
        }
        case 'P': formatChanged |= ReadPattern(TakeNumber(rest), style.GetFormat()); break;
        case 'S':
            if (ReadStyleLetters(rest, style, border))
                borderChanged = true;
            formatChanged = true;
            break;
        case 'W': SetColumnWidths(rest); break;
        case 'Z':
            if (fApply) {
                defaultStyle.GetFont().GetZeroColor() = tbColor(ColorOfCode(TakeNumber(rest)));
                defaultChanged = true;
            }
            break;
        default: break;
        }
    }

    // The left and the top are what the record names; a whole line's other end is open.
    if (const TBLanguageErrorKind refusal = RefusalOfPlace(target.GetLeft(), target.GetTop());
        hasTarget && fApply && refusal != TBLanguageErrorKind::kNone)
        fView.ThrowError(refusal);
    if (defaultChanged)
        fView.SetDefaultStyle(defaultStyle);
    if (hasTarget && fApply && isCell)
        MakeRoom(target.GetLeft(), target.GetTop());
    if (hasTarget && fApply) {
        tbRange inGrid = target;
        inGrid.Intersect(fView.GetSheetRange());
        if (!inGrid.IsEmpty()) {
            if (formatChanged)
                fView.AddRangeStyle(target, style);
            if (borderChanged)
                fView.AddRangeBorder(inGrid.ToVCellRange(), border);
        }
    }
    if (rowHeight >= 0 && !formatChanged && !borderChanged && fRow >= 1 && fRow <= fView.GetCellRowCount())
        fView.SetRowHeight(rowHeight, fRow, RedrawMode::kNone);
}

bool SylkReader::ReadPattern(int32_t number, tbFormat& format) const
{
    switch (PatternsOf(fProducer)) {
    case Patterns::kForeignTable: SetForeignPattern(number, format); return true;
    case Patterns::kOwnTable: SetOwnPattern(number, format); return true;
    case Patterns::kUnknown: return false;
    }
    return false;
}

/// True when an edge was asked for.
bool SylkReader::ReadStyleLetters(std::string_view letters, tbStyle& style, tbBorder& border) const
{
    const tbEdge& edge = fView.GetLastEdge();
    tbFace face;
    bool shaded = false;
    bool hasEdge = false;
    int32_t fontEntry = 0;
    while (!letters.empty()) {
        const char letter = letters[0];
        letters.remove_prefix(1);
        switch (letter) {
        case 'B':
            border.SetBottom(edge);
            hasEdge = true;
            break;
        case 'L':
            border.SetLeft(edge);
            hasEdge = true;
            break;
        case 'R':
            border.SetRight(edge);
            hasEdge = true;
            break;
        case 'T':
            border.SetTop(edge);
            hasEdge = true;
            break;
        case 'S': shaded = true; break;
        case 'M': fontEntry = TakeNumber(letters); break;
        default:
            if (IsFaceLetter(letter))
                SetFaceLetter(letter, face);
            break;
        }
    }
    tbFont& font = style.GetFont();
    if (fontEntry >= 1 && fontEntry <= std::ssize(fFonts)) {
        const FontEntry& entry = fFonts[fontEntry - 1];
        if (!entry.fName.empty())
            font.SetFontID(fView.AddFontName(VText(entry.fName.c_str())));
        font.SetSize(entry.fSize);
        tbFace combined = entry.fFace;
        for (int attribute = 0; attribute < tbFace::kAttributeCount; ++attribute) {
            const auto which = static_cast<tbFace::Attribute>(attribute);
            if (face.Get(which) == kFlagOn)
                combined.Set(which, kFlagOn);
        }
        font.SetFace(combined);
        if (entry.fColor != kNoColor)
            font.SetNormalColor(tbColor(entry.fColor));
        if (shaded)
            style.SetBackColor(tbColor(ColorOfIndex(kShadingIndex)));
    } else {
        tbFace onlyLetters;
        for (int attribute = 0; attribute < tbFace::kAttributeCount; ++attribute) {
            const auto which = static_cast<tbFace::Attribute>(attribute);
            onlyLetters.Set(which, face.Get(which) == kFlagOn ? kFlagOn : kFlagUnset);
        }
        font.SetFace(onlyLetters);
    }
    return hasEdge;
}

void SylkReader::SetDefaultWidth(int32_t characters)
{
    VComputingPainter painter;
    fView.GetDefaultStyle().GetFont().DoSetFont(&fView, &painter, false);
    const double width = characters * painter.GetTextWidth(VText("M"));
    fView.SetColWidth(Saturate<int32_t>(width), kDefaultLine, RedrawMode::kNone);
}

void SylkReader::SetColumnWidths(std::string_view field)
{
    const int32_t first = TakeNumber(field);
    if (!field.empty())
        field.remove_prefix(1);
    const int32_t last = TakeNumber(field);
    if (!field.empty())
        field.remove_prefix(1);
    const int32_t characters = TakeNumber(field);

    VComputingPainter painter;
    painter.SetFont(VText("Arial"));
    painter.SetFontSize(kWidthFontSize);
    const int32_t width = Saturate<int32_t>(characters * painter.GetTextWidth(VText("0")) + kWidthMargin);
    // The columns take the width as one run, however many they are.
    fView.SetColsWidth(width, first, std::min(last, fView.GetCellColCount()), false, RedrawMode::kNone);
}

void SylkReader::ReadFont(FieldReader& fields)
{
    bool added = false;
    const auto entry = [&]() -> FontEntry& {
        if (!added)
            fFonts.emplace_back();
        added = true;
        return fFonts.back();
    };
    for (std::string_view field; fields.Next(field);) {
        if (field.empty())
            continue;
        std::string_view rest = FieldText(field);
        switch (field[0]) {
        case 'E':
        case 'F': entry().fName = UndoubleAndRestore(rest); break;
        case 'L': entry().fColor = ColorOfIndex(TakeNumber(rest)); break;
        case 'M': entry().fSize = Saturate<uint8_t>(TakeNumber(rest) / kTwipsPerPixel); break;
        case 'S': {
            tbFace& face = entry().fFace;
            for (const char letter : rest) {
                if (letter == 'B')
                    face.SetBold(kFlagOn);
                else
                    SetFaceLetter(letter, face);
            }
            break;
        }
        default: break;
        }
    }
}

void SylkReader::ReadOptions(FieldReader& fields)
{
    ISheetArea* area = fView.GetPlugIn();
    for (std::string_view field; fields.Next(field);) {
        if (field.empty())
            continue;
        switch (field[0]) {
        case 'C':
            // The sheet is to scroll only up and down.
            fView.ShowHScrollBars(false, true);
            if (area)
                area->ShowStatusBar(false);
            fView.ShowVScrollBars(true, true);
            break;
        case 'F':
            if (area)
                area->HideMenuBar();
            break;
        case 'M': fView.SetComputeNow(false); break;
        default: break;
        }
    }
}

void SylkReader::ReadName(FieldReader& fields)
{
    std::string name;
    int32_t row = 0;
    int32_t column = 0;
    for (std::string_view field; fields.Next(field);) {
        if (field.empty())
            continue;
        std::string_view rest = FieldText(field);
        if (field[0] == 'N') {
            name = UndoubleAndRestore(rest);
        } else if (field[0] == 'E' && rest.starts_with('R')) {
            rest.remove_prefix(1);
            row = TakeNumber(rest);
            if (rest.starts_with('C')) {
                rest.remove_prefix(1);
                column = TakeNumber(rest);
            }
        }
    }
    const auto namedColumn = Saturate<int32_t>(int64_t{fColumnOffset} + column);
    const auto namedRow = Saturate<int32_t>(int64_t{fRowOffset} + row);
    if (!name.empty() && column > 0 && row > 0 && MakeRoomForData(namedColumn, namedRow)) {
        // The undo keeps the list of names as it was before the first one: a copy for each name took memory by the
        // square of their count.
        if (!fNamesKept) {
            fView.RecordUndo<tbUndoCellName>();
            fNamesKept = true;
        }
        const StIgnoreUndo kept(fView);
        fView.SetCellName(namedColumn, namedRow, VText(name.c_str()));
        // A word of a formula may read as the name from now on.
        fFormulas.Clear();
    }
}
