/*
 * Checks integers of 12 and 16 bytes: their text, arithmetic, null flag, raw bytes and exchange
 * with other values. Most results are compared as decimal text, because they don't fit in a
 * built-in integer. Numbers too large for a literal are parsed from text first, so the tests of
 * arithmetic rely on the parsing that the first test checks.
 */
#include "core/strings/VString.h"
#include "core/values/VBigLong.h"
#include "core/values/VDate.h"
#include "core/values/VScalars.h"
#include "tests/support/core/CoreTest.h"

namespace {

using BigLongTest = CoreTest;

VBigLong Parse(const char* text)
{
    VBigLong number;
    number.FromString(VText(text));
    return number;
}

// Taking the common base lets one helper print both widths.
std::string TextOf(const VBigLongInMem& number)
{
    VText text;
    number.ToString(text);
    return text.ToUTF8();
}

TEST_F(BigLongTest, TextConvertsExactly)
{
    // This is -(2^127), the lowest value of 16 bytes. Its positive counterpart doesn't fit, which
    // makes it the edge case for both parsing and printing.
    const char* mostNegative = "-170141183460469231731687303715884105728";
    // Separators are skipped, and a minus sign counts even between digits.
    const std::pair<const char*, const char*> cases[] = {
        {"1,234", "1234"}, {"12-3", "-123"}, {"-", "0"}, {"4294967296", "4294967296"}, {mostNegative, mostNegative},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextOf(Parse(text)), expected);
}

TEST_F(BigLongTest, ArithmeticExtendsTheSignAndWrapsAtTheWidth)
{
    // The 12-byte -1 must be widened with its sign; filled up with zeros it would count as 2^96 -
    // 1.
    EXPECT_EQ(TextOf(VLong16(5) + VLong12(-1)), "4");
    EXPECT_EQ(TextOf(VLong12(-1) - VLong16(5)), "-6");
    EXPECT_EQ(TextOf(Parse("10000000000000000000") * VLong12(-3)), "-30000000000000000000");
    // 2^16 times 2^80 is 2^96, one bit more than 12 bytes hold. The result has the width of the
    // left operand, so it wraps to 0.
    EXPECT_EQ(TextOf(VLong12(1 << 16) * Parse("1208925819614629174706176")), "0");
    EXPECT_EQ(TextOf(VLong16(-7) / VLong12(2)), "-3");
    EXPECT_EQ(TextOf(VLong16(7) / VLong16(-2)) + TextOf(VLong16(7) / VLong16(2)), "-33");
    // Division by zero doesn't fail: it gives -1 for a positive dividend and 1 for a negative one.
    EXPECT_EQ(TextOf(VLong16(100) / VLong16(0)), "-1");
    EXPECT_EQ(TextOf(VLong16(-100) / VLong16(0)), "1");
    EXPECT_EQ(VLong16(0).CompareTo(VLong12(-1)), 1);
    EXPECT_EQ(VLong12(4).CompareTo(VLong(5)), -1);

    VLong12 high(1), low(-1);
    // The two numbers shift left as one: the top bit of low moves into high, making 1 * 2 + 1 = 3,
    // and low goes from -1 to -2.
    high.RoL1(low);
    EXPECT_EQ(TextOf(high) + TextOf(low), "3-2");
}

TEST_F(BigLongTest, ConvertsAsAValue)
{
    VBigLong number = Parse("4294967296");
    // 2^32 has four zero low bytes, so the long is 0 although the number itself is true.
    EXPECT_EQ(number.GetLong(), 0);
    EXPECT_TRUE(number.GetBoolean());
    number.FromReal(-2.5);
    EXPECT_EQ(number.GetReal(), -2);
    number.FromReal(1e20);
    EXPECT_EQ(TextOf(number), "100000000000000000000");
    number.SetNull();
    EXPECT_TRUE(number.Clone()->IsNull());
    number.Clear();
    EXPECT_FALSE(number.IsNull() || number.GetBoolean());
}

TEST_F(BigLongTest, TransfersBetweenWidthsKeepTheSign)
{
    VBigLong wide(7);
    wide.SetNull();
    // A source that isn't null also clears the target's null flag.
    wide.FromBigLong(VLong12(-1));
    EXPECT_FALSE(wide.IsNull());
    EXPECT_EQ(TextOf(wide), "-1");

    VLong12 narrow(3);
    Parse("-1267650600228229401496703205377").ToBigLong(narrow); // -(2^100 + 1): its low 12 bytes are -1
    EXPECT_EQ(TextOf(narrow), "-1");

    VBigLong null = Parse("12");
    null.SetNull();
    narrow.FromBigLong(null);
    EXPECT_TRUE(narrow.IsNull());
    EXPECT_EQ(TextOf(narrow), "-1") << "a null source leaves the bytes";
    const auto clone = narrow.Clone();
    // The clone keeps the width of 12 bytes as well as the null flag.
    EXPECT_EQ(clone->GetSpace(), 12);
    EXPECT_TRUE(clone->IsNull());

    VText nullText("99");
    nullText.SetNull();
    narrow.SetNull(false);
    narrow.FromString(nullText);
    EXPECT_TRUE(narrow.IsNull());
    EXPECT_EQ(TextOf(narrow), "-1") << "a null text leaves the bytes";

    VText text("old");
    text.FromBigLong(null);
    EXPECT_TRUE(text.IsNull());
    text.FromBigLong(Parse("-98765432109876543210"));
    EXPECT_EQ(text.ToUTF8(), "-98765432109876543210");
}

TEST_F(BigLongTest, TheLowBytesAnswerTheNarrowGetters)
{
    // The lowest ten bytes are zero, so even the 64-bit getter gives 0; the real still gets the
    // whole value.
    const VBigLong number = Parse("-1208925819614629174706176"); // -(2^80)
    EXPECT_EQ(std::tuple(number.GetWord(), number.GetLong(), number.GetHour(), number.GetLong8(), number.GetReal()),
              std::tuple(int16_t{0}, 0, 0, int64_t{0}, -0x1p80));
    EXPECT_TRUE(number.GetBoolean()) << "every byte counts";
    const VBigLong small = Parse("-70000");
    EXPECT_EQ(std::tuple(small.GetWord(), small.GetLong(), small.GetLong8()),
              std::tuple(int16_t{-4464}, -70000, int64_t{-70000}));
    EXPECT_TRUE(number.IsNumeric() && number.CanBeEvaluated());

    VBigLong set;
    set.SetNull();
    set.FromWord(-2);
    EXPECT_EQ(TextOf(set), "-2");
    set.FromBoolean(true);
    EXPECT_EQ(TextOf(set), "1");
    set.FromLong8(INT64_MIN);
    EXPECT_EQ(TextOf(set), "-9223372036854775808");
    EXPECT_TRUE(set.IsNull()) << "the integer setters leave the null flag";
    EXPECT_EQ(TextOf(-VLong12(5)), "-5");
    // The negated INT64_MIN doesn't fit in 64 bits, but it does in 16 bytes.
    set.Negates();
    EXPECT_EQ(TextOf(set), "9223372036854775808");
}

TEST_F(BigLongTest, ItHandsItselfOnOnlyThroughTheOthersSetters)
{
    VLong number(9);
    number.SetNull();
    // Handing 42 to a long this way leaves it at 0 and not null; FromValue on the long's side
    // brings the number across.
    Parse("42").ToValue(number);
    EXPECT_EQ(number.GetLong(), 0);
    EXPECT_FALSE(number.IsNull());
    number.FromValue(Parse("42"));
    EXPECT_EQ(number.GetLong(), 42);

    VBigLong big = Parse("5");
    const VEmpty empty;
    // Neither a long passed as a value nor a date changes the number, so it is still 5.
    big.FromValue(VLong(8));
    big.FromDate({1, 2, 2003});
    EXPECT_EQ(TextOf(big), "5");
    EXPECT_EQ(big.CompareTo(VLong(5)), 0);
    // A date or an empty value compares like zero: 5 is above it, -3 below, and 0 equal.
    EXPECT_EQ(big.CompareTo(VDate({1, 2, 2003})), 1);
    EXPECT_EQ(Parse("-3").CompareTo(empty), -1);
    EXPECT_EQ(VBigLong().CompareTo(VDate({1, 2, 2003})), 0);

    // The raw form is the bytes, least significant first.
    uint8_t bytes[16] = {0x01, 0x02};
    // Both raw calls return the position just past the 16 bytes, so calls can be chained through a
    // buffer.
    EXPECT_EQ(big.LoadFromPtr(bytes), bytes + 16);
    EXPECT_EQ(big.GetLong(), 0x0201);
    uint8_t copy[16] = {};
    EXPECT_EQ(big.WriteToPtr(copy), copy + 16);
    EXPECT_EQ(std::vector(copy, copy + 16), std::vector(bytes, bytes + 16));
    EXPECT_EQ(big.GetSpace(), 16);
}

} // namespace
