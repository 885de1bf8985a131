#include "workbench/format/Conventions.h"

#include "platform/base/BigEndian.h"
#include "platform/resources/Resources.h"

namespace workbench {

namespace {

// 'itl0'
constexpr size_t kDecimalAt = 0;
constexpr size_t kThousandsAt = 1;
constexpr size_t kDateOrderAt = 7;
constexpr size_t kDateSeparatorAt = 9;
constexpr size_t kMorningAt = 12;
constexpr size_t kEveningAt = 16;
constexpr size_t kTimeSeparatorAt = 20;
constexpr size_t kSuffixWidth = 4;
constexpr const char* kDateOrders[] = {"mdy", "dmy", "ymd", "myd", "dym", "ydm"};

// 'itl1': the days, then the months
constexpr size_t kNameWidth = 16;
constexpr int32_t kDaysInWeek = 7;

std::string Suffix(std::string_view record, size_t at)
{
    const std::string_view field = record.substr(at, kSuffixWidth);
    const std::string text(field.substr(0, field.find('\0')));
    return text.empty() || text.starts_with(' ') ? text : ' ' + text;
}

std::string NthName(int32_t index)
{
    ByteReader names(platform::HandleBytes(platform::GetResource(FourCC("itl1"), 0)));
    names.Skip(size_t(index) * kNameWidth);
    return std::string(names.PString(kNameWidth));
}

} // namespace

Conventions Conventions::Current()
{
    Conventions conventions;
    const std::string_view record = platform::HandleText(platform::GetResource(FourCC("itl0"), 0));
    if (record.size() <= kTimeSeparatorAt)
        return conventions;
    conventions.decimal = record[kDecimalAt];
    conventions.thousands = record[kThousandsAt];
    conventions.dateSeparator = record[kDateSeparatorAt];
    conventions.timeSeparator = record[kTimeSeparatorAt];
    if (const auto order = uint8_t(record[kDateOrderAt]); order < std::size(kDateOrders))
        conventions.dateOrder = kDateOrders[order];
    conventions.morning = Suffix(record, kMorningAt);
    conventions.evening = Suffix(record, kEveningAt);
    return conventions;
}

std::string WeekDayName(int32_t dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= kDaysInWeek ? NthName(dayOfWeek - 1) : "";
}

std::string MonthName(int32_t month)
{
    return month >= 1 && month <= 12 ? NthName(kDaysInWeek + month - 1) : "";
}

} // namespace workbench
