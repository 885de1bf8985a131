#include "persistence/text/TextReader.h"

#include "core/intl/VIntlMgr.h"
#include "core/streams/VStream.h"
#include "core/strings/PackedText.h"
#include "core/strings/VString.h"
#include "core/values/PlainTexts.h"
#include "model/HostLanguage.h"
#include "model/LanguageError.h"
#include "model/SheetTypes.h"
#include "model/cells/tbCellValue.h"
#include "model/tbTabulon.h"
#include "persistence/DocumentKinds.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

TextReader::TextReader(tbTabulon& view, VStream& stream, OSType kind)
    : fView(view)
    , fStream(stream)
    , fKind(kind)
{
}

namespace {

/// A field between quotes may hold TABs and line ends, a doubled quote standing for one; what follows its closing
/// quote up to the TAB is kept as it is. A row whose quotes stay open reaches at most this far down.
constexpr int32_t kMostLinesOfARow = 1000;

/// The character set of text from a file without a type of its own, from all its bytes. Valid UTF-8 that holds
/// more than ASCII is UTF-8. Other bytes beyond ASCII are Windows or Mac text: those beside an ASCII letter that only
/// one of the two sets makes a letter vote for it, and Mac text, the set of typed text, wins a tie.
class ForeignCharSet {
public:
    void Add(std::string_view bytes)
    {
        for (const char each : bytes) {
            const auto byte = static_cast<uint8_t>(each);
            AddUtf8(byte);
            // Windows has no character at these; in Mac text they are letters.
            fNotWindows |= byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
            if (fBefore >= 0x80 && (IsAsciiLetter(fBeforeThat) || IsAsciiLetter(byte)))
                Vote(fBefore);
            fBeforeThat = fBefore;
            fBefore = byte;
        }
    }

    CharSet Result()
    {
        if (fBefore >= 0x80 && IsAsciiLetter(fBeforeThat))
            Vote(fBefore);
        fBefore = 0;
        if (fUtf8Valid && fFollowing == 0 && fBeyondAscii)
            return CharSet::kUTF8;
        return !fNotWindows && fWindowsVotes > fMacVotes ? CharSet::kAnsi : CharSet::kMac;
    }

private:
    static bool IsAsciiLetter(uint8_t byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }

    void AddUtf8(uint8_t byte)
    {
        if (!fUtf8Valid)
            return;
        if (fFollowing > 0) {
            fUtf8Valid = byte >= fLow && byte <= fHigh;
            fLow = 0x80;
            fHigh = 0xBF;
            --fFollowing;
            return;
        }
        if (byte < 0x80)
            return;
        fBeyondAscii = true;
        // The first byte tells how many follow, and the second's range excludes overlong forms, surrogates and code
        // points past U+10FFFF.
        fLow = 0x80;
        fHigh = 0xBF;
        if (byte >= 0xC2 && byte <= 0xDF) {
            fFollowing = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            fFollowing = 2;
            fLow = byte == 0xE0 ? 0xA0 : 0x80;
            fHigh = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            fFollowing = 3;
            fLow = byte == 0xF0 ? 0x90 : 0x80;
            fHigh = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            fUtf8Valid = false;
        }
    }

    void Vote(uint8_t byte)
    {
        // Mac letters where Windows has marks: the accented small letters, and ß, Æ, Ø, æ and ø. 0x91 to 0x97 are
        // letters in one and quotes and dashes in the other, both of which stand beside letters, so they don't vote.
        if ((byte >= 0x80 && byte <= 0x90) || (byte >= 0x98 && byte <= 0x9F) || byte == 0xA7 || byte == 0xAE
            || byte == 0xAF || byte == 0xBE || byte == 0xBF)
            ++fMacVotes;
        // Windows letters, from À to ÿ but × and ÷, where Mac text has mostly marks.
        else if (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7)
            ++fWindowsVotes;
    }

