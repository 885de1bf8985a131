/*
 * Reads a PDF from its end backwards: the offset after startxref, the table of objects there, the
 * trailer, the root and its page list. Read also checks that each object in use begins where the
 * table says, and only a file that passes can take AppendCopies. That leaves the existing bytes
 * alone and appends an update: copied page dictionaries, a new page list, a second table and a
 * trailer that points back to the first. Reading goes through the descriptor and writing through
 * the stream, so the stream must be flushed before Read.
 */
#include "platform/printing/PdfEnd.h"

#include <cerrno>
#include <charconv>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

/// The whole number that follows `key` and spaces in `text`.
std::optional<int64_t> NumberAfter(std::string_view text, std::string_view key)
{
    // An empty key is found at the start, so the text itself must then begin with the number:
    // "0000000015 00000 n" gives 15.
    const size_t at = text.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(at + key.size());
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    return number;
}

/// The numbers of the objects that "[ 2 0 R 7 0 R ]" names, at the start of `text`.
std::optional<std::vector<int32_t>> References(std::string_view text)
{
    std::vector<int32_t> numbers;
    int32_t values[2]{};
    int count = 0;
    // Without a bracket, npos + 1 wraps to 0, so the loop doesn't run and the text is refused.
    for (size_t at = text.find('[') + 1; at > 0 && at < text.size();) {
        const char character = text[at];
        if (character == ']')
            return numbers;
        // For "[ 2 0 R 7 0 R ]", 2 and 0 fill the values and R keeps the 2. A third number before
        // an R is refused, as is an R after fewer than two.
        if (character == 'R' && count == 2) {
            numbers.push_back(values[0]);
            count = 0;
            ++at;
        } else if (character >= '0' && character <= '9' && count < 2) {
            const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), values[count]);
            if (error != std::errc())
                return std::nullopt;
            ++count;
            at = size_t(end - text.data());
        } else if (character == ' ' || character == '\n' || character == '\r') {
            ++at;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string Entry(int64_t offset)
{
    // Twenty characters and the closing null. The width is part of the format: offset 15 becomes
    // "0000000015 00000 n", a space and a newline, and ReadPages steps through its table by 20 as
    // well.
    char entry[21];
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
    return entry;
}

std::string Reference(int32_t number)
{
    return std::to_string(number) + " 0 R";
}

} // namespace

std::string PdfEnd::ReadUpTo(int64_t offset, std::string_view until, size_t firstChunk) const
{
    std::string bytes;
    for (size_t chunk = firstChunk; offset >= 0 && offset < fEnd; chunk *= 2) {
        const size_t kept = bytes.size();
        // Once the file's end is reached the piece is empty, the read gives 0 and the search ends
        // with nothing.
        bytes.resize(std::min<int64_t>(kept + chunk, fEnd - offset));
        const ssize_t read = pread(fileno(fFile), bytes.data() + kept, bytes.size() - kept, offset + int64_t(kept));
        if (read < 0 && errno == ENOMEM)
            throw std::bad_alloc();
        fUnreadable |= read < 0;
        if (read <= 0)
            break;
        bytes.resize(kept + size_t(read));
        // The search starts a little before the new bytes, as the text may straddle two pieces:
        // with 4096 bytes kept, "endobj" is sought from 4090.
        const size_t found = bytes.find(until, kept >= until.size() ? kept - until.size() : 0);
        if (found != std::string::npos) {
            bytes.resize(found + until.size());
            return bytes;
        }
    }
    return {};
}

std::string PdfEnd::ReadObject(int32_t number) const
{
    // Object 0 heads the free list and is no real object. A free entry's offset of -1 passes here,
    // but ReadUpTo gives nothing for it.
    if (number <= 0 || size_t(number) >= fOffsets.size())
        return {};
    std::string object = ReadUpTo(fOffsets[size_t(number)], "endobj");
    const std::string start = std::to_string(number) + " 0 obj";
    // The first opening and the last closing mark, so that nested dictionaries stay inside.
    const size_t open = object.find("<<"), close = object.rfind(">>");
    if (!object.starts_with(start) || open == std::string::npos || close == std::string::npos || close < open)
        return {};
    return object.substr(open, close + 2 - open);
}

