/*
 * Reads and changes fields at fixed places in two resources, one for punctuation and time texts,
 * the other for the names of days and months. The functions for numbers first check that the
 * resource reaches the last field they know. SetNumberFormat writes into the resource's own bytes,
 * where the getters read them on their next call. Day and month names share one run of equal
 * slots, which CalendarName indexes.
 */
#include "platform/intl/IntlResources.h"

#include "platform/base/BigEndian.h"
#include "platform/resources/Resources.h"

namespace platform {

namespace {

constexpr OSType kNumberFormatResource = FourCC("itl0");
constexpr OSType kDateFormatResource = FourCC("itl1");
constexpr int16_t kCurrentLocaleID = 0;

enum NumberFormatOffset : size_t {
    kDecimalSeparatorAt = 0,
    kThousandsSeparatorAt = 1,
    kDateOrderAt = 7,
    kDateSeparatorAt = 9,
    kMorningTextAt = 12,
    kEveningTextAt = 16,
    // The furthest field, and so the one that sizes are checked against: a resource longer than 20
    // bytes holds all the others too. A field added beyond it must take over that part.
    kTimeSeparatorAt = 20,
};

constexpr size_t kTimeTextWidth = 4;
constexpr size_t kNameWidth = 16;
// Lies past the names, which take up 19 times 16, or 304 bytes.
constexpr size_t kAbbreviationLengthAt = 307;
constexpr int32_t kDayCount = 7;
constexpr int32_t kMonthCount = 12;

std::string TimeText(std::string_view resource, size_t offset)
{
    const std::string_view field = resource.substr(offset, kTimeTextWidth);
    // A short text ends at its first zero byte; one that fills the field has none, and all four
    // bytes count.
    return std::string(field.substr(0, field.find('\0')));
}

void SetTimeText(char* field, std::string text)
{
    // Pads with zero bytes or cuts to four, so "AM" also clears the two bytes after it and nothing
    // of a longer old text remains.
    text.resize(kTimeTextWidth);
    text.copy(field, kTimeTextWidth);
}

/// The days come first, then the months.
std::string CalendarName(int32_t index, bool abbreviated)
{
    ByteReader reader(HandleBytes(GetResource(kDateFormatResource, kCurrentLocaleID)));
    reader.Seek(index * kNameWidth);
    const std::string_view name = reader.PString(kNameWidth);
    reader.Seek(kAbbreviationLengthAt);
    // The abbreviation is simply the start of the name, cut to the length that the resource gives:
    // with 3, "Monday" becomes "Mon". A name shorter than that stays whole.
    return std::string(abbreviated ? name.substr(0, reader.U8()) : name);
}

} // namespace

std::optional<NumberFormat> GetNumberFormat()
{
    const std::string_view bytes = HandleText(GetResource(kNumberFormatResource, kCurrentLocaleID));
    if (bytes.size() <= kTimeSeparatorAt)
        return std::nullopt;
    return NumberFormat{bytes[kDecimalSeparatorAt],
                        bytes[kThousandsSeparatorAt],
                        bytes[kDateSeparatorAt],
                        bytes[kTimeSeparatorAt],
                        static_cast<uint8_t>(bytes[kDateOrderAt]),
                        TimeText(bytes, kMorningTextAt),
                        TimeText(bytes, kEveningTextAt)};
}

std::optional<char> GetDecimalSeparator()
{
    // Every number that is written asks for it, so the handle is kept while the chain would give the same one; its
    // bytes are read each time, since they may have been written in place.
    thread_local uint64_t revision = 0;
    // Each thread keeps its own handle and revision, so they need no lock.
    thread_local Handle resource = nullptr;
    if (revision != GetChainRevision()) {
        resource = GetResource(kNumberFormatResource, kCurrentLocaleID);
        revision = GetChainRevision();
    }
    const std::string_view bytes = HandleText(resource);
    // Only the first byte is read, but the length asked for is that of GetNumberFormat, so the two
    // agree on whether there is a format.
    if (bytes.size() <= kTimeSeparatorAt)
        return std::nullopt;
    return bytes[kDecimalSeparatorAt];
}

bool SetNumberFormat(const NumberFormat& format)
{
    const Handle resource = GetResource(kNumberFormatResource, kCurrentLocaleID);
    if (HandleBytes(resource).size() <= kTimeSeparatorAt)
        return false;
    // Points straight into the resource's block, so it is good only while the block stays where it
    // is. Look nothing up in the chain between here and the last write.
    char* bytes = *resource;
    bytes[kDecimalSeparatorAt] = format.decimalSeparator;
    bytes[kThousandsSeparatorAt] = format.thousandsSeparator;
    bytes[kDateSeparatorAt] = format.dateSeparator;
    bytes[kTimeSeparatorAt] = format.timeSeparator;
    bytes[kDateOrderAt] = static_cast<char>(format.dateOrder);
    SetTimeText(bytes + kMorningTextAt, format.morningText);
    SetTimeText(bytes + kEveningTextAt, format.eveningText);
    return ChangedResource(resource) == noErr;
}

std::string GetDayName(int32_t day, bool abbreviated)
{
    return day >= 0 && day < kDayCount ? CalendarName(day, abbreviated) : "";
}

std::string GetMonthName(int32_t month, bool abbreviated)
{
    // Months follow the seven days, so January is slot 7 and December slot 18.
    return month >= 1 && month <= kMonthCount ? CalendarName(kDayCount + month - 1, abbreviated) : "";
}

} // namespace platform
