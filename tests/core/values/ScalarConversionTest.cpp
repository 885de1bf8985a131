// Every scalar kind read through every getter, and set through every setter, as the conversion tables have it.
#include "core/values/VBigLong.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "tests/support/core/CoreTest.h"
#include "tests/support/core/PlainServices.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

// Its low 32 bits are all zero, so adding it to a small number shows whether a conversion keeps 64
// bits: 2^32 + 70000 cut to 32 bits is 70000 again.
constexpr int64_t k2To32 = int64_t{1} << 32;
// From here on a double has no room for odd integers. 2^53 + 1 lies halfway between two doubles
// and goes to the even one, 2^53; 2^53 + 3 goes up to 2^53 + 4.
constexpr int64_t k2To53 = int64_t{1} << 53;

class ScalarConversionTest : public CoreTest {
protected:
    using Maker = std::function<std::unique_ptr<VValue>()>;

    /// The kinds, each holding 1 at first so that a setter that does nothing shows.
    static std::vector<std::pair<const char*, Maker>> Kinds()
    {
        // The order matters: EachKindTakesWhatItsSettersAreGiven pairs these entries with its rows
        // by index, so a kind added or moved here needs its row added or moved there.
        return {{"boolean", [] { return std::make_unique<VBoolean>(1); }},
                {"word", [] { return std::make_unique<VWord>(1); }},
                {"long", [] { return std::make_unique<VLong>(1); }},
                {"hour", [] { return std::make_unique<VHour>(1); }},
                {"long8", [] { return std::make_unique<VLong8>(1); }},
                {"real", [] { return std::make_unique<VReal>(1); }},
                {"date", [] {
                     // The year is 1 because Content reads the year of a date, and an ignored
                     // setter must leave a content of 1 here too.
                     return std::make_unique<VDate>(DateBlock{1, 1, 1});
                 }}};
    }

    /// What the value holds, exactly: integers through GetLong8, reals through GetReal.
    static long double Content(const VValue& value)
    {
        // GetLong8 would cut the fraction off, and 0.25 would pass for 0.
        if (value.GetValueKind() == kValueReal)
            return value.GetReal();
        // The numeric getters of a date give 0 whatever it holds, so they could not show a change;
        // the year stands in for the content. The kind has to be checked before the cast.
        if (value.GetValueKind() == kValueDate)
            return static_cast<VDateInMem const&>(value).GetYear();
        return value.GetLong8();
    }

    static VBigLong Big(int64_t number) { return VBigLong(number); }

    // As a member it is built before the test body runs and outlives every value made there.
    PlainServices fServices;
};

TEST_F(ScalarConversionTest, EachKindAnswersEveryGetter)
{
    // The fields follow the order of the getters in the tuple below, which is also the order that
    // the structured binding names them in. Two columns swapped in one place but not the other
    // would still compile.
    struct Case {
        std::unique_ptr<VValue> value;
        bool boolean;
        int16_t word;
        int32_t number, hour;
        int64_t wide;
        double real;
    };
    // Narrowing keeps the low bits: 70000 as a word is 70000 - 65536 = 4464, and 2^32 + 0xFFFF has
    // sixteen low bits set, which is -1 as a word but 65535 as a long. Reals lose their fraction
    // towards zero, so -2.9 gives -2, while 0.5 still counts as true. An hour answers false even
    // when it is not zero.
    Case cases[] = {
        {std::make_unique<VBoolean>(200), true, 200, 200, 200, 200, 200},
        {std::make_unique<VWord>(-2), true, -2, -2, -2, -2, -2},
        {std::make_unique<VLong>(70000), true, 4464, 70000, 70000, 70000, 70000},
        {std::make_unique<VHour>(-61), false, -61, -61, -61, -61, -61},
        {std::make_unique<VLong8>(k2To32 + 0xFFFF), true, -1, 0xFFFF, 0xFFFF, k2To32 + 0xFFFF, k2To32 + 0xFFFF},
        {std::make_unique<VLong8>(k2To53 + 1), true, 1, 1, 1, k2To53 + 1, 0x1p53},
        {std::make_unique<VLong8>(k2To53 + 3), true, 3, 3, 3, k2To53 + 3, 0x1p53 + 4},
        {std::make_unique<VReal>(-2.9), true, -2, -2, -2, -2, -2.9},
        {std::make_unique<VReal>(0.5), true, 0, 0, 0, 0, 0.5},
        {std::make_unique<VDate>(DateBlock{1, 2, 2003}), false, 0, 0, 0, 0, 0},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [value, boolean, word, number, hour, wide, real] = cases[index];
        EXPECT_EQ(std::tuple(value->GetBoolean(), value->GetWord(), value->GetLong(), value->GetHour(),
                             value->GetLong8(), value->GetReal()),
                  std::tuple(boolean, word, number, hour, wide, real))
            << "case " << index;
        // The block starts with nines so that a ToDate that left it alone would show: a kind
        // without a date has to write zeros.
        DateBlock date{9, 9, 9};
        value->ToDate(date);
        EXPECT_EQ(date.year, value->GetValueKind() == kValueDate ? 2003 : 0);
    }
}

