#include "core/strings/VString.h"
#include "core/values/VBigLong.h"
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

std::string TextOf(const VBigLongInMem& number)
{
    VText text;
    number.ToString(text);
    return text.ToUTF8();
}

TEST_F(BigLongTest, TextConvertsExactly)
{
    const char* mostNegative = "-170141183460469231731687303715884105728";
    const std::pair<const char*, const char*> cases[] = {
        {"1,234", "1234"}, {"12-3", "-123"}, {"-", "0"}, {"4294967296", "4294967296"}, {mostNegative, mostNegative},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextOf(Parse(text)), expected);
}

TEST_F(BigLongTest, ArithmeticExtendsTheSignAndWrapsAtTheWidth)
{
    EXPECT_EQ(TextOf(VLong16(5) + VLong12(-1)), "4");
    EXPECT_EQ(TextOf(VLong12(-1) - VLong16(5)), "-6");
    EXPECT_EQ(TextOf(Parse("10000000000000000000") * VLong12(-3)), "-30000000000000000000");
    EXPECT_EQ(TextOf(VLong12(1 << 16) * Parse("1208925819614629174706176")), "0");
    EXPECT_EQ(TextOf(VLong16(-7) / VLong12(2)), "-3");
    EXPECT_EQ(TextOf(VLong16(100) / VLong16(0)), "-1");
    EXPECT_EQ(TextOf(VLong16(-100) / VLong16(0)), "1");
    EXPECT_EQ(VLong16(0).CompareTo(VLong12(-1)), 1);
    EXPECT_EQ(VLong12(4).CompareTo(VLong(5)), -1);

    VLong12 high(1), low(-1);
    high.RoL1(low);
    EXPECT_EQ(TextOf(high) + TextOf(low), "3-2");
}

TEST_F(BigLongTest, ConvertsAsAValue)
{
    VBigLong number = Parse("4294967296");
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

} // namespace
