/*
 * Holds what reading and writing SYLK records both lean on: date serials, colour lookup, field
 * splitting, text escaping and number parsing. A record is cut by FieldReader, either from a
 * string held whole or piece by piece from TextLines; its fields come out with semicolons still
 * doubled, and Undouble or UndoubleAndRestore turns one into plain text. DoubleAndEscape is the
 * way back. Fields are views, so they depend on the record, on the lines' buffer or on the
 * reader's own gathering string, and Keep is what carries one further. Apart from the readers,
 * which hold their place in a record, the functions keep no state between calls.
 */
#include "persistence/sylk/SylkFormat.h"

#include "core/strings/VString.h"
#include "system/resources/VResourceFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace sylk {

namespace {

constexpr int32_t kDaysIn4Years = 4 * 365 + 1;
constexpr int32_t kFirstYear = 1900;
constexpr int32_t kLastYear = 9999;

// No century rule: 1900 and 2100 both count 366 days. EncodeDate and DecodeDate both count through
// here and DaysInMonth, so a change to one rule needs the same change in the other and in
// kDaysIn4Years.
int32_t DaysInYear(int32_t year)
{
    return year % 4 == 0 ? 366 : 365;
}

// `month` must be 1 to 12, since it indexes the table unchecked.
int32_t DaysInMonth(int32_t month, int32_t year)
{
    constexpr std::array<int32_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : kDays[static_cast<size_t>(month - 1)];
}

// Entry n of the palette lies at n - 1. Entries 9 to 16 repeat 1 to 8, and ColorOfCode counts on
// the order of 10 to 16.
constexpr std::array<RGBLong, 64> kPalette = {
    MakeRGBLong(0, 0, 0),       MakeRGBLong(255, 255, 255), MakeRGBLong(255, 0, 0),     MakeRGBLong(0, 255, 0),
    MakeRGBLong(0, 0, 255),     MakeRGBLong(255, 255, 0),   MakeRGBLong(255, 0, 255),   MakeRGBLong(0, 255, 255),
    MakeRGBLong(0, 0, 0),       MakeRGBLong(255, 255, 255), MakeRGBLong(255, 0, 0),     MakeRGBLong(0, 255, 0),
    MakeRGBLong(0, 0, 255),     MakeRGBLong(255, 255, 0),   MakeRGBLong(255, 0, 255),   MakeRGBLong(0, 255, 255),
    MakeRGBLong(132, 0, 0),     MakeRGBLong(0, 132, 0),     MakeRGBLong(0, 0, 132),     MakeRGBLong(132, 132, 0),
    MakeRGBLong(132, 0, 132),   MakeRGBLong(0, 132, 0),     MakeRGBLong(198, 198, 198), MakeRGBLong(132, 132, 132),
    MakeRGBLong(155, 155, 255), MakeRGBLong(155, 48, 99),   MakeRGBLong(255, 255, 206), MakeRGBLong(206, 255, 255),
    MakeRGBLong(99, 0, 99),     MakeRGBLong(255, 132, 132), MakeRGBLong(0, 101, 206),   MakeRGBLong(206, 206, 255),
    MakeRGBLong(0, 0, 132),     MakeRGBLong(255, 0, 255),   MakeRGBLong(255, 255, 0),   MakeRGBLong(0, 255, 255),
    MakeRGBLong(132, 0, 132),   MakeRGBLong(132, 0, 0),     MakeRGBLong(0, 132, 0),     MakeRGBLong(0, 0, 255),
    MakeRGBLong(0, 206, 255),   MakeRGBLong(206, 255, 255), MakeRGBLong(206, 255, 206), MakeRGBLong(255, 255, 156),
    MakeRGBLong(156, 206, 255), MakeRGBLong(255, 155, 206), MakeRGBLong(206, 155, 255), MakeRGBLong(255, 206, 155),
    MakeRGBLong(50, 100, 255),  MakeRGBLong(50, 206, 206),  MakeRGBLong(155, 206, 0),   MakeRGBLong(255, 206, 0),
    MakeRGBLong(255, 155, 0),   MakeRGBLong(255, 100, 0),   MakeRGBLong(100, 100, 155), MakeRGBLong(150, 150, 150),
    MakeRGBLong(0, 50, 100),    MakeRGBLong(50, 155, 100),  MakeRGBLong(0, 50, 0),      MakeRGBLong(50, 50, 0),
    MakeRGBLong(155, 50, 0),    MakeRGBLong(155, 50, 100),  MakeRGBLong(50, 50, 155),   MakeRGBLong(50, 50, 50),
};

} // namespace