// Pairs each kind with each setter on a fresh null value. A setter that takes effect clears the
// null flag and stores its number; one that the kind ignores leaves the value null, still holding
// 1.
TEST_F(ScalarConversionTest, EachKindTakesWhatItsSettersAreGiven)
{
    using Setter = std::function<void(VValue&)>;
    // One column to a setter, one row to a kind; nothing means that the kind ignores the setter.
    const std::pair<const char*, Setter> setters[] = {
        {"FromBoolean(true)", [](VValue& v) { v.FromBoolean(true); }},
        {"FromWord(-2)", [](VValue& v) { v.FromWord(-2); }},
        {"FromLong(70000)", [](VValue& v) { v.FromLong(70000); }},
        {"FromHour(-5)", [](VValue& v) { v.FromHour(-5); }},
        {"FromLong8(2^32 + 70000)", [](VValue& v) { v.FromLong8(k2To32 + 70000); }},
        {"FromLong8(2^53 + 1)", [](VValue& v) { v.FromLong8(k2To53 + 1); }},
        {"FromReal(70000.7)", [](VValue& v) { v.FromReal(70000.7); }},
        {"FromReal(-1e20)", [](VValue& v) { v.FromReal(-1e20); }},
        {"FromReal(NaN)", [](VValue& v) { v.FromReal(NAN); }},
        {"FromReal(0.25)", [](VValue& v) { v.FromReal(0.25); }},
        {"FromBigLong(2^32 + 70000)", [](VValue& v) { v.FromBigLong(Big(k2To32 + 70000)); }},
    };
    using Row = std::array<std::optional<long double>, std::size(setters)>;
    // NaN is unequal to itself, so the cells that expect it are checked with isnan and not with
    // EXPECT_EQ.
    constexpr long double kNaN = NAN;
    // Cells match the setters by position, and a row that is too short compiles: the cells left
    // out are empty and mean "ignored", as the whole last row does. In the word row, -1e20 first
    // saturates to INT32_MIN, 0x80000000, whose low 16 bits are 0. NaN goes to the lowest long but
    // to the highest long8.
    const Row rows[] = {
        // boolean: anything but zero is true
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        // word: the low 16 bits, of a real once it is a saturated long
        {1, -2, 4464, -5, 4464, 1, 4464, 0, 0, 0, 4464},
        // long
        {1, -2, 70000, -5, 70000, 1, 70000, INT32_MIN, INT32_MIN, 0, 70000},
        // hour
        {std::nullopt, -2, 70000, -5, 70000, 1, 70000, INT32_MIN, INT32_MIN, 0, 70000},
        // long8
        {1, -2, 70000, -5, k2To32 + 70000, k2To53 + 1, 70000, INT64_MIN, INT64_MAX, 0, k2To32 + 70000},
        // real: a 64-bit integer rounds to the nearest real, ties to even
        {1, -2, 70000, -5, k2To32 + 70000, 0x1p53, 70000.7, -1e20, kNaN, 0.25, k2To32 + 70000},
        // date: none of them
        {},
    };
    const auto kinds = Kinds();
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        for (size_t setter = 0; setter < std::size(setters); ++setter) {
            const auto value = kinds[kind].second();
            // SetNull keeps the content, so afterwards the flag tells whether the setter took
            // effect and the 1 tells whether it wrote anything.
            value->SetNull();
            setters[setter].second(*value);
            const std::optional<long double>& expected = rows[kind][setter];
            const long double content = Content(*value);
            SCOPED_TRACE(testing::Message() << kinds[kind].first << " " << setters[setter].first);
            EXPECT_EQ(value->IsNull(), !expected);
            if (expected && std::isnan(*expected))
                EXPECT_TRUE(std::isnan(content));
            else
                EXPECT_EQ(content, expected.value_or(1));
        }
    }
}

TEST_F(ScalarConversionTest, ABigIntegerComesFromEveryKindButTheDate)
{
    // 1e20 is above the largest int64_t, about 9.2e18, so a conversion by way of GetLong8 would
    // fail this case. It is also exact as a double, which makes the digits predictable. The date
    // expects 7, the number that the target starts with, because it writes nothing.
    const std::pair<std::unique_ptr<VValue>, const char*> cases[] = {
        {std::make_unique<VBoolean>(200), "200"},
        {std::make_unique<VWord>(-2), "-2"},
        {std::make_unique<VLong>(INT32_MIN), "-2147483648"},
        {std::make_unique<VHour>(-61), "-61"},
        {std::make_unique<VLong8>(INT64_MIN), "-9223372036854775808"},
        {std::make_unique<VReal>(-2.9), "-2"},
        {std::make_unique<VReal>(1e20), "100000000000000000000"},
        {std::make_unique<VDate>(DateBlock{1, 2, 2003}), "7"},
    };
    for (const auto& [value, expected] : cases) {
        VBigLong target(7);
        value->ToBigLong(target);
        VText text;
        target.ToString(text);
        EXPECT_EQ(text.ToUTF8(), expected);
    }

    // The source holds 5 and the target 3, so the final 3 shows that a null source passes on its
    // null state and not its number.
    VBigLong null(5);
    null.SetNull();
    VLong number(3);
    number.FromBigLong(null);
    EXPECT_TRUE(number.IsNull());
    EXPECT_EQ(number.GetLong(), 3);
}