    bool fUtf8Valid = true;
    bool fBeyondAscii = false;
    int fFollowing = 0;
    uint8_t fLow = 0x80;
    uint8_t fHigh = 0xBF;
    uint8_t fBefore = 0;
    uint8_t fBeforeThat = 0;
    bool fNotWindows = false;
    int64_t fMacVotes = 0;
    int64_t fWindowsVotes = 0;
};

/// Reads the stream from its position to its end and comes back, leaving it past a UTF-8 byte order mark.
CharSet ChooseForeignCharSet(VStream& stream)
{
    constexpr int32_t kBlock = 1 << 16;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const int32_t start = stream.GetPos();
    std::string block(kBlock, '\0');
    ForeignCharSet guess;
    bool first = true;
    bool marked = false;
    for (int32_t count = kBlock; count == kBlock && stream.GetLastError() == kNoError;) {
        count = std::min(kBlock, stream.GetBytesLeft());
        if (count <= 0)
            break;
        stream.GetBytes(block.data(), &count);
        const std::string_view bytes(block.data(), static_cast<size_t>(std::max(count, 0)));
        if (std::exchange(first, false))
            marked = bytes.starts_with(kByteOrderMark);
        guess.Add(bytes);
    }
    stream.SetPos(static_cast<uint32_t>(start));
    const CharSet set = guess.Result();
    if (marked && set == CharSet::kUTF8)
        stream.SetPos(static_cast<uint32_t>(start) + kByteOrderMark.size());
    return set;
}

} // namespace

namespace {

/// More than a file stream buffers, so that a file is read straight into the reader's buffer.
constexpr int32_t kReadBlock = 1 << 17;

/// How many of the bytes, from the first on, are none of the two.
size_t CountOthers(std::string_view bytes, char first, char second)
{
    size_t count = 0;
    while (count < bytes.size() && bytes[count] != first && bytes[count] != second)
        ++count;
    return count;
}

} // namespace

void TextReader::Read()
{
    fCharSet = fKind == kWindowsTextKind   ? CharSet::kAnsi
               : fKind == kForeignTextKind ? ChooseForeignCharSet(fStream)
                                           : CharSet::kMac;
    // A text that holds no CR at all, as most programs of today write, ends its lines at LF.
    fLineEnd = fStream.FindByte('\r') == 0 ? '\n' : '\r';
    StartRow();
    for (std::string_view rest = Rest(); !rest.empty(); rest = Rest()) {
        const char first = rest.front();
        if (first == '\t') {
            // A run of TABs is a run of empty fields.
            const size_t run = std::min(rest.find_first_not_of('\t'), rest.size());
            fColumn += static_cast<int64_t>(run);
            Advance(run);
        } else if (first == fLineEnd) {
            // So is a run of line ends one of empty rows; an LF after the last of them is dropped as the next row
            // starts.
            const size_t run = std::min(rest.find_first_not_of(fLineEnd), rest.size());
            fRow += static_cast<int64_t>(run);
            Advance(run);
            StartRow();
        } else if (first == '"' && fQuotes) {
            if (!ReadQuoted())
                ReadRowWithoutQuotes();
        } else {
            ReadPlain();
        }
    }
    // The sheet keeps the size it had, or the one that holds the text, whichever is larger.
    if (fGrown) {
        fView.SetCellColCount(std::max(fColumns, fUsedColumns), true);
        fView.SetCellRowCount(std::max(fRows, fUsedRows), true);
    }
}

std::string_view TextReader::Rest()
{
    if (fNext < fSize)
        return {fBuffer.data() + fNext, fSize - fNext};
    // The buffer is used up, so it is read into from its start.
    fSize = fNext = 0;
    const int32_t wanted = std::min(kReadBlock, fStream.GetBytesLeft());
    if (fStream.GetLastError() != kNoError || wanted <= 0)
        return {};
    if (fBuffer.size() < static_cast<size_t>(wanted))
        fBuffer.resize(static_cast<size_t>(wanted));
    int32_t count = wanted;
    // A text that stops short of its end for any other reason would be read short.
    if (const VError error = fStream.GetBytes(fBuffer.data(), &count); error == kErrMemoryFull)
        throw std::bad_alloc();
    else if (error != kNoError && error != kErrEndOfData)
        fView.ThrowError(TBLanguageErrorKind::kFileFailure);
    fSize = static_cast<size_t>(std::max(count, 0));
    return {fBuffer.data(), fSize};
}

int32_t TextReader::GetPosition()
{
    return fStream.GetPos() - static_cast<int32_t>(fSize - fNext);
}

void TextReader::SetPosition(int32_t position)
{
    fSize = fNext = 0;
    if (position < 0 || fStream.SetPos(static_cast<uint32_t>(position)) != kNoError)
        fView.ThrowError(TBLanguageErrorKind::kFileFailure);
}

void TextReader::StartRow()
{
    if (fLineEnd == '\r') {
        if (const std::string_view rest = Rest(); !rest.empty() && rest.front() == '\n')
            Advance(1);
    }
    fColumn = 1;
    fQuotes = true;
    fRowStart = GetPosition();
    fLinesOfRow = 1;
    fFirstStored = fLastStored = 0;
}

