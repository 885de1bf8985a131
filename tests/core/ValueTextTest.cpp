/*
 * Checks how texts are written from numbers, dates and times, how they are read back, and what a
 * text or a pointer value exchanges with the host. The tests for reading run under the fixture's
 * services, whose separators and date order some of them change first, and compare the results
 * with tables. The tests for the host put a function into gCallQx for one scope. It has to be in
 * place before the value under test calls it, so those tests begin with a HostScope.
 */
#include "core/CoreStartup.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VPointer.h"
#include "core/values/VScalars.h"
#include "tests/support/core/CoreTest.h"
#include "tests/support/core/PlainServices.h"
#include "wire/EngineBlock.h"
#include "wire/TextRoutines.h"

#include <cmath>

using namespace std::string_literals;

namespace {

class ValueTextTest : public CoreTest {
protected:
    struct Typed {
        const char* text;
        ValueKind kind;
        double number = 0; ///< A date as yyyymmdd.
    };

    // Packs the date into one number that a table can hold: 2 January 2003 becomes 2003 * 10000 +
    // 1 * 100 + 2 = 20030102. The tests expect 0 for a text that is no date.
    static int32_t AsNumber(const VValue& value)
    {
        DateBlock date;
        value.ToDate(date);
        return date.year * 10000 + date.month * 100 + date.day;
    }

    static void ExpectKinds(std::initializer_list<Typed> cases)
    {
        for (const auto& [text, kind, number] : cases) {
            // The text is a temporary that ends with this statement, and the pointer deletes the
            // result, so with true the conversion has to give a separate object even when the kind
            // stays a string.
            const std::unique_ptr<VValue> value(VText(text).ConvertToBestKind(true));
            EXPECT_EQ(value->GetValueKind(), kind) << text;
            if (kind != kValueString) {
                EXPECT_EQ(kind == kValueDate ? AsNumber(*value) : value->GetReal(), number) << text;
            }
        }
    }

    PlainServices fServices;
};

/// Puts another host in place for a scope.
class HostScope {
public:
    // Stores the new host and keeps the old one in a single step, for the destructor to put back
    // however the scope ends.
    explicit HostScope(wire::Callback host)
        : fPrevious(std::exchange(gCallQx, host))
    {
    }
    ~HostScope() { gCallQx = fPrevious; }

private:
    wire::Callback fPrevious;
};

/// A host whose texts show what it was given.
void EchoingHost(int16_t selector, wire::EngineBlock* block)
{
    if (selector == wire::kGetVariablePointer) {
        wire::PointerBlock pointer{.isVariable = 1, .range = 0, .variable = {}};
        pointer.variable.name.Assign(block->name.As<std::string>());
        block->handle = platform::NewHandleFrom(&pointer, sizeof pointer);
        return;
    }
    auto& routines = *wire::ToPointer<wire::TextRoutines>(block->param1);
    routines.filled = 1;
    routines.dateToText = [](const DateBlock* date, wire::String255* text, int16_t format) {
        text->Assign(std::to_string(date->year) + " as " + std::to_string(format));
    };
    routines.timeToText = [](int32_t seconds, wire::String255* text, int16_t format) {
        text->Assign(std::to_string(seconds) + "s as " + std::to_string(format));
    };
    routines.applyNumericFormat = [](wire::String255* text, const wire::String255* format) {
        text->Assign(text->As<std::string>() + " by number " + format->As<std::string>());
    };
    routines.applyStringFormat = [](wire::String255* text, const wire::String255* format) {
        text->Assign(text->As<std::string>() + " by text " + format->As<std::string>());
    };
}

} // namespace

