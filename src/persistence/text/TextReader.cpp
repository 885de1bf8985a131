#include "persistence/text/TextReader.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "model/HostLanguage.h"
#include "model/cells/tbCellValue.h"
#include "model/tbTabulon.h"
#include "persistence/DocumentKinds.h"
#include "persistence/text/TextLines.h"

#include "model/SheetTypes.h"

#include <algorithm>
#include <memory>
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

struct Field {
    std::string_view bytes; ///< Points into the line, or into `unquoted`.
    size_t next = 0;        ///< Where the next field starts, past the line's end after the last one.
    bool isOpen = false;    ///< The line ends between its quotes.
};

Field ReadField(std::string_view line, size_t start, bool quotes, std::string& unquoted)
{
    size_t end = line.find('\t', start);
    if (end == std::string_view::npos)
        end = line.size();
    if (!quotes || start >= line.size() || line[start] != '"')
        return {line.substr(start, end - start), end + 1};
    unquoted.clear();
    for (size_t at = start + 1;;) {
        const size_t quote = line.find('"', at);
        if (quote == std::string_view::npos)
            return {{}, line.size() + 1, true};
        unquoted.append(line.substr(at, quote - at));
        if (quote + 1 < line.size() && line[quote + 1] == '"') {
            unquoted += '"';
            at = quote + 2;
            continue;
        }
        end = line.find('\t', quote + 1);
        if (end == std::string_view::npos)
            end = line.size();
        unquoted.append(line.substr(quote + 1, end - quote - 1));
        return {unquoted, end + 1};
    }
}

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

bool EndsInQuotes(std::string_view line)
{
    std::string unquoted;
    for (size_t start = 0; start <= line.size();) {
        const Field field = ReadField(line, start, true, unquoted);
        if (field.isOpen)
            return true;
        start = field.next;
    }
    return false;
}

} // namespace

void TextReader::Read()
{
    const CharSet set = fKind == kWindowsTextKind   ? CharSet::kAnsi
                        : fKind == kForeignTextKind ? ChooseForeignCharSet(fStream)
                                                    : CharSet::kMac;
    TextLines lines(fStream);
    std::string line, more, unquoted;
    std::string_view read;
    for (int32_t row = 1; row <= kMostSheetLines && lines.Next(read); ++row) {
        // A file of nothing but line ends may have hundreds of millions of them.
        if (read.empty())
            continue;
        line.assign(read);
        // The lines that a field between quotes runs over make one row; quotes that never close are plain characters.
        bool quotes = true;
        if (line.find('"') != std::string::npos && EndsInQuotes(line)) {
            const int32_t back = lines.GetPosition();
            std::string joined = line;
            int32_t count = 1;
            while (EndsInQuotes(joined) && count < kMostLinesOfARow && lines.Next(more)) {
                joined += '\r';
                joined += more;
                ++count;
            }
            if (!EndsInQuotes(joined))
                line = std::move(joined);
            else if (quotes = false; !lines.SetPosition(back))
                line = std::move(joined);
        }
        int32_t column = 1;
        for (size_t start = 0; start <= line.size() && column <= kMostSheetLines; ++column) {
            const Field field = ReadField(line, start, quotes, unquoted);
            if (!field.bytes.empty()) {
                auto text = std::make_unique<VText>();
                text->FromBytes(field.bytes.data(), static_cast<int32_t>(field.bytes.size()), set);
                VValue* const best = text->ConvertToBestKind(false);
                std::unique_ptr<VValue> value(best == text.get() ? text.release() : best);
                MakeRoom(column, row);
                fView.SetCellData(column, row, std::make_unique<tbCellValue>(AdjustValueKind(std::move(value))));
            }
            start = field.next;
        }
    }
    // The sheet keeps the size it had, or the one that holds the text, whichever is larger.
    if (fGrown) {
        fView.SetCellColCount(std::max(fColumns, fUsedColumns), true);
        fView.SetCellRowCount(std::max(fRows, fUsedRows), true);
    }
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