// Compares the name, converted from Mac bytes, with the odd items 15, 13 and so on down to 1, so
// that if two items were equal the higher code would win. An empty name is answered before the
// resource is touched.
int32_t ProducerCode(std::string_view producer)
{
    constexpr int32_t kUnknown = 8;
    if (producer.empty())
        return kUnknown;
    VText name;
    name.FromMacBytes(producer);
    for (int32_t code = kUnknown; code >= 1; --code) {
        VText item;
        item.FromStrListResource(*gResFile, kProducerList, 2 * code - 1);
        if (name.CompareTo(item) == 0)
            return code;
    }
    return kUnknown;
}

// Code 5 gets kUnknown here although WritesNativeNames accepts it: the two ranges differ and must
// be kept apart.
Patterns PatternsOf(int32_t producerCode)
{
    switch (producerCode) {
    case 2:
    case 3: return Patterns::kForeignTable;
    case 6:
    case 7: return Patterns::kOwnTable;
    default: return Patterns::kUnknown;
    }
}

bool WritesNativeNames(int32_t producerCode)
{
    constexpr int32_t kEarlyVersions = 5;
    constexpr int32_t kByItsName = 7;
    return producerCode >= kEarlyVersions && producerCode <= kByItsName;
}

// Gives nothing for a day that the calendar lacks. For 1 March 1900 no years are added, January
// and February add 31 + 29 = 60, and the day makes it 61.
std::optional<int32_t> EncodeDate(const DateBlock& date)
{
    // The month is tested before DaysInMonth is called, which would otherwise index outside its
    // table.
    if (date.year < kFirstYear || date.month < 1 || date.month > 12 || date.day < 1
        || date.day > DaysInMonth(date.month, date.year))
        return std::nullopt;
    const int32_t years = date.year - kFirstYear;
    int32_t days = years / 4 * kDaysIn4Years;
    // Adds the whole years since the last year that 4 divides. For 1903 it starts at 1900 and adds
    // 366 + 365 + 365 = 1096.
    for (int32_t year = date.year - years % 4; year < date.year; ++year)
        days += DaysInYear(year);
    for (int32_t month = 1; month < date.month; ++month)
        days += DaysInMonth(month, date.year);
    return days + date.day;
}

// Works on days counted from 0, hence the 1 taken off first and given back at the end. Serial 61
// leaves 60 days in 1900; January takes 31 and February 29, which leaves 0 days in month 3: 1
// March 1900.
std::optional<DateBlock> DecodeDate(int32_t serial)
{
    if (serial < 1)
        return std::nullopt;
    int32_t days = serial - 1;
    int32_t year = kFirstYear + days / kDaysIn4Years * 4;
    days %= kDaysIn4Years;
    // At most three steps, as fewer than 1461 days remain. Blocks start at a year that 4 divides,
    // so the longer year comes first.
    while (days >= DaysInYear(year)) {
        days -= DaysInYear(year);
        ++year;
    }
    // Must come before the year is narrowed to 16 bits below, which a large serial's year would
    // not fit.
    if (year > kLastYear)
        return std::nullopt;
    int32_t month = 1;
    while (days >= DaysInMonth(month, year)) {
        days -= DaysInMonth(month, year);
        ++month;
    }
    return DateBlock{static_cast<int16_t>(days + 1), static_cast<int16_t>(month), static_cast<int16_t>(year)};
}