TEST_F(ScalarConversionTest, EachKindComparesInItsOwnTerms)
{
    // The left side sets the terms: true equals 0.5 because 0.5 read as a boolean is true. 2^32 is
    // greater than 1 only if all 64 bits count, since its low half is 0. A date reads as 0 beside
    // a long, and between dates the month outranks the day, so 2 January comes before 1 February.
    const std::tuple<std::unique_ptr<VValue>, std::unique_ptr<VValue>, int32_t> cases[] = {
        {std::make_unique<VBoolean>(0), std::make_unique<VLong>(5), -1},
        {std::make_unique<VBoolean>(1), std::make_unique<VReal>(0.5), 0},
        {std::make_unique<VHour>(5), std::make_unique<VReal>(6.5), -1},
        {std::make_unique<VHour>(-5), std::make_unique<VLong>(-5), 0},
        {std::make_unique<VLong8>(k2To32), std::make_unique<VLong>(1), 1},
        {std::make_unique<VLong8>(-1), std::make_unique<VLong8>(k2To32), -1},
        {std::make_unique<VLong>(7), std::make_unique<VDate>(DateBlock{1, 1, 2000}), 1},
        {std::make_unique<VDate>(DateBlock{2, 1, 2000}), std::make_unique<VDate>(DateBlock{1, 2, 2000}), -1},
        {std::make_unique<VDate>(DateBlock{1, 1, -5}), std::make_unique<VDate>(), -1},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [first, second, expected] = cases[index];
        EXPECT_EQ(first->CompareTo(*second), expected) << "case " << index;
    }
}

TEST_F(ScalarConversionTest, ViewsWorkOnTheirCallersStorage)
{
    double real = 4.5;
    // With false the view takes the number as it stands; with true, as for the second view below,
    // it sets the storage to zero first. Both views then share one double.
    VRealInMem kept(&real, false);
    EXPECT_FALSE(kept.IsNull());
    EXPECT_EQ(kept.GetReal(), 4.5);
    VRealInMem cleared(&real, true);
    EXPECT_EQ(real, 0);
    cleared.FromLong(-3);
    EXPECT_EQ(kept.GetReal(), -3);

    kept.SetNull();
    EXPECT_FALSE(cleared.IsNull()) << "each view has its own null flag";
    double other = 8;
    VRealInMem source(&other, false);
    source.SetNull();
    cleared = source;
    EXPECT_EQ(kept.GetReal(), 8) << "assignment copies the number";
    EXPECT_FALSE(cleared.IsNull()) << "and leaves the null flag";

    int16_t word = -300;
    VWordInMem view(&word, false);
    const auto clone = view.Clone();
    word = 12;
    EXPECT_EQ(clone->GetValueKind(), kValueWord);
    EXPECT_EQ(clone->GetWord(), -300) << "a clone owns its number";
}

TEST_F(ScalarConversionTest, AnHourHasTheHostReadItsTextWhereAViewReadsANumber)
{
    VHour hour(5);
    hour.FromString(VText("10:30"));
    EXPECT_EQ(hour.GetHour(), 37800);
    VText null("10:30");
    null.SetNull();
    // Made null first, so that the flag found cleared below can only be the doing of FromString.
    hour.SetNull();
    hour.FromString(null);
    EXPECT_FALSE(hour.IsNull()) << "whatever the text's null state";
    EXPECT_EQ(hour.GetHour(), kNotAnHour) << "the host is asked all the same";

    int32_t seconds = 5;
    VHourInMem view(&seconds, false);
    view.FromString(VText("-90.9"));
    // The view reads a plain number and drops the fraction, so "-90.9" gives -90, where VHour
    // would have passed the text to the host.
    EXPECT_EQ(seconds, -90);
    view.FromString(null);
    EXPECT_TRUE(view.IsNull());
    EXPECT_EQ(seconds, -90);
}

TEST_F(ScalarConversionTest, OnlyNumbersAreNumeric)
{
    for (const auto& [name, make] : Kinds()) {
        const auto value = make();
        const ValueKind kind = value->GetValueKind();
        EXPECT_EQ(value->IsNumeric(), kind != kValueBoolean && kind != kValueHour && kind != kValueDate) << name;
        EXPECT_TRUE(value->CanBeEvaluated()) << name;
    }
}

} // namespace