TEST_F(ValueTextTest, WritesIntegers)
{
    using enum NumericFormat;
    // Plain hex drops leading zeros, which leaves nothing of 0, while the forms with a width cut
    // or pad: 0x1FF in two digits keeps FF, and 255 in four becomes 00FF. A 32-bit -1 is widened
    // without its sign, hence eight zeros before the eight Fs.
    const std::tuple<int32_t, NumericFormat, const char*> cases[] = {
        {0, kDecimal, "0"},
        {INT32_MIN, kDecimal, "-2147483648"},
        {0, kHex, ""},
        {-1, kHex, "FFFFFFFF"},
        {0x1FF, kHex2, "FF"},
        {255, kHex4, "00FF"},
        {-1, kHex16, "00000000FFFFFFFF"},
        {0x54455854, kFourCharCode, "TEXT"},
        {12, kHost1, "12"},
    };
    VText text;
    for (const auto& [number, format, expected] : cases) {
        text.FromLong(number, format);
        EXPECT_EQ(text.ToUTF8(), expected);
    }
    text.FromLong8(INT64_MIN);
    text.AppendULong(UINT32_MAX);
    EXPECT_EQ(text.ToUTF8(), "-92233720368547758084294967295");

    // The wider forms, the other sets, and the formats that write nothing.
    VMacText mac;
    mac.AppendLong8(int64_t{1} << 32, kHex);
    mac.AppendULong(UINT32_MAX, kHex8);
    mac.AppendLong8(-2, kHex16);
    mac.AppendLong(0x41008E42, kFourCharCode);
    mac.AppendLong(5, static_cast<NumericFormat>(5));
    mac.AppendLong8(5, static_cast<NumericFormat>(22));
    mac.AppendReal(255.9, kHex2);
    mac.AppendReal(-1e20, kDecimal);
    // The literal is split after \x8E because the B and the Fs that follow would be read as more
    // digits of the escape. The s suffix keeps the zero byte from ending the string.
    EXPECT_EQ(mac.ToBytes(), "100000000FFFFFFFFFFFFFFFFFFFFFFFEA\0\x8E"
                             "BFF-1e+20"s);
    VAnsiText ansi;
    ansi.FromLong(-12, kDecimal);
    ansi.AppendReal(2.5, kHost2);
    EXPECT_EQ(ansi.ToUTF8(), "-122.5");
}

TEST_F(ValueTextTest, ReadsNumbersLeniently)
{
    // The columns are GetLong, GetLong8 and GetReal, which can disagree on one text. The wide
    // reading passes over an exponent's letter and sign, so "1e3" gives 13 and "25E-1" gives 251,
    // but stops at a point, so "1.15e2" gives 1. The narrow one keeps the low 32 bits of plain
    // digits, 4294967297 giving 1, but holds a huge number with an exponent to INT32_MAX on either
    // side.
    const std::tuple<const char*, int32_t, int64_t, double> cases[] = {
        {"", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"1,234", 1234, 1234, 1234},
        {"-12.99", -12, -12, -12.99},
        {"5-", 5, 5, -5},
        {"1e3", 1000, 13, 1000},
        {"1.15e2", 115, 1, 115},
        {"25E-1", 2, 251, 2.5},
        {"1.5.5", 1, 1, 1.5},
        {"4294967297", 1, 4294967297, 4294967297},
        {"0.5000000000", 0, 0, 0.5},
        {"3.14159265358979", 3, 3, 3.14159265358979},
        {"-1.e100", -INT32_MAX, -1, -1e100},
        {"1.e99999999999999999999999", INT32_MAX, 1, HUGE_VAL},
        {"1.e-999", 0, 1, 0},
    };
    for (const auto& [digits, number, wide, real] : cases) {
        const VText text(digits);
        EXPECT_EQ(std::tuple(text.GetLong(), text.GetLong8(), text.GetReal()), std::tuple(number, wide, real))
            << digits;
    }
    EXPECT_EQ(VText(("1" + std::string(200, '0')).c_str()).GetReal(), 1e78);
    EXPECT_TRUE(VText("TRUE").GetBoolean() && VText("1").GetBoolean() && !VText("yes").GetBoolean());
}

