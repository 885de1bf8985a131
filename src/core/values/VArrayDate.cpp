/*
 * Stores dates as whole DateBlock elements and converts, compares, searches and streams them. A
 * value of another kind goes through DateOf before it is stored, compared or searched for, and
 * Compare decides the order in each case. An index without an element reads as a zero date and
 * ignores writes.
 */
#include "core/values/VArrayDate.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"

#include <tuple>

namespace {

// The year decides first, then the month, then the day, and the result is exactly -1, 0 or 1: 31
// December 2001 against 1 January 2002 gives -1.
int32_t Compare(const DateBlock& first, const DateBlock& second)
{
    const auto order = std::tie(first.year, first.month, first.day) <=> std::tie(second.year, second.month, second.day);
    return (order > 0) - (order < 0);
}

DateBlock DateOf(const VValue& value)
{
    // Zeroed first, so that the result is defined even if ToDate writes nothing.
    DateBlock date{};
    value.ToDate(date);
    return date;
}

} // namespace

std::unique_ptr<VValue> VArrayDate::Clone() const
{
    return std::make_unique<VArrayDate>(*this);
}

DateBlock VArrayDate::Get(int32_t index) const
{
    const DateBlock* element = ElementAs<DateBlock>(index);
    return element ? *element : DateBlock{};
}

void VArrayDate::ToString(VString& text, const VString* format, int32_t index) const
{
    // Without this test, the zero date that Get returns for a missing element would be written out
    // as text.
    if (!ElementAs<DateBlock>(index)) {
        text.Clear();
        return;
    }
    text.FromDate(Get(index));
    if (format)
        text.ApplyStringFormat(*format);
}

void VArrayDate::FromDate(const DateBlock& date, int32_t index)
{
    if (DateBlock* element = ElementAs<DateBlock>(index))
        *element = date;
}

void VArrayDate::FromString(const VString& text, int32_t index)
{
    FromValue(text, index);
}

void VArrayDate::FromValue(const VValue& source, int32_t index)
{
    FromDate(DateOf(source), index);
}

int32_t VArrayDate::CompareTo(const VValue& other, bool, int32_t index) const
{
    return Compare(Get(index), DateOf(other));
}

int32_t VArrayDate::CompareElements(const void* first, const void* second) const
{
    return Compare(*static_cast<const DateBlock*>(first), *static_cast<const DateBlock*>(second));
}

int32_t VArrayDate::Find(const DateBlock& date, int32_t start, bool forward, CompareMethod method) const
{
    // Comparing the sign with 0 turns it into an ordering of element against date, which Search
    // tests with the method.
    return Search(start, forward, method, [&](int32_t position) { return Compare(Get(position), date) <=> 0; });
}

int32_t VArrayDate::Find(const VValue& value, int32_t start, bool forward, CompareMethod method) const
{
    return Find(DateOf(value), start, forward, method);
}

void VArrayDate::ReadElements(VStream& stream)
{
    // ReadFromStream has already set the count. The order of the fields must stay that of
    // WriteElements.
    for (DateBlock& date : ElementsAs<DateBlock>()) {
        date.day = stream.GetWord();
        date.month = stream.GetWord();
        date.year = stream.GetWord();
    }
}

void VArrayDate::WriteElements(VStream& stream) const
{
    for (const DateBlock& date : ElementsAs<DateBlock>())
        stream << date.day << date.month << date.year;
}