RGBLong ColorOfIndex(int32_t index)
{
    return index >= 1 && index <= std::ssize(kPalette) ? kPalette[static_cast<size_t>(index - 1)] : kPalette[0];
}

// Code 0 gives entry 10, codes 2 to 7 give 11 to 16, and 8 to 11 give 10 to 13, so 2 and 9 are the
// same red. Code 1 and codes out of range keep index 0, which ColorOfIndex turns into black.
RGBLong ColorOfCode(int32_t code)
{
    constexpr int32_t kWhite = 10;
    constexpr int32_t kRed = 11;
    int32_t index = 0;
    if (code == 0)
        index = kWhite;
    else if (code >= 2 && code <= 7)
        index = kRed + code - 2;
    else if (code >= 8 && code <= 11)
        index = kWhite + code - 8;
    return ColorOfIndex(index);
}

// The views point into `record`, whose characters must outlive them.
std::vector<std::string_view> SplitFields(std::string_view record)
{
    std::vector<std::string_view> fields;
    SplitFields(record, fields);
    return fields;
}

FieldReader::FieldReader(TextLines& lines)
{
    fHasRecord = lines.NextPiece(fRest, fEnds);
    fDone = !fHasRecord;
    // fLines is dropped once the last piece is taken, while fInPieces stays set for the whole
    // record, so that Keep still knows that the buffer has moved.
    if (!fEnds)
        fLines = &lines;
    fInPieces = fLines != nullptr;
}

std::string_view FieldReader::Keep(std::string_view field, std::string& room)
{
    if (!fInPieces)
        return field;
    // A field gathered from pieces moves over without a copy.
    const std::string_view gathered = fGathered;
    if (!field.empty() && field.data() >= gathered.data()
        && field.data() + field.size() <= gathered.data() + gathered.size()) {
        // Start and size are measured before the swap, after which `field` may no longer point at
        // the text: short strings are held inside the string object itself.
        const auto start = static_cast<size_t>(field.data() - gathered.data());
        const size_t size = field.size();
        room.swap(fGathered);
        room.erase(0, start);
        room.resize(size);
    } else {
        room.assign(field);
    }
    return room;
}

// Call only while fLines is set. It replaces fRest, so whatever is still needed from the old piece
// must have been gathered first.
void FieldReader::TakePiece()
{
    if (!fLines->NextPiece(fRest, fEnds))
        fEnds = true;
    if (fEnds)
        fLines = nullptr;
}

// Draws the remaining pieces from the lines, so that the next reader made on them starts at a new
// record and not in the middle of this one.
void FieldReader::SkipRest()
{
    while (fLines)
        TakePiece();
    fRest = {};
    fDone = true;
}

bool FieldReader::NextOfPieces(std::string_view& field)
{
    // A field ends at a ';' that is not doubled. A ';' that ends a piece may be the first of a pair, which the next
    // piece tells; a doubled one stays in the field, as in a whole record.
    fGathered.clear();
    bool gathering = false;
    bool semicolonPending = false;
    for (;;) {
        // With the pieces "a;" and ";b;c", the first leaves "a;" gathered and pending. The next
        // opens with ';', so the field goes on as "a;;b".
        if (semicolonPending) {
            semicolonPending = false;
            if (fRest.starts_with(';')) {
                fGathered += ';';
                fRest.remove_prefix(1);
            } else {
                // The pending ';' was the separator after all. It was gathered along with its
                // piece, so it comes off again, and fRest already stands at the next field.
                fGathered.pop_back();
                field = fGathered;
                return true;
            }
        }
        size_t end = std::string_view::npos;
        // Steps by two past a doubled pair, so that in ";;;" the first two pair up and the third
        // is the separator.
        for (size_t at = fRest.find(';'); at != std::string_view::npos; at = fRest.find(';', at + 2)) {
            if (at + 1 < fRest.size() && fRest[at + 1] == ';')
                continue;
            if (at + 1 == fRest.size() && fLines)
                semicolonPending = true;
            else
                end = at;
            break;
        }
        if (end != std::string_view::npos || !fLines) {
            const std::string_view own = fRest.substr(0, end);
            fRest.remove_prefix(end == std::string_view::npos ? fRest.size() : end + 1);
            // Only a field without a separator after it is the last: "a;" gives "a" and then an
            // empty field.
            fDone = end == std::string_view::npos;
            // A field that lies whole in one piece is handed out as a view of the lines' buffer,
            // without a copy.
            if (!gathering) {
                field = own;
                return true;
            }
            fGathered.append(own);
            field = fGathered;
            return true;
        }
        // Gathered before TakePiece replaces fRest.
        fGathered.append(fRest);
        gathering = true;
        TakePiece();
    }
}

