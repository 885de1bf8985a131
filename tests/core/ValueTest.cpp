/*
 * Pins down how scalar, date, hour and blob values convert, compare, copy and carry their null
 * state. The tests set a value by one route and read it by another, often from a table of awkward
 * input. Two ways of writing a date are kept apart: some setters carry an impossible day or month
 * over into the calendar, others store the fields as given. Dates are also taken to seconds since
 * year 0 and back. The last test swaps the platform clock, which is shared, and has to restore it.
 */
#include "core/values/VBigLong.h"
#include "core/values/VBlob.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "platform/time/Clock.h"
#include "tests/support/core/CoreTest.h"
#include "tests/support/core/PlainServices.h"

#include <cmath>

namespace {

class ValueTest : public CoreTest {
    // The test framework builds a new fixture for each test, so these services exist before the
    // test's body starts and outlive the values in it.
    PlainServices fServices;
};

} // namespace

TEST_F(ValueTest, RealsNarrowByTruncationAndSaturation)
{
    // The word is taken from the long, not from the real: 70000 keeps its low 16 bits, 70000 -
    // 65536 = 4464, while 1e10 is first held to INT32_MAX, whose low bits give -1. NaN becomes the
    // lowest long but the highest 8-byte number, and counts as true.
    const std::tuple<double, int16_t, int32_t, int64_t, bool> cases[] = {
        {-2.9, -2, -2, -2, true},
        {70000.7, 4464, 70000, 70000, true},
        {1e10, -1, INT32_MAX, 10000000000, true},
        {-1e20, 0, INT32_MIN, INT64_MIN, true},
        {NAN, 0, INT32_MIN, INT64_MAX, true},
        {-0.0, 0, 0, 0, false},
    };
    for (const auto& [real, word, number, wide, truth] : cases) {
        const VReal value(real);
        EXPECT_EQ(std::tuple(value.GetWord(), value.GetLong(), value.GetLong8(), value.GetBoolean()),
                  std::tuple(word, number, wide, truth))
            << real;
    }
}

// The receiver's type mostly decides, so the result depends on the side: a long sees 2.5 as 2 and
// is equal, a real sees 2 and is greater. A word does not narrow its operand, or 70000 would
// become 4464 and compare equal. NaN ranks above 1, and a boolean holding 2 above true.
TEST_F(ValueTest, ComparisonConvertsTheOtherValue)
{
    EXPECT_EQ(VLong(2).CompareTo(VReal(2.5)), 0);
    EXPECT_EQ(VReal(2.5).CompareTo(VLong(2)), 1);
    EXPECT_EQ(VWord(4464).CompareTo(VLong(70000)), -1);
    EXPECT_EQ(VReal(1).CompareTo(VReal(NAN)), -1);
    EXPECT_EQ(VBoolean(2).CompareTo(VBoolean(true)), 1);
    EXPECT_EQ(VDate({31, 12, 1999}).CompareTo(VText("1/1/2000")), -1);
    EXPECT_TRUE(VLong(5) >= VBlob());
    EXPECT_FALSE(VBlob() >= VLong(5));
}

TEST_F(ValueTest, TheNullStateTravelsOnlyInward)
{
    VReal source(7);
    source.SetNull();
    VLong target(1);
    target.FromValue(source);
    // The number comes over together with the null flag. Clone and ToValue leave the flag behind,
    // and ToValue even clears it in a target that was null.
    EXPECT_TRUE(target.IsNull() && target.GetLong() == 7);
    EXPECT_FALSE(target.Clone()->IsNull());
    source.ToValue(target);
    EXPECT_FALSE(target.IsNull());

    VText text;
    text.SetNull();
    // A null text sets the flag and leaves the number at 7, instead of converting the empty text.
    target.FromString(text);
    EXPECT_TRUE(target.IsNull() && target.GetLong() == 7);

    VHour hour(5);
    // An hour takes no boolean: it keeps its 5 and answers false.
    hour.FromBoolean(true);
    EXPECT_TRUE(!hour.GetBoolean() && hour.GetHour() == 5);
}

TEST_F(ValueTest, ViewsShareStorageAndCopiesDoNot)
{
    int32_t storage = 4;
    // The view writes straight into the variable, which therefore has to outlive it.
    VLongInMem view(&storage, false);
    EXPECT_FALSE(view.IsNull());
    view.FromString(VText("12"));
    EXPECT_EQ(storage, 12);

    VDate original({1, 2, 2003});
    VDate copy = original;
    VDate assigned;
    assigned = original;
    // Clearing the original after both copies were made shows that neither shares its storage.
    original.Clear();
    EXPECT_EQ(copy.GetYear(), 2003);
    EXPECT_EQ(assigned.GetYear(), 2003);

    const VBlob blob("abc", 3);
    const auto clone = blob.Clone();
    EXPECT_EQ(std::string_view(static_cast<VBlob&>(*clone).LockAndGetData(), 3), "abc");
}