bool PdfEnd::ReadEnd()
{
    struct stat status {};
    if (fstat(fileno(fFile), &status) != 0) {
        fUnreadable = true;
        return false;
    }
    fEnd = status.st_size;
    constexpr int64_t kTail = 64;
    const std::string tail = ReadUpTo(std::max<int64_t>(0, fEnd - kTail), "%%EOF");
    const auto crossReferences = NumberAfter(tail, "startxref");
    if (!crossReferences)
        return false;
    fCrossReferences = *crossReferences;
    // The table of objects, or a stream of them, which this doesn't read.
    const std::string start = ReadUpTo(fCrossReferences, "\n");
    // Such a file counts as whole with its objects unchecked, but fLaidOut stays false, so
    // AppendCopies refuses it.
    if (start.ends_with(" 0 obj\n") && NumberAfter(start, ""))
        return true;
    if (start != "xref\n" || !ReadPages())
        return false;
    // Each object where the table has it.
    std::string head;
    for (size_t number = 1; number < fOffsets.size(); ++number) {
        if (fOffsets[number] < 0)
            continue;
        constexpr size_t kHead = 24;
        head = ReadUpTo(fOffsets[number], " obj", kHead);
        // Entry 12 must lead to "12 0 obj"; an offset that is off by a byte fails here.
        if (NumberAfter(head, "") != int64_t(number) || !head.ends_with(" 0 obj"))
            return false;
    }
    fLaidOut = true;
    return true;
}

bool PdfEnd::ReadPages()
{
    // One section from object 0, as the library writes it.
    const std::string table = ReadUpTo(fCrossReferences, ">>");
    const auto count = NumberAfter(table, "xref\n0");
    // The search skips the newline that ends "xref". In "xref\n0 12\n" it finds the one at 9, so
    // the entries begin at 10.
    const size_t entries = table.find('\n', 5) + 1;
    if (!table.starts_with("xref\n0 ") || !count || *count <= 0 || *count > INT32_MAX / 2
        || table.size() < entries + size_t(*count) * 20)
        return false;
    fOffsets.reserve(size_t(*count));
    for (int64_t number = 0; number < *count; ++number) {
        const std::string_view entry = std::string_view(table).substr(entries + size_t(number) * 20, 20);
        const auto offset = NumberAfter(entry, "");
        // Character 17 tells an object in use from a free one, which is kept as -1 so that the
        // index stays the object's number.
        fOffsets.push_back(offset && entry[17] == 'n' ? *offset : -1);
    }
    const std::string_view trailer = std::string_view(table).substr(entries + size_t(*count) * 20);
    // For a table that starts at object 0, /Size equals the number of entries. It is also the
    // first unused number, where AppendCopies begins.
    const auto size = NumberAfter(trailer, "/Size"), root = NumberAfter(trailer, "/Root");
    if (!trailer.starts_with("trailer") || size != *count || !root)
        return false;
    fSize = int32_t(*size);
    fRoot = int32_t(*root);
    if (const auto info = NumberAfter(trailer, "/Info"))
        fInfo = int32_t(*info);

    const auto pageList = NumberAfter(ReadObject(fRoot), "/Pages");
    if (!pageList)
        return false;
    fPageList = int32_t(*pageList);
    fPageListDictionary = ReadObject(fPageList);
    const size_t kids = fPageListDictionary.find("/Kids");
    auto pages = References(std::string_view(fPageListDictionary).substr(kids == std::string::npos ? 0 : kids));
    if (kids == std::string::npos || !pages || pages->empty() || !NumberAfter(fPageListDictionary, "/Count"))
        return false;
    fPages = std::move(*pages);
    return true;
}

bool PdfEnd::Write(std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), fFile) == bytes.size();
}