// Also serves the tail of a record that came in pieces, once its last piece is at hand. An empty
// record gives one empty field.
bool FieldReader::Next(std::string_view& field)
{
    if (fDone)
        return false;
    if (fLines)
        return NextOfPieces(field);
    // Most records are a few short fields, whose semicolons are found quicker a character at a time than by a call of
    // the library's search for each; a long field, such as a long text, is searched by it from where the first
    // characters end.
    constexpr size_t kShortRun = 24;
    const auto nextSemicolon = [&](size_t from) {
        const size_t quickEnd = std::min(fRest.size(), from + kShortRun);
        for (size_t at = from; at < quickEnd; ++at) {
            if (fRest[at] == ';')
                return at;
        }
        return quickEnd < fRest.size() ? fRest.find(';', quickEnd) : std::string_view::npos;
    };
    for (size_t at = nextSemicolon(0); at != std::string_view::npos; at = nextSemicolon(at + 1)) {
        if (at + 1 < fRest.size() && fRest[at + 1] == ';') {
            ++at;
            continue;
        }
        field = fRest.substr(0, at);
        fRest.remove_prefix(at + 1);
        return true;
    }
    field = fRest;
    fDone = true;
    return true;
}

void SplitFields(std::string_view record, std::vector<std::string_view>& fields)
{
    fields.clear();
    FieldReader reader(record);
    for (std::string_view field; reader.Next(field);)
        fields.push_back(field);
}

