/*
 * Turns font measures into lines of text and back, and hands out a font file's entry if it still
 * holds. MeasureForStoring writes the heading, then for each file one "file" line followed by an
 * "advances" line for each size in rising order. ReadStoredMeasures depends on that order, since
 * it picks the row from the number of lines read so far. FindStoredFont reads the installed text
 * once and keeps the entries for the life of the process.
 */
#include "platform/graphics/text/StoredMeasures.h"

#include "platform/base/Location.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace platform {

namespace {

// The first line must equal this exactly or the whole text is refused, so a change to the layout
// of the lines needs a new heading here.
constexpr std::string_view kHeading = "font measures 1";
constexpr const char* kFileName = "font-measures";

/// Reads the words of a line one by one; the last may hold spaces.
class Words {
public:
    explicit Words(std::string_view line)
        : fRest(line)
    {
    }

    std::string_view Next()
    {
        // On the last word there is no space left to find, and the minimum turns npos into the
        // length of what remains. Two spaces in a row give an empty word, which Take and TakeReal
        // refuse.
        const size_t end = std::min(fRest.find(' '), fRest.size());
        const std::string_view word = fRest.substr(0, end);
        fRest.remove_prefix(std::min(end + 1, fRest.size()));
        return word;
    }
    std::string_view Rest() const { return fRest; }

    // The number must fill the whole word and fit its type: "12x" fails, and so does 40000 for an
    // int16_t advance.
    template <class Number>
    bool Take(Number& number)
    {
        const std::string_view word = Next();
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        return error == std::errc() && end == word.data() + word.size() && !word.empty();
    }

    // MeasureForStoring writes reals with %a, and strtod reads that form with its 0x prefix, which
    // from_chars doesn't accept. It needs a terminated string, hence the copy. It would also take
    // "inf" and "nan", so the result must be finite.
    bool TakeReal(double& number)
    {
        const std::string word(Next());
        char* end = nullptr;
        number = std::strtod(word.c_str(), &end);
        return !word.empty() && end == word.c_str() + word.size() && std::isfinite(number);
    }

private:
    std::string_view fRest;
};

/// Whether the file on the disk is still the one that was measured.
bool IsUnchanged(const StoredFont& font)
{
    struct stat status {};
    return stat(font.path.c_str(), &status) == 0 && uint64_t(status.st_size) == font.byteCount
           && status.st_mtim.tv_sec == font.changedSeconds && status.st_mtim.tv_nsec == font.changedNanoseconds;
}

constexpr size_t kSizeCount = StoredFont::kLargestSize - StoredFont::kSmallestSize + 1;

} // namespace

// Only whole sizes from 6 to 24 are stored, so 12.5 gives nothing; neither does NaN, which is
// unequal to its own floor. For 'A' at size 12 the row is 12 - 6 = 6 and the column 65 - 32 = 33.
std::optional<int32_t> StoredFont::Advance(char16_t character, double size) const
{
    if (character < kFirstCharacter || character > kLastCharacter || size < kSmallestSize || size > kLargestSize
        || size != std::floor(size))
        return std::nullopt;
    return advances[size_t(size) - kSmallestSize][character - kFirstCharacter];
}

std::array<std::optional<StoredFont>, FontFile::kCount> ReadStoredMeasures(std::string_view text)
{
    std::array<std::optional<StoredFont>, FontFile::kCount> fonts;
    // Counts the "advances" lines met for each file, which is also the row that the next one
    // fills.
    std::array<size_t, FontFile::kCount> sizesRead{};
    std::array<bool, FontFile::kCount> isSound{};
    bool headed = false;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        Words words(text.substr(start, end - start));
        start = end + 1;
        if (!headed) {
            headed = words.Rest() == kHeading;
            if (!headed)
                return {};
            continue;
        }
        const std::string_view kind = words.Next();
        size_t index = 0;
        if (!words.Take(index) || index >= FontFile::kCount)
            continue;
        // The first "file" line for an index stands; a later one for the same index is passed
        // over.
        if (kind == "file" && !fonts[index]) {
            StoredFont font;
            isSound[index] = words.Take(font.byteCount) && words.Take(font.changedSeconds)
                             && words.Take(font.changedNanoseconds) && words.TakeReal(font.metrics.ascent)
                             && words.TakeReal(font.metrics.descent) && words.TakeReal(font.metrics.lineGap)
                             && !words.Rest().empty();
            font.path = words.Rest();
            // The rows are made even when the line is unsound, so that the "advances" lines after
            // it have somewhere to go; the entry is dropped at the end.
            font.advances.resize(kSizeCount);
            fonts[index] = std::move(font);
        } else if (kind == "advances" && fonts[index] && sizesRead[index] < kSizeCount) {
            int32_t size = 0;
            auto& advances = fonts[index]->advances[sizesRead[index]];
            // The size must be the one that is due: the third line has to say 6 + 2 = 8. A size
            // left out or out of turn spoils the entry.
            bool sound = words.Take(size) && size == StoredFont::kSmallestSize + int32_t(sizesRead[index]);
            for (int16_t& advance : advances)
                sound = sound && words.Take(advance);
            // An earlier failure is carried along, and words left over after the last character
            // count as one.
            isSound[index] = isSound[index] && sound && words.Rest().empty();
            ++sizesRead[index];
        }
    }
    for (size_t index = 0; index < FontFile::kCount; ++index) {
        // All 19 sizes must be there. The disk is asked last, so only an entry that is otherwise
        // whole costs a call to stat.
        if (fonts[index] && (!isSound[index] || sizesRead[index] != kSizeCount || !IsUnchanged(*fonts[index])))
            fonts[index].reset();
    }
    return fonts;
}

std::string MeasureForStoring()
{
    std::ostringstream text;
    text << kHeading << '\n';
    for (const size_t index : kStoredFiles) {
        const std::string& path = FontFile::FindPath(index);
        struct stat status {};
        if (path.empty() || stat(path.c_str(), &status) != 0)
            continue;
        const DesignMetrics metrics = FontFile::MeasureMetrics(index);
        // Hexadecimal digits carry a double exactly, so what is read back equals what was
        // measured.
        char reals[3][40];
        for (int i = 0; const double value : {metrics.ascent, metrics.descent, metrics.lineGap})
            std::snprintf(reals[i++], sizeof reals[0], "%a", value);
        text << "file " << index << ' ' << status.st_size << ' ' << status.st_mtim.tv_sec << ' '
             << status.st_mtim.tv_nsec << ' ' << reals[0] << ' ' << reals[1] << ' ' << reals[2] << ' ' << path << '\n';
        for (int32_t size = StoredFont::kSmallestSize; size <= StoredFont::kLargestSize; ++size) {
            text << "advances " << index << ' ' << size;
            for (char16_t character = StoredFont::kFirstCharacter; character <= StoredFont::kLastCharacter; ++character)
                text << ' ' << FontFile::MeasureFittedAdvance(index, character, size);
            text << '\n';
        }
    }
    return text.str();
}

const StoredFont* FindStoredFont(size_t index)
{
    // The array is never freed, so the pointers handed out stay valid even while the process shuts
    // down. The first call fills it, and other threads wait for that. If the file can't be read
    // the text is empty, and so is every entry.
    static const auto& fonts = *new auto([] {
        std::ifstream file(InstalledPath(kFileName), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return ReadStoredMeasures(text.str());
    }());
    return fonts[index] ? &*fonts[index] : nullptr;
}

} // namespace platform
