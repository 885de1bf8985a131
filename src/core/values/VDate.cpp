// The calendar arithmetic counts years from 1 March, so that the leap day is the last day of its year.
#include "core/values/VDate.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "platform/time/Clock.h"

#include <cstring>
#include <tuple>

namespace {

constexpr int32_t kMonthsPerYear = 12;
constexpr int32_t kMarch = 3;
/// Year 0 is a leap year.
constexpr int32_t kDaysBeforeMarchOfYear0 = 31 + 29;

// Rounds down where plain division rounds toward zero, so -1 by 4 gives -1. The divisor must be
// positive.
int64_t FloorDiv(int64_t dividend, int64_t divisor)
{
    return dividend / divisor - (dividend % divisor < 0);
}

/// For the months 3 (March) to 14 (the next February).
int64_t DaysFromMarchTo(int64_t month)
{
    // Five months from March on have 153 days. The integer division spreads them: March gives 2 /
    // 5 = 0, April 155 / 5 = 31, May 308 / 5 = 61.
    return (153 * month - 457) / 5;
}

int64_t DaysSinceYear0(int64_t day, int64_t month, int64_t year)
{
    // January and February count as months 13 and 14 of the year before. For year 0 that is year
    // -1, which is why the leap days need FloorDiv. 1 January of year 0 comes out as day 0.
    if (month < kMarch) {
        month += kMonthsPerYear;
        --year;
    }
    const int64_t leapDays = FloorDiv(year, 4) - FloorDiv(year, 100) + FloorDiv(year, 400);
    return kDaysBeforeMarchOfYear0 + 365 * year + leapDays + DaysFromMarchTo(month) + day - 1;
}

int64_t SecondsSinceYear0(int64_t day, int64_t month, int64_t year)
{
    // A month outside 1 to 12 moves into another year: month 13 is January of the next, month 0
    // December of the one before. The day needs no such step, as it is simply added.
    const int64_t wholeYears = FloorDiv(month - 1, kMonthsPerYear);
    year += wholeYears;
    month -= wholeYears * kMonthsPerYear;
    const int64_t days = year < 0 ? -DaysSinceYear0(day, month, -year - 1) : DaysSinceYear0(day, month, year);
    return days * kSecondsPerDay;
}

// Inverts DaysSinceYear0. For 29 February 2000, day 730544, the day number is 730485, centuries
// 19, skipped leap days 15, year 1999 and day of the year 366. That gives month 14 and day 29,
// which the last step turns into February 2000.
DateBlock DateOfDay(int64_t daysSinceYear0)
{
    // The mean lengths of a century and of a year without the century rule, in hundredths of a day.
    constexpr int64_t kCenturyLength = 3652425;
    constexpr int64_t kYearLength = 36525;

    const int64_t dayNumber = daysSinceYear0 - kDaysBeforeMarchOfYear0 + 1;
    // Without the 25, day number 1461, which is 29 February of year 4, would divide to exactly 4
    // and fall into the year that starts on the next day.
    const int64_t hundredths = 100 * dayNumber - 25;
    const int64_t centuries = FloorDiv(hundredths, kCenturyLength);
    // Adding back the leap days that century years left out makes every fourth year a leap year
    // again, so that one division finds the year.
    const int64_t skippedLeapDays = centuries - FloorDiv(centuries, 4);
    int64_t year = FloorDiv(hundredths + 100 * skippedLeapDays, kYearLength);
    const int64_t dayOfYear = dayNumber + skippedLeapDays - 365 * year - FloorDiv(year, 4);
    int64_t month = (5 * dayOfYear + 456) / 153;
    const int64_t day = dayOfYear - DaysFromMarchTo(month);
    if (month > kMonthsPerYear) {
        month -= kMonthsPerYear;
        ++year;
    }
    return {static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year)};
}

int64_t DaysInMonth(int32_t month, int32_t year)
{
    // For December this asks for month 13, which SecondsSinceYear0 carries into the next January.
    return (SecondsSinceYear0(1, month + 1, year) - SecondsSinceYear0(1, month, year)) / kSecondsPerDay;
}

} // namespace

// Without `clear` the date already in the storage is kept. The stream methods also accept null
// storage, but methods such as FromDate and ToDate go through the pointer and need it.
VDateInMem::VDateInMem(DateBlock* storage, bool clear)
    : fStorage(storage)
{
    if (clear && storage)
        *storage = {};
}

VDateInMem& VDateInMem::operator=(const VDateInMem& other)
{
    *fStorage = *other.fStorage;
    return *this;
}