TEST_F(ValueTest, ABlobKeepsACopyOfItsBytesAndNothingElse)
{
    char bytes[] = "abc";
    const VBlob blob(bytes, 3);
    // The source changes after construction, so a blob that kept just the pointer would now read
    // "zbc".
    bytes[0] = 'z';
    EXPECT_EQ(blob.GetLength(), 3);
    EXPECT_EQ(std::string_view(blob.LockAndGetData(), 3), "abc");
    EXPECT_EQ(blob.LockAndGetData(), blob.LockAndGetData()) << "the bytes stay in place";
    EXPECT_EQ(std::tuple(blob.GetValueKind(), blob.CanBeEvaluated(), blob.IsNull()),
              std::tuple(kValueBlob, false, false));

    const VBlob empty;
    EXPECT_EQ(empty.LockAndGetData(), nullptr);
    const auto emptyClone = empty.Clone();
    EXPECT_EQ(static_cast<const VBlob&>(*emptyClone).GetLength(), 0);
    // A refused length leaves a blob without data, and cloning it must cope with that too.
    const VBlob refused(bytes, -1);
    EXPECT_EQ(refused.LockAndGetData(), nullptr) << "no memory for a length below 0";
    EXPECT_EQ(static_cast<const VBlob&>(*refused.Clone()).LockAndGetData(), nullptr);
}

TEST_F(ValueTest, TheFactoryMakesAnEmptyValueForOtherKinds)
{
    for (const int32_t kind : {1, 2, 3, 4, 5, 6, 7, 8, 100, 101, 102, 104, 105, 106, 107})
        EXPECT_EQ(NewValueFromValueKind(static_cast<ValueKind>(kind))->GetValueKind(), kind);
    for (const int32_t kind : {-1, 0, 9, 12, 13, 103, 109})
        EXPECT_EQ(NewValueFromValueKind(static_cast<ValueKind>(kind))->GetValueKind(), kValueEmpty);
    // What the factory makes for an hour answers -1, which can't be mistaken for midnight.
    EXPECT_EQ(NewValueFromValueKind(kValueHour)->GetHour(), -1);
}

TEST_F(ValueTest, DatesRunOnIntoTheCalendar)
{
    // Days and months run on in both directions: 31/2/2003 is three days past the 28th, so
    // 3/3/2003. For 0/14/2003, month 14 is February 2004, and day 0 of it is 31/1/2004. The date
    // of three zeros is the empty one and stays as it is.
    const std::pair<DateBlock, DateBlock> cases[] = {
        {{31, 2, 2003}, {3, 3, 2003}},  {{0, 3, 2004}, {29, 2, 2004}},   {{15, -1, 2003}, {15, 11, 2002}},
        {{0, 14, 2003}, {31, 1, 2004}}, {{15, 6, -1}, {19, 7, -1}},      {{0, 0, 0}, {0, 0, 0}},
        {{0, 1, 2004}, {31, 12, 2003}}, {{15, 0, 2003}, {15, 12, 2002}}, {{15, 14, 2003}, {15, 2, 2004}},
    };
    for (const auto& [given, expected] : cases) {
        VDate date;
        date.FromDate(given);
        EXPECT_EQ(date.CompareTo(expected), 0) << given.day << '/' << given.month << '/' << given.year;
    }
    // Year 0 counts as a leap year: 2000 years hold 5 * 146097 = 730485 days of 86400 seconds.
    EXPECT_EQ(VDate({1, 1, 2000}).GetSecondsSinceYear0(), 63113904000);
    EXPECT_EQ(VDate({1, 1, 2000}).GetWeekDay(), 6);
    VDate date;
    // The last second of the 60th day of 1904. January has 31 days, so that is 29 February.
    date.FromSecondsSince(60 * kSecondsPerDay - 1, 1904);
    EXPECT_EQ(date.CompareTo(DateBlock{29, 2, 1904}), 0);
    EXPECT_FALSE(VDate({29, 2, 1900}).IsValid());
    EXPECT_FALSE(VDate({1, 1, 0}).IsValid());
}

TEST_F(ValueTest, SecondsBeforeYear0CountAsAMirrorImage)
{
    // Division rounds toward zero, so -1 still falls on 1/1/0, and -86401 is the first value here
    // to reach the day before.
    const std::pair<int64_t, DateBlock> cases[] = {
        {0, {1, 1, 0}},           {-1, {1, 1, 0}},       {-86401, {31, 12, -1}},
        {-14342400, {19, 7, -1}}, {31622400, {1, 1, 1}}, {86399, {1, 1, 0}},
    };
    for (const auto& [seconds, expected] : cases) {
        VDate date({9, 9, 9});
        date.SetNull();
        date.FromSecondsSinceYear0(seconds);
        EXPECT_EQ(*date.GetPointer(), expected) << seconds;
        EXPECT_TRUE(date.IsNull()) << "the null flag is not touched";
    }
    // This is 166 days before 1/1/0, and counting those back in the calendar gives 19/7/-1, as in
    // the table. Dates before year 0 therefore do not survive the round trip.
    EXPECT_EQ(VDate({15, 6, -1}).GetSecondsSinceYear0(), -14342400);
    EXPECT_TRUE(VDate({29, 2, 2000}).IsValid());
    EXPECT_FALSE(VDate({0, 0, 0}).IsValid());
    EXPECT_EQ(VDate({1, 1, 1}).GetWeekDay(), 1);
    EXPECT_EQ(VDate({31, 12, 9999}).GetWeekDay(), 5);
    EXPECT_EQ(VHour(3725).GetSecondsCount(), 5);
    EXPECT_EQ(VHour(-61).GetSecondsCount(), -1);
}

