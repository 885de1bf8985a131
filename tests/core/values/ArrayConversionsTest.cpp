// An array answers the value interface one element at a time, converting between its element kind and the others.
#include "core/values/VArrays.h"
#include "core/values/VBigLong.h"
#include "core/values/VDate.h"
#include "core/values/VScalars.h"
#include "tests/support/core/CoreTest.h"
#include "tests/support/core/PlainServices.h"

#include <sstream>

namespace {

using ArrayConversionsTest = CoreTest;
using Arrays = std::vector<std::unique_ptr<VArrayValue>>;
using Setter = void (*)(VArrayValue&);

// The order is day, month, year. Day and month differ, so a swap of the two would show as
// 3/2/2000.
constexpr DateBlock kSecondOfMarch{2, 3, 2000};

/// One element of every kind, in the order boolean, word, long, hour, real, date, string, image.
Arrays OneOfEach()
{
    // The tests pick arrays by their index here, such as 5 for the date array and 7 for the image
    // array, and the expected rows follow the same order, so a kind added in the middle shifts
    // them all. Each array has one element, which makes position 2 the first one outside.
    Arrays arrays;
    arrays.push_back(std::make_unique<VArrayBoolean>(1));
    arrays.push_back(std::make_unique<VArrayWord>(1));
    arrays.push_back(std::make_unique<VArrayLong>(1));
    arrays.push_back(std::make_unique<VArrayHour>(1));
    arrays.push_back(std::make_unique<VArrayReal>(1));
    arrays.push_back(std::make_unique<VArrayDate>(1));
    arrays.push_back(std::make_unique<VArrayString>(1));
    arrays.push_back(std::make_unique<VArrayImage>(1));
    return arrays;
}

// Plain values are read with the default index, while an array is given the position of the
// element wanted.
std::string Text(const VValue& value, int32_t index = kCurrentElement)
{
    VText text;
    value.ToString(text, nullptr, index);
    return text.ToUTF8();
}

/// What every getter makes of one element. The big integer, the date and the real start as 77, 9/9/9 and -1, so
/// that a getter that leaves its target alone shows.
std::string Readings(const VValue& value, int32_t index)
{
    VBigLong big(77);
    value.ToBigLong(big, index);
    DateBlock date{9, 9, 9};
    value.ToDate(date, index);
    VReal real(-1);
    value.ToValue(real, index);
    std::ostringstream out;
    out.precision(12);
    // GetLong8 has to stay the sixth field, because WithoutLong8 finds it by counting spaces; the
    // five numbers before it contain none.
    out << value.GetBoolean(index) << ' ' << value.GetWord(index) << ' ' << value.GetLong(index) << ' '
        << value.GetHour(index) << ' ' << value.GetReal(index) << ' ' << value.GetLong8(index) << ' ' << Text(big)
        << ' ' << date.day << '/' << date.month << '/' << date.year << " '" << Text(value, index) << "' "
        << real.GetReal();
    return out.str();
}

/// A text's readings as an element gives them: no element has a 64-bit reading.
std::string WithoutLong8(std::string readings)
{
    // Each round moves field just past the next space, so five rounds end at the start of the
    // sixth field. In "a b c d e f g" that is f, which becomes 0 while the rest stays.
    size_t field = 0;
    for (int space = 0; space < 5; ++space)
        field = readings.find(' ', field) + 1;
    return readings.replace(field, readings.find(' ', field) - field, "0");
}

/// The element in its own kind: "-" for a position without a string or an image.
std::string Element(const VArrayValue& array)
{
    std::ostringstream out;
    // The default of six digits would print 4294967296 as 4.29497e+09 and round -70000.9 to
    // -70000.9's first six digits.
    out.precision(12);
    DateBlock date{};
    switch (array.GetElemValueKind()) {
    case kValueBoolean: out << array.GetBoolean(1); break;
    case kValueDate: array.ToDate(date, 1), out << date.day << '/' << date.month << '/' << date.year; break;
    case kValueString: {
        // The switch on the element kind is what makes this downcast valid. The quotes keep an
        // empty string, '', apart from a null pointer, "-": a string element that is given a date
        // becomes the former.
        const VString* string = static_cast<const VArrayString&>(array).GetVString(1);
        out << (string ? "'" + string->ToUTF8() + "'" : "-");
        break;
    }
    case kValueImage: out << (static_cast<const VArrayImage&>(array).GetVImage<VValue>(1) ? "image" : "-"); break;
    default: out << array.GetReal(1);
    }
    return out.str();
}

TEST_F(ArrayConversionsTest, EachKindReadsItsElementAsEveryOtherKind)
{
    const PlainServices services;
    Arrays arrays = OneOfEach();
    arrays[0]->FromBoolean(true, 1);
    arrays[1]->FromWord(-2, 1);
    // 70000 doesn't fit in 16 bits, so the word getter wraps it to 70000 - 65536 = 4464 while the
    // wider getters keep it.
    arrays[2]->FromLong(70'000, 1);
    arrays[3]->FromHour(3600, 1);
    // The integer getters and the big integer cut toward zero, giving -3 rather than -4; only the
    // real readings and the text keep the fraction.
    arrays[4]->FromReal(-3.9, 1);
    arrays[5]->FromDate(kSecondOfMarch, 1);
    arrays[6]->FromString(VText("12.5"), 1);
    // The expected text comes from a text's own conversion of the same hour, so the row doesn't
    // depend on how an hour is spelled.
    VText hourText;
    hourText.FromHour(3600);

    // Columns: boolean, word, long, hour, real, 64-bit long, big integer, date, text, the value that it gives a real.
    const std::string expected[] = {
        "1 1 1 1 1 0 1 0/0/0 '' 1",
        "1 -2 -2 -2 -2 0 -2 0/0/0 '-2' -2",
        "1 4464 70000 70000 70000 0 70000 0/0/0 '70000' 70000",
        "1 3600 3600 3600 3600 0 3600 0/0/0 '" + hourText.ToUTF8() + "' 3600",
        "1 -3 -3 -3 -3.9 0 -3 0/0/0 '-3.9' -3.9",
        "0 0 0 0 0 0 77 2/3/2000 '' -1",
        WithoutLong8(Readings(VText("12.5"), kCurrentElement)),
        "0 0 0 0 0 0 77 0/0/0 '' 0",
    };
    for (size_t kind = 0; kind < arrays.size(); ++kind) {
        const VArrayValue& array = *arrays[kind];
        EXPECT_EQ(Readings(array, 1), expected[kind]) << array.GetValueKind();
        // Date and image arrays write nothing to the big integer, so it still reads 77, even at
        // the valid position 1.
        const bool keepsItsTargets = kind == 5 || kind == 7;
        // Position 2 is outside each array, yet the date target is overwritten: 9/9/9 becomes
        // 0/0/0 for every kind. The real target keeps its -1 only with the date array; an image
        // array sets it to 0.
        EXPECT_EQ(Readings(array, 2), keepsItsTargets ? "0 0 0 0 0 0 77 0/0/0 '' " + std::string(kind == 5 ? "-1" : "0")
                                                      : "0 0 0 0 0 0 0 0/0/0 '' 0")
            << array.GetValueKind();
    }
}

TEST_F(ArrayConversionsTest, EachSetterConvertsToTheElementKind)
{
    const PlainServices services;
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing; their
        // auto& parameter becomes VArrayValue& in the conversion.
        Setter set;
        std::string_view expected; // Boolean, word, long, hour, real, date, string and image element.
    };
    // The inputs are chosen for their edges. -70000 wraps to -4464 in a word, and 0x1'0000'0000
    // has 32 zero low bits, so word, long and hour get 0 while the boolean is still true and the
    // real holds 4294967296. A date clears the numeric elements, and a number clears the date.
    const Case cases[] = {
        {[](auto& array) { array.FromBoolean(true, 1); }, "1 1 1 1 1 0/0/0 'True' -"},
        {[](auto& array) { array.FromWord(-2, 1); }, "1 -2 -2 -2 -2 0/0/0 '-2' -"},
        {[](auto& array) { array.FromLong(70'000, 1); }, "1 4464 70000 70000 70000 0/0/0 '70000' -"},
        {[](auto& array) { array.FromHour(-70'000, 1); }, "1 -4464 -70000 -70000 -70000 0/0/0 '' -"},
        {[](auto& array) { array.FromReal(-70'000.9, 1); }, "1 -4464 -70000 -70000 -70000.9 0/0/0 '-70000.9' -"},
        {[](auto& array) { array.FromBigLong(VBigLong(0x1'0000'0000), 1); }, "1 0 0 0 4294967296 0/0/0 '4294967296' -"},
        {[](auto& array) { array.FromDate(kSecondOfMarch, 1); }, "0 0 0 0 0 2/3/2000 '' -"},
        {[](auto& array) { array.FromValue(VLong(7), 1); }, "1 7 7 7 7 0/0/0 '7' -"},
        {[](auto& array) { array.FromValue(VDate(kSecondOfMarch), 1); }, "0 0 0 0 0 2/3/2000 '' -"},
    };
    for (const Case& each : cases) {
        std::string elements;
        // Every case starts with new arrays, so no element can pass by keeping the value of the
        // case before. The loop keeps the returned vector alive until it ends.
        for (const auto& array : OneOfEach()) {
            each.set(*array);
            elements += (elements.empty() ? "" : " ") + Element(*array);
        }
        EXPECT_EQ(elements, each.expected) << "case " << &each - cases;
    }
}

// A text is read as the element's kind by the text's own getter of that kind.
TEST_F(ArrayConversionsTest, ATextIsReadByItsOwnGetterOfTheElementsKind)
{
    const PlainServices services;
    // The texts are a fraction, a negative number with a thousands separator, a word, a time and a
    // date, so each is a natural fit for some element kinds and a poor one for others. The
    // source's own getters supply the expected values.
    for (const char* text : {"12.5", "-3,000.75", "True", "9:30", "3/4/2001"}) {
        const VText source(text);
        const Arrays arrays = OneOfEach();
        for (const auto& array : arrays)
            array->FromString(source, 1);
        // Both dates start at zero, so they also agree if neither conversion writes one.
        DateBlock date{}, stored{};
        source.ToDate(date);
        arrays[5]->ToDate(stored, 1);
        EXPECT_EQ(arrays[0]->GetBoolean(1), source.GetBoolean()) << text;
        EXPECT_EQ(arrays[1]->GetWord(1), source.GetWord()) << text;
        EXPECT_EQ(arrays[2]->GetLong(1), source.GetLong()) << text;
        EXPECT_EQ(arrays[3]->GetHour(1), source.GetHour()) << text;
        EXPECT_EQ(arrays[4]->GetReal(1), source.GetReal()) << text;
        EXPECT_EQ(std::tie(stored.day, stored.month, stored.year), std::tie(date.day, date.month, date.year)) << text;
        EXPECT_EQ(Text(*arrays[6], 1), text);
        EXPECT_EQ(Element(*arrays[7]), "-");
    }
}

TEST_F(ArrayConversionsTest, OnlyTheSettersOfEachKindThatShouldReSortUnderAutoSort)
{
    const PlainServices services;
    // Position 2 holds 5 before auto-sort goes on. A 9 stored at position 1 then has to move
    // behind it, so reading 5 at position 1 shows that the setter sorted; without a sort it would
    // read 9.
    const auto sortedLongs = [] {
        auto longs = std::make_unique<VArrayLong>(2);
        longs->FromLong(5, 2);
        longs->SetAutoSort(true);
        return longs;
    };
    for (const Setter set : std::initializer_list<Setter>{[](VArrayValue& array) { array.FromLong(9, 1); },
                                                          [](VArrayValue& array) { array.FromReal(9.5, 1); },
                                                          [](VArrayValue& array) { array.FromBigLong(VBigLong(9), 1); },
                                                          [](VArrayValue& array) { array.FromString(VText("9"), 1); },
                                                          [](VArrayValue& array) { array.FromValue(VLong(9), 1); }}) {
        const auto longs = sortedLongs();
        set(*longs);
        EXPECT_EQ(longs->GetLong(1), 5);
    }

    // FromDate doesn't sort here. If it did, 2002 would move behind 2001 to position 2 and be
    // overwritten by 2003, leaving 2001 first; instead the pair reads 2002 and 2003, joined into
    // the one number 20022003.
    VArrayDate dates(2);
    dates.FromDate({1, 1, 2001}, 2);
    dates.SetAutoSort(true);
    dates.FromDate({1, 1, 2002}, 1);
    dates.FromValue(VDate(DateBlock{1, 1, 2003}), 2);
    DateBlock first{}, second{};
    dates.ToDate(first, 1);
    dates.ToDate(second, 2);
    EXPECT_EQ(first.year * 10'000 + second.year, 2002'2003);

    // A string array re-sorts after storing a text, and after converting a number into a string that it held.
    struct Case {
        std::string_view before;
        void (*set)(VArrayString&);
        std::string_view after;
    };
    // An after of "9 7" means that the new string stayed at position 1 unsorted. "- 7" against "5
    // 7" shows that FromLong sorts only when the position already held a string to convert into.
    const Case cases[] = {
        {"5 7", [](auto& array) { array.FromString(VText("9"), 1); }, "7 9"},
        {"5 7", [](auto& array) { array.FromLong(9, 1); }, "7 9"},
        {"5 7", [](auto& array) { array.FromReal(9.5, 1); }, "7 9.5"},
        {"- 7", [](auto& array) { array.FromLong(9, 1); }, "9 7"},
        {"5 7", [](auto& array) { array.FromValue(VLong(9), 1); }, "9 7"},
        {"5 7", [](auto& array) { array.FromBigLong(VBigLong(9), 1); }, "9 7"},
        {"5 7", [](auto& array) { array.FromVString(std::make_unique<VText>("9"), 1); }, "9 7"},
    };
    for (const Case& each : cases) {
        VArrayString strings(2);
        // Only the first character of before is read: '-' leaves position 1 without a string, and
        // position 2 gets "7" in every case.
        if (each.before[0] != '-')
            strings.FromString(VText(std::string(1, each.before[0]).c_str()), 1);
        strings.FromString(VText("7"), 2);
        // Auto-sort goes on after both strings are stored, so the setter under test is the only
        // store that can trigger a sort.
        strings.SetAutoSort(true);
        each.set(strings);
        EXPECT_EQ(Text(strings, 1) + " " + Text(strings, 2), each.after) << "case " << &each - cases;
    }
}

} // namespace