namespace {

/// Whether a character can open what `std::from_chars` reads as a number in its general form.
bool IsNumberOpening(char character)
{
    // '+' is absent because `std::from_chars` takes none; ParseNumber drops it beforehand.
    return (character >= '0' && character <= '9') || character == '.' || character == '-' || character == 'i'
           || character == 'I' || character == 'n' || character == 'N';
}

/// A number of at most 15 digits, with a point or without and no exponent, which most cells hold; false for any other
/// text. Its digits and its power of ten are both exact as reals, so their quotient is rounded once, as reading the
/// text rounds it, and a whole number needs no division.
bool ParsePlainDecimal(const char* first, const char* last, double& value)
{
    constexpr int kMostDigits = 15;
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = first < last && *first == '-';
    const char* at = first + negative;
    // Room for 15 digits and a point. The limit also keeps `digits` far from overflowing.
    if (last - at > kMostDigits + 1)
        return false;
    int64_t digits = 0;
    int count = 0;
    // Stays -1 until the point is met, then counts the digits after it: "-12.50" ends with digits
    // 1250 and decimals 2, which gives -12.5.
    int decimals = -1;
    for (; at < last; ++at) {
        if (*at >= '0' && *at <= '9') {
            digits = digits * 10 + (*at - '0');
            ++count;
            decimals += decimals >= 0;
        } else if (*at == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    // Turns away a lone "-" or ".", and 16 digits without a point, which the length test lets
    // through.
    if (count == 0 || count > kMostDigits)
        return false;
    const double magnitude = decimals > 0 ? double(digits) / kPowersOfTen[decimals] : double(digits);
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

std::string Undouble(std::string_view text)
{
    std::string result;
    Undouble(text, result);
    return result;
}

void Undouble(std::string_view text, std::string& result)
{
    // Semicolons pair from the left, so that each is either the first of a pair, whose second goes, or alone. The
    // text is taken whole and closed up behind its first semicolon.
    result.assign(text);
    size_t kept = result.find(';');
    if (kept == std::string::npos)
        return;
    // Through a pointer, since a write through a string's characters could change its length for all the compiler
    // knows.
    char* const characters = result.data();
    const size_t size = result.size();
    // "a;;;b" becomes "a;;b": the first two semicolons make one and the third stands alone. `kept`
    // never passes `at`, so no character is overwritten before it is read.
    for (size_t at = kept; at < size; ++at) {
        const char character = characters[at];
        characters[kept++] = character;
        at += character == ';' && at + 1 < size && characters[at + 1] == ';';
    }
    result.resize(kept);
}

std::string Double(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char character : text) {
        result += character;
        if (character == ';')
            result += ';';
    }
    return result;
}

// A CR followed by a line feed becomes two escapes, one for each, so that RestoreLineBreaks gives
// both back.
void AppendEscaped(std::string& out, std::string_view text, bool doubled)
{
    for (const char character : text) {
        if (character == '\r')
            out += kEscapedReturn;
        else if (character == '\n')
            out += kEscapedLineFeed;
        else
            out += character;
        if (doubled && character == ';')
            out += ';';
    }
}

std::string DoubleAndEscape(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    AppendEscaped(result, text, true);
    return result;
}

// Closes the text up in place, three characters to one. An ESC that does not open a full escape is
// kept as it stands, as is one too near the end to have two characters after it.
void RestoreLineBreaks(std::string& text)
{
    size_t kept = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char mark = text[at] == '\x1b' && at + 2 < text.size() && text[at + 1] == ' ' ? text[at + 2] : '\0';
        if (mark == ':' || mark == '=' || mark == ' ') {
            text[kept++] = mark == ' ' ? '\n' : '\r';
            at += 2;
        } else {
            text[kept++] = text[at];
        }
    }
    text.resize(kept);
}

// Undoubling first is harmless to the escapes, which hold no ';'. The second pass runs only when
// an ESC is present.
std::string UndoubleAndRestore(std::string_view text)
{
    std::string result = Undouble(text);
    if (result.find('\x1b') != std::string::npos)
        RestoreLineBreaks(result);
    return result;
}

int32_t TakeNumber(std::string_view& text)
{
    int64_t value = 0;
    size_t at = 0;
    // Held at the largest 32-bit value instead of overflowing, while the remaining digits are
    // still consumed: "99999999999" gives 2147483647 and leaves nothing. "12;R" gives 12 and
    // leaves ";R".
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<int64_t>(value * 10 + (text[at] - '0'), std::numeric_limits<int32_t>::max());
    text.remove_prefix(at);
    return static_cast<int32_t>(value);
}

std::optional<double> ParseNumber(std::string_view text)
{
    double value = 0;
    if (ParseNumber(text, value))
        return value;
    return std::nullopt;
}

// Tries the plain decimals first and leaves the rest, such as "1E5" or a number of more than 15
// digits, to the library.
bool ParseNumber(std::string_view text, double& value)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+')
        ++first;
    if (ParsePlainDecimal(first, last, value))
        return true;
    // Every number that the standard reading takes opens with a digit, a point, a minus or the first letter of an
    // infinity or of a not-a-number; most texts open otherwise, with a quote.
    if (first == last || !IsNumberOpening(*first))
        return false;
    // Read into a local, so that `value` stays as it was when the text proves to be no number.
    double read = 0;
    const auto [end, error] = std::from_chars(first, last, read, std::chars_format::general);
    // The number must reach the end of the text: "12abc" is refused, and so is a value out of a
    // double's range.
    if (error != std::errc() || end != last)
        return false;
    value = read;
    return true;
}

} // namespace sylk