void TextReader::ReadPlain()
{
    fField.clear();
    for (std::string_view rest = Rest(); !rest.empty(); rest = Rest()) {
        const size_t length = CountOthers(rest, '\t', fLineEnd);
        fField.append(rest.substr(0, length));
        Advance(length);
        if (length < rest.size())
            break;
    }
    Store(fField);
}

bool TextReader::ReadQuoted()
{
    Advance(1);
    fField.clear();
    for (std::string_view rest = Rest(); !rest.empty(); rest = Rest()) {
        const size_t length = CountOthers(rest, '"', fLineEnd);
        fField.append(rest.substr(0, length));
        Advance(length);
        if (length == rest.size())
            continue;
        if (rest[length] == fLineEnd) {
            // The lines that a field between quotes runs over make one row, their line ends a CR.
            if (fLinesOfRow >= kMostLinesOfARow)
                return false;
            Advance(1);
            ++fLinesOfRow;
            fField += '\r';
            if (const std::string_view next = Rest(); fLineEnd == '\r' && !next.empty() && next.front() == '\n')
                Advance(1);
            continue;
        }
        Advance(1);
        if (const std::string_view next = Rest(); !next.empty() && next.front() == '"') {
            fField += '"';
            Advance(1);
            continue;
        }
        // What follows the closing quote is kept as it is.
        for (std::string_view after = Rest(); !after.empty(); after = Rest()) {
            const size_t kept = CountOthers(after, '\t', fLineEnd);
            fField.append(after.substr(0, kept));
            Advance(kept);
            if (kept < after.size())
                break;
        }
        Store(fField);
        return true;
    }
    return false;
}

void TextReader::ReadRowWithoutQuotes()
{
    for (int32_t column = fFirstStored; column > 0 && column <= fLastStored; ++column)
        fView.SetCellData(column, static_cast<int32_t>(fRow), nullptr);
    SetPosition(fRowStart);
    fColumn = 1;
    fFirstStored = fLastStored = 0;
    fQuotes = false;
}

void TextReader::Store(std::string_view bytes)
{
    if (bytes.empty())
        return;
    // A field that no sheet can hold would be lost.
    if (fColumn > kMostSheetLines)
        fView.ThrowError(TBLanguageErrorKind::kBadColumn);
    if (fRow > kMostSheetLines)
        fView.ThrowError(TBLanguageErrorKind::kBadRow);
    const auto column = static_cast<int32_t>(fColumn);
    const auto row = static_cast<int32_t>(fRow);
    // A text of ASCII that is sure to stay a text is kept as its bytes, without the UTF-16 text that the conversion
    // reads: a field of 30 MB held 60 MB more.
    if (TextChars::IsAscii(bytes) && bytes.find('\0') == std::string_view::npos
        && VIntlMgr::GetDefault().KeepsAscii(fCharSet)
        && IsSurelyPlainText(bytes, fBooleanWords ? *fBooleanWords : fBooleanWords.emplace())) {
        MakeRoom(column, row);
        fView.SetCellData(column, row, tbCellValue::AsciiText(bytes));
    } else {
        StoreConverted(column, row, bytes);
    }
    if (fFirstStored == 0)
        fFirstStored = column;
    fLastStored = column;
}

void TextReader::StoreConverted(int32_t column, int32_t row, std::string_view bytes)
{
    auto text = std::make_unique<VText>();
    text->FromBytes(bytes.data(), static_cast<int32_t>(bytes.size()), fCharSet);
    VValue* const best = text->ConvertToBestKind(false);
    std::unique_ptr<VValue> value(best == text.get() ? text.release() : best);
    MakeRoom(column, row);
    fView.SetCellData(column, row, std::make_unique<tbCellValue>(AdjustValueKind(std::move(value))));
}

void TextReader::MakeRoom(int32_t column, int32_t row)
{
    fUsedColumns = std::max(fUsedColumns, column);
    fUsedRows = std::max(fUsedRows, row);
    if (column <= fView.GetCellColCount() && row <= fView.GetCellRowCount())
        return;
    // The sheet grows to hold every field, in steps that double it, and takes its exact size at the end.
    if (!fGrown) {
        fColumns = fView.GetCellColCount();
        fRows = fView.GetCellRowCount();
        fGrown = true;
    }
    const auto stepTo = [](int32_t count, int32_t needed) {
        return needed <= count ? count
                               : static_cast<int32_t>(std::clamp<int64_t>(int64_t{count} * 2, needed, kMostSheetLines));
    };
    fView.SetCellColCount(stepTo(fView.GetCellColCount(), column), true);
    fView.SetCellRowCount(stepTo(fView.GetCellRowCount(), row), true);
}