void VDateInMem::FromToday()
{
    const platform::DateTimeRec now = platform::GetTime();
    FromDate({now.day, now.month, now.year});
}

bool VDateInMem::IsValid() const
{
    const auto [day, month, year] = *fStorage;
    return year >= 1 && month >= 1 && month <= kMonthsPerYear && day >= 1 && day <= DaysInMonth(month, year);
}

int32_t VDateInMem::GetWeekDay() const
{
    const int64_t seconds = platform::DateToSeconds({.year = GetYear(), .month = GetMonth(), .day = GetDay()});
    return platform::SecondsToDate(seconds).dayOfWeek - 1;
}

void VDateInMem::Check()
{
    // The round trip turns an impossible date into a real one: 31 April becomes 1 May. The
    // all-zero date is left out because it would come back as some other date.
    if (CompareTo(DateBlock{}) != 0)
        FromSecondsSinceYear0(GetSecondsSinceYear0());
}

int64_t VDateInMem::GetSecondsSinceYear0() const
{
    return SecondsSinceYear0(GetDay(), GetMonth(), GetYear());
}

void VDateInMem::FromSecondsSinceYear0(int64_t seconds)
{
    *fStorage = DateOfDay(seconds / kSecondsPerDay);
}

void VDateInMem::FromSecondsSince(int64_t seconds, int32_t baseYear)
{
    // The unsigned sum wraps on overflow, which would be undefined for signed numbers.
    FromSecondsSinceYear0(static_cast<int64_t>(static_cast<uint64_t>(seconds) + SecondsSinceYear0(1, 1, baseYear)));
}

int32_t VDateInMem::CompareTo(const DateBlock& other) const
{
    // The year must weigh most, so the fields are compared in this order and not in that of
    // DateBlock, which starts with the day.
    const auto order = std::tuple(GetYear(), GetMonth(), GetDay()) <=> std::tuple(other.year, other.month, other.day);
    return order == 0 ? 0 : order > 0 ? 1 : -1;
}

int32_t VDateInMem::CompareTo(const VValue& other, bool, int32_t) const
{
    DateBlock date{};
    other.ToDate(date);
    return CompareTo(date);
}

std::unique_ptr<VValue> VDateInMem::Clone() const
{
    return std::make_unique<VDate>(*fStorage);
}

void VDateInMem::Clear()
{
    // Zero passes Check unchanged, and FromDate also takes away the null flag.
    FromDate({});
}

void VDateInMem::ToDate(DateBlock& date, int32_t) const
{
    date = *fStorage;
}

void VDateInMem::ToString(VString& text, const VString* format, int32_t) const
{
    text.FromDate(*fStorage, static_cast<DateFormat>(format ? format->GetLong() : 0));
}

void VDateInMem::ToValue(VValue& target, int32_t) const
{
    target.FromDate(*fStorage);
}

void VDateInMem::FromDate(const DateBlock& date, int32_t)
{
    *fStorage = date;
    Check();
    SetNull(false);
}

void VDateInMem::FromString(const VString& text, int32_t)
{
    if (text.IsNull())
        SetNull();
    else
        FromValue(text);
}

void VDateInMem::FromValue(const VValue& source, int32_t)
{
    // The storage is written before the null state is known; a null source only skips the
    // correction by Check.
    source.ToDate(*fStorage);
    SetNull(source.IsNull());
    if (!IsNull())
        Check();
}

const void* VDateInMem::LoadFromPtr(const void* source, bool)
{
    // The bytes are taken as they are, without Check, so IsValid may be false afterwards.
    std::memmove(fStorage, source, sizeof(DateBlock));
    SetNull(false);
    return static_cast<const char*>(source) + sizeof(DateBlock);
}

void* VDateInMem::WriteToPtr(void* target, bool) const
{
    std::memmove(target, fStorage, sizeof(DateBlock));
    return static_cast<char*>(target) + sizeof(DateBlock);
}

VError VDateInMem::ReadFromStream(VStream* stream, OSType)
{
    // Reading into a local moves the stream past the date even without storage. The order is year,
    // month, day, as WriteToStream has it and the reverse of the memory form.
    DateBlock date;
    date.year = stream->GetWord();
    date.month = stream->GetWord();
    date.day = stream->GetWord();
    if (fStorage)
        *fStorage = date;
    return stream->GetLastError();
}

VError VDateInMem::WriteToStream(VStream* stream, OSType tag) const
{
    // Without storage a zero date goes out, so the stream still gets its three words.
    const DateBlock date = fStorage ? *fStorage : DateBlock{};
    WriteKind(stream, tag);
    *stream << date.year << date.month << date.day;
    return stream->GetLastError();
}