TEST_F(ValueTextTest, ReadsTimes)
{
    // Hours, minutes and seconds add up: 10 * 3600 + 30 * 60 + 15 = 37815. The longest time that
    // fits is 596523:14:07, which is 2147482800 + 840 + 7 = INT32_MAX.
    const std::pair<const char*, int32_t> cases[] = {
        {"10:30:15", 37815}, {"-1:00", -3600},    {"100:00", 360000}, {"2:15 PM", 51300},
        {"2pm", 50400},      {"12:30 PM", 45000}, {"12:30 AM", 1800}, {"596523:14:07", INT32_MAX},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(VText(text).GetHour(), seconds) << text;
    // One second past INT32_MAX is refused, and so is an hour of 4294967296, which would turn into
    // 0 if it were cut to 32 bits.
    for (const char* text :
         {"", "10", "10:", "10:60", "1:2:3:4", "1:-2", ":30", "PM", "596523:14:08", "4294967296:00", " 10:30", "+1:00"})
        EXPECT_EQ(VText(text).GetHour(), kNotAnHour) << text;
}

TEST_F(ValueTextTest, ReadsDatesInEveryOrder)
{
    // What 1/2/3 means by the value of the order: 0 takes month, day, year and gives 20030102,
    // while 3 takes month, year, day and gives 20020103. The seventh value lies past the six
    // orders and gives no date.
    const int32_t byOrder[] = {20030102, 20030201, 20010203, 20020103, 20020301, 20010302, 0};
    for (int32_t order = 0; const int32_t expected : byOrder) {
        fServices.dateOrder = static_cast<DateOrder>(order++);
        EXPECT_EQ(AsNumber(VText("1/2/3")), expected);
    }
    fServices.dateOrder = kMonthDayYear;
    EXPECT_EQ(AsNumber(VText("1/2/30")), 19300102);
    // Numbers too large for 16 bits have to be refused rather than cut: 65538 would pass for day 2
    // and 67536 for the year 2000.
    for (const char* text : {"12/25", "12/25/", "1/2/-3", "0/2/3", "1/2/3/4", "1/65538/2000", "1/2/67536", "1/2/3 "})
        EXPECT_EQ(AsNumber(VText(text)), 0) << text;
}

TEST_F(ValueTextTest, ClassifiesTypedTextUnderUSSettings)
{
    // Eight digits still make a long, while nine make a real although 123456789 would fit in 32
    // bits. Unlike in the lenient readings, the whole text has to fit its kind, so "1e" and
    // "1.2.3" stay strings.
    ExpectKinds({{"12345678", kValueLong, 12345678},
                 {"-1,234", kValueLong, -1234},
                 {"123456789", kValueReal, 123456789},
                 {"1e5", kValueReal, 1e5},
                 {".5", kValueReal, 0.5},
                 {"12/25/2023", kValueDate, 20231225},
                 {"10:30", kValueHour, 37800},
                 {"true", kValueBoolean, 1},
                 {"FALSE", kValueBoolean, 0},
                 {"", kValueString},
                 {"12 apples", kValueString},
                 {"1e", kValueString},
                 {"1.2.3", kValueString},
                 {"2/30/2023", kValueString},
                 {"-", kValueString}});
    VText plain("plain");
    // With false a text that finds no better kind is given back itself, so nothing here may delete
    // the result.
    EXPECT_EQ(plain.ConvertToBestKind(false), &plain);
    // A text is compared with the words up to its first zero.
    EXPECT_TRUE(VText(u"True\0 and a long tail after it"s).GetBoolean());
    EXPECT_FALSE(VText(u"True and a long tail after it").GetBoolean());
}

TEST_F(ValueTextTest, ClassifiesTypedTextUnderDecimalCommaWithDayFirst)
{
    fServices.decimal = u',';
    fServices.thousands = u' ';
    fServices.dateSeparator = u'.';
    fServices.dateOrder = kDayMonthYear;
    fServices.morning = fServices.evening = "";
    // The settings change what the same characters mean: the space groups digits in "1 234", and
    // "12.25.2023" stays a string because with the day first 25 would be the month.
    ExpectKinds({{"3,25", kValueReal, 3.25},
                 {"1 234", kValueLong, 1234},
                 {"25.12.2023", kValueDate, 20231225},
                 {"22:30", kValueHour, 81000},
                 {"True", kValueBoolean, 1},
                 {"3.25", kValueString},
                 {"12.25.2023", kValueString},
                 {"2 PM", kValueString}});

    VText text("1,");
    text.AppendRealUsingSeparator(0.5, NumericFormat::kDecimal, u'.');
    EXPECT_EQ(text.ToUTF8(), "1,0.5");
}

TEST_F(ValueTextTest, TheHostWritesDatesTimesAndDisplayFormats)
{
    const HostScope host(EchoingHost);
    const auto shown = [](const VValue& value, const VText& format) {
        VText text("old");
        value.ToString(text, &format);
        return text.ToUTF8();
    };
    EXPECT_EQ(shown(VDate({1, 2, 2003}), "4"), "2003 as 4");
    EXPECT_EQ(shown(VHour(90), "2"), "90s as 2");
    EXPECT_EQ(shown(VReal(1.5), "#"), "1.5 by number #");
    EXPECT_EQ(shown(VBoolean(true), "y;n"), "True by text y;n");
    EXPECT_EQ(shown(VLong(7), ""), "7");
}

TEST_F(ValueTextTest, ASilentHostLeavesTheTextAlone)
{
    const HostScope host([](int16_t, wire::EngineBlock*) {});
    VText text("kept");
    text.AppendDate(DateBlock{1, 2, 2003});
    text.AppendHour(5);
    text.ApplyNumericFormat(VText("#"));
    EXPECT_EQ(text.ToUTF8(), "kept");
    EXPECT_EQ(VPointer(text, -1, wire::EngineVarRange::kProcess).GetPointerKind(), VPointer::kToNothing);
}

// A routine of the host that can't make its text for want of memory says so, and the text fails as it does when an
// allocation of the plug-in's own fails, keeping what it held. Before, the date and the time were left out and the
// display format gave back the text unformatted.
TEST_F(ValueTextTest, ATextThatTheHostCantMakeFails)
{
    const HostScope host([](int16_t selector, wire::EngineBlock* block) {
        if (selector != wire::kGetTextRoutines)
            return;
        auto& routines = *wire::ToPointer<wire::TextRoutines>(block->param1);
        routines.filled = 1;
        routines.dateToText = [](const DateBlock*, wire::String255*, int16_t) {};
        routines.timeToText = [](int32_t, wire::String255*, int16_t) {};
        routines.applyNumericFormat = [](wire::String255*, const wire::String255*) {};
        routines.applyStringFormat = [](wire::String255*, const wire::String255*) {};
        // The routines above return without touching their text, so this answer is the only sign
        // of failure. It is the same at each call, which makes all four attempts below fail.
        routines.takeError = [] { return wire::kNoMemoryError; };
    });
    VText text("kept");
    EXPECT_THROW(text.AppendDate(DateBlock{1, 2, 2003}), std::bad_alloc);
    EXPECT_THROW(text.AppendHour(5), std::bad_alloc);
    EXPECT_THROW(text.ApplyNumericFormat(VText("#")), std::bad_alloc);
    EXPECT_THROW(text.ApplyStringFormat(VText("#")), std::bad_alloc);
    EXPECT_EQ(text.ToUTF8(), "kept");
}

TEST_F(ValueTextTest, APointerNamesItsVariableToTheHost)
{
    const HostScope host(EchoingHost);
    const auto sent = [](int32_t element, wire::EngineVarRange range) {
        const platform::OwnedHandle record(VPointer(VText("Total"), element, range).GetPointerHandle());
        return reinterpret_cast<wire::PointerBlock*>(*record)->variable.name.As<std::string>();
    };
    // An interprocess variable gets the byte D7 before its name and element 3 gets {3} after it; a
    // process variable with element -1 gets neither.
    EXPECT_EQ(sent(3, wire::EngineVarRange::kInterprocess), "\xD7Total{3}");
    EXPECT_EQ(sent(-1, wire::EngineVarRange::kProcess), "Total");
}

namespace {

/// What the pointer host below answers, and how many of its bytes.
wire::PointerBlock gAnswer{};
size_t gAnswerSize = sizeof gAnswer;

void PointerHost(int16_t selector, wire::EngineBlock* block)
{
    if (selector == wire::kGetVariablePointer)
        block->handle = platform::NewHandleFrom(&gAnswer, static_cast<int64_t>(gAnswerSize));
}

} // namespace

TEST_F(ValueTextTest, APointerTellsItsKindFromTheHostsRecord)
{
    const HostScope host(PointerHost);
    struct Case {
        uint8_t isVariable;
        int16_t atOffset2, atOffset4;
        VPointer::PointerKind kind;
    };
    // The flag alone makes a variable. Without it, 0 at offset 4 means that nothing is pointed to,
    // even with 5 at offset 2. When offset 4 is set, a number at offset 2 makes a field and 0
    // there a table.
    const Case cases[] = {{0, 5, 0, VPointer::kToNothing},
                          {0, 5, 7, VPointer::kToField},
                          {0, 0, 7, VPointer::kToTable},
                          {1, 0, 0, VPointer::kToVariable}};
    for (const auto& [isVariable, atOffset2, atOffset4, kind] : cases) {
        gAnswer = {.isVariable = isVariable, .range = 0, .field = {atOffset2, atOffset4}};
        const VPointer pointer(VText("x"), -1, wire::EngineVarRange::kLocal);
        EXPECT_EQ(pointer.GetPointerKind(), kind);
        EXPECT_EQ(static_cast<const VPointer&>(*pointer.Clone()).GetPointerKind(), kind);
    }

    // A record shorter than the host's form is completed with zeros.
    gAnswer = {.isVariable = 0, .range = 0, .field = {5, 7}};
    // Four bytes take in the flag, the range and the 5 at offset 2 but not the 7 at offset 4, so
    // that number becomes 0 and the kind is nothing.
    gAnswerSize = 4;
    const VPointer shortAnswer(VText("x"), -1, wire::EngineVarRange::kLocal);
    gAnswerSize = sizeof gAnswer;
    EXPECT_EQ(shortAnswer.GetPointerKind(), VPointer::kToNothing);
    const platform::OwnedHandle record(shortAnswer.GetPointerHandle());
    EXPECT_EQ(platform::HandleBytes(record.get()).size(), sizeof(wire::PointerBlock));

    // The order of the two matters: a pointer can't be compared with a number, but a number takes
    // the pointer as 0, and 5 is greater.
    EXPECT_EQ(shortAnswer.CompareTo(VLong(0)), kNotComparable);
    EXPECT_EQ(VLong(5).CompareTo(shortAnswer), 1) << "a pointer reads as 0";
    EXPECT_EQ(shortAnswer.GetValueKind(), kValuePointer);
    EXPECT_FALSE(shortAnswer.CanBeEvaluated() || shortAnswer.IsNull());
}