TEST_F(ValueTest, OnlyTheDateSettersBringADateIntoTheCalendar)
{
    // The empty date stays empty on every way in.
    VDate date({5, 5, 2005});
    date.FromValue(VDate());
    EXPECT_EQ(*date.GetPointer(), DateBlock{});
    date.FromDate({5, 5, 2005});
    date.FromString(VText("not a date"));
    EXPECT_EQ(*date.GetPointer(), DateBlock{});
    // The text is read with the month first, then 31 February is carried over into March.
    date.FromString(VText("2/31/2003"));
    EXPECT_EQ(*date.GetPointer(), (DateBlock{3, 3, 2003}));

    // A null text makes the date null and leaves it; a null date given as a value is taken as it is.
    VText null;
    null.SetNull();
    date.FromString(null);
    EXPECT_TRUE(date.IsNull());
    EXPECT_EQ(*date.GetPointer(), (DateBlock{3, 3, 2003}));
    VDate nullDate({31, 2, 2003});
    nullDate.SetNull();
    date.FromValue(nullDate);
    EXPECT_TRUE(date.IsNull());
    EXPECT_EQ(*date.GetPointer(), (DateBlock{31, 2, 2003}));

    // The raw form, the stream and the field setters store the fields as they come.
    const DateBlock raw{31, 2, 2003};
    VDate loaded;
    loaded.SetNull();
    // LoadFromPtr answers the address just past the block, as WriteToPtr does below, and clears
    // the null flag without correcting 31 February.
    EXPECT_EQ(loaded.LoadFromPtr(&raw), &raw + 1);
    EXPECT_FALSE(loaded.IsNull());
    EXPECT_EQ(*loaded.GetPointer(), raw);
    loaded.SetDay(40);
    DateBlock written{};
    EXPECT_EQ(loaded.WriteToPtr(&written), &written + 1);
    EXPECT_EQ(written, (DateBlock{40, 2, 2003}));

    VLong number(1);
    VDate({1, 2, 2003}).ToValue(number);
    EXPECT_EQ(number.GetLong(), 1) << "a long takes no date";
    VText text;
    VDate({1, 2, 2003}).ToValue(text);
    EXPECT_TRUE(text.IsEmpty() && !text.IsNull()) << "without the host's routines a date has no text";
}

TEST_F(ValueTest, EveryDateGoesToSecondsAndBack)
{
    // Year 0 has 366 days, so 1/1/1 lies at 366 * 86400 seconds.
    int64_t seconds = 31622400;
    VDate date, back;
    for (int16_t year = 1; year <= 9999; ++year) {
        for (int16_t month = 1; month <= 12; ++month) {
            // Each month starts with a raw write through the pointer. SetDay does not carry over,
            // so the day after the last one is invalid and ends the loop; a setter that carried
            // would run on into the next month.
            for (*date.GetPointer() = {1, month, year}; date.IsValid(); date.SetDay(date.GetDay() + 1)) {
                back.FromSecondsSinceYear0(seconds);
                // FAIL leaves the test at the first wrong date, which spares the log up to
                // millions of further messages.
                if (date.GetSecondsSinceYear0() != seconds || *back.GetPointer() != *date.GetPointer())
                    FAIL() << date.GetDay() << '/' << month << '/' << year;
                seconds += kSecondsPerDay;
            }
        }
    }
    // The total proves that no day was skipped: years 0 to 9999 hold 25 * 146097 = 3652425 days.
    EXPECT_EQ(seconds, int64_t{3652425} * kSecondsPerDay);
}

TEST_F(ValueTest, TodayAndNowFollowTheClock)
{
    platform::UseVirtualClock();
    platform::SetTime({.year = 2031, .month = 5, .day = 4, .hour = 1, .minute = 2, .second = 5});
    VDate today;
    today.FromToday();
    VHour now;
    now.FromNow();
    // The real clock is restored before the checks, since both values have been taken by then. The
    // hour is 1 * 3600 + 2 * 60 + 5 = 3725 seconds.
    platform::ResetClock();
    EXPECT_EQ(today.CompareTo(DateBlock{4, 5, 2031}), 0);
    EXPECT_EQ(now.GetHour(), 3725);
}