bool PdfEnd::AppendCopies(uint32_t copies)
{
    if (!fLaidOut)
        return false;
    std::vector<std::string> pages;
    pages.reserve(fPages.size());
    for (const int32_t page : fPages) {
        // All pages are read before anything is written, so an unexpected one leaves the file as
        // it was.
        std::string dictionary = ReadObject(page);
        if (!dictionary.starts_with("<< /Type /Page") || NumberAfter(dictionary, "/Parent") != fPageList)
            return false;
        // The library notes the page's number beside its type.
        if (const size_t note = dictionary.find('%'); note != std::string::npos && note < dictionary.find('\n'))
            dictionary.erase(note, dictionary.find('\n') - note);
        pages.push_back(std::move(dictionary));
    }

    if (std::fseek(fFile, 0, SEEK_END) != 0)
        return false;
    // Two pages in three copies add 4 objects. If fSize is 20 they become 20 to 23, and the new
    // /Size is 24.
    const size_t added = fPages.size() * (copies - 1);
    if (added > size_t(INT32_MAX - fSize))
        return false;
    std::vector<int64_t> offsets;
    offsets.reserve(added);
    std::string kids = "[";
    kids.reserve(kids.size() + (fPages.size() + added) * 12 + 2);
    for (const int32_t page : fPages)
        kids += " " + Reference(page);
    int32_t number = fSize;
    // Copy by copy, so the sets come out in order: pages 2 and 7 are followed by 20 and 21, then
    // 22 and 23.
    for (uint32_t copy = 1; copy < copies; ++copy) {
        for (const std::string& dictionary : pages) {
            // Taken before the write, as the table needs the place where the object begins.
            offsets.push_back(ftello(fFile));
            if (!Write(std::to_string(number) + " 0 obj\n" + dictionary + "\nendobj\n"))
                return false;
            kids += " " + Reference(number++);
        }
    }
    kids += " ]";

    // The page list again, with all the pages.
    std::string list = fPageListDictionary;
    const size_t open = list.find('[', list.find("/Kids"));
    list.replace(open, list.find(']', open) + 1 - open, kids);
    const size_t count = list.find("/Count") + 6;
    const size_t digits = list.find_first_of("0123456789", count);
    // Replaces the spaces and digits after the key: "/Count 2" becomes "/Count 6" for three
    // copies.
    list.replace(count, list.find_first_not_of("0123456789", digits) - count,
                 " " + std::to_string(fPages.size() * copies));
    const int64_t listOffset = ftello(fFile);
    // The list keeps its number, so this later one takes the place of the first, and the /Parent
    // of old and new pages still holds.
    if (!Write(std::to_string(fPageList) + " 0 obj\n" + list + "\nendobj\n"))
        return false;

    const int64_t crossReferences = ftello(fFile);
    // The table has two sections: one entry for the page list, then the run of new pages from
    // fSize.
    std::string table = "xref\n" + std::to_string(fPageList) + " 1\n" + Entry(listOffset);
    if (!Write(table))
        return false;
    table = std::to_string(fSize) + " " + std::to_string(added) + "\n";
    table.reserve(table.size() + added * 20);
    for (const int64_t offset : offsets)
        table += Entry(offset);
    std::string trailer = "trailer\n<< /Size " + std::to_string(number) + "\n   /Root " + Reference(fRoot) + "\n";
    if (fInfo)
        trailer += "   /Info " + Reference(*fInfo) + "\n";
    // Objects that the update doesn't repeat are found through /Prev, in the first table.
    trailer += "   /Prev " + std::to_string(fCrossReferences) + "\n>>\nstartxref\n" + std::to_string(crossReferences)
               + "\n%%EOF\n";
    return Write(table) && Write(trailer);
}

PdfEnd PdfEnd::Read(std::FILE* file)
{
    PdfEnd end(file);
    // A refused read can look like a missing part, or come after the end was found, so it is asked
    // about separately.
    end.fWhole = end.ReadEnd() && !end.fUnreadable;
    return end;
}

} // namespace platform
