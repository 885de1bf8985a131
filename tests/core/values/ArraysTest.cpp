/*
 * Checks how arrays edit, sort, search, convert, stream and copy their elements. Short lists or
 * strings of letters are turned into arrays, changed, and flattened again for comparison, so one
 * literal describes a whole array. Positions count from 1 throughout, and a "-" marks a position
 * without a string. The stream helpers work as a pair: bytes written in one byte order must be
 * read back with that same order.
 */
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "core/values/ArrayOrder.h"
#include "core/values/VArrays.h"
#include "core/values/VScalars.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/core/CoreTest.h"
#include "tests/support/core/PlainServices.h"

#include <cmath>

namespace {

using namespace std::string_literals;
using Longs = std::vector<int32_t>;
using ArraysTest = CoreTest;

// Elements go in through AppendLong whatever the array's kind, so the values are converted on the
// way: a word array stores 70000 as 4464.
template <class Array = VArrayLong>
Array Make(const Longs& values)
{
    Array array;
    for (const int32_t value : values)
        array.AppendLong(value);
    return array;
}

// Reads through GetLong, so a boolean array comes back as zeros and ones.
Longs Contents(const VArrayValue& array)
{
    Longs values;
    for (int32_t position = 1; position <= array.GetCount(); ++position)
        values.push_back(array.GetLong(position));
    return values;
}

/// "-" stands for a position without a string.
VArrayString Letters(std::string_view letters)
{
    // The array is created at full length and '-' is skipped, which leaves that position without a
    // string. The index counts from 0 and the position from 1, hence index + 1.
    VArrayString array(static_cast<int32_t>(letters.size()));
    for (int32_t index = 0; index < array.GetCount(); ++index) {
        if (letters[index] != '-')
            array.FromString(VMacText(std::string(1, letters[index]).c_str()), index + 1);
    }
    return array;
}

// The strings are joined without a separator, so longer ones run together, as in "2.5-7" for "2.5"
// and "-7".
std::string Spelling(const VArrayString& array)
{
    std::string letters;
    for (int32_t position = 1; position <= array.GetCount(); ++position)
        letters += array.GetVString(position) ? array.GetVString(position)->ToUTF8() : "-";
    return letters;
}

// With a tag of 0 only the payload is written; with kValueTag four bytes for the value's kind come
// first.
std::string Write(const VValue& value, CpuKind order = kCpuPowerPC, OSType tag = 0)
{
    VHandleStream stream;
    stream.SetCpuKind(kCpuNative, order);
    stream.OpenWriting();
    EXPECT_EQ(value.WriteToStream(&stream, tag), kNoError);
    stream.CloseWriting();
    // The lock has to last until the bytes are in the returned string, which is built before the
    // lock is destroyed.
    const VHandleLock lock(stream.GetHandle());
    return {lock.GetData(), lock.GetSize()};
}

VError Read(VValue& value, const std::string& bytes, CpuKind order = kCpuPowerPC)
{
    VPtrStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    // The arguments are source order and then target order, so they are the reverse of those in
    // Write.
    stream.SetCpuKind(order, kCpuNative);
    stream.OpenReading();
    return value.ReadFromStream(&stream);
}

TEST_F(ArraysTest, InsertingDeletingAndMovingNeitherLoseNorShareAString)
{
    struct Case {
        void (*change)(VArrayString&);
        std::string_view expected;
    };
    // Counts are clipped to the elements there are, and zero or negative positions and counts
    // change nothing. A move empties the positions it leaves and overwrites those it reaches:
    // moving two from 1 to 3 turns "abcde" into "--abe". With the count cut to 3, the same move
    // keeps a and loses b, and growing back to 5 doesn't bring it back.
    const Case cases[] = {
        {[](auto& array) { array.Insert(2, 2); }, "a--bcde"},
        {[](auto& array) { array.Insert(10, 1); }, "abcde-"},
        {[](auto& array) { array.Insert(1, -2); }, "abcde"},
        {[](auto& array) { array.Delete(2, 1); }, "acde"},
        {[](auto& array) { array.Delete(3, INT32_MAX); }, "ab"},
        {[](auto& array) { array.Delete(0, 2), array.Delete(6, 1), array.Delete(2, -1); }, "abcde"},
        {[](auto& array) { array.MoveElements(1, 3, 2); }, "--abe"},
        {[](auto& array) { array.MoveElements(3, 1, 2); }, "cd--e"},
        {[](auto& array) { array.MoveElements(4, 1, 3), array.MoveElements(1, 4, 3); }, "abcde"},
        {[](auto& array) { array.SetCount(3), array.MoveElements(1, 3, 2), array.SetCount(5); }, "--a--"},
        {[](auto& array) { array.Unsort(); }, "ebcda"},
        {[](auto& array) { array.Copy(&array), array = *&array; }, "abcde"},
        {[](auto& array) { array = Letters("x-"); }, "x-"},
        {[](auto& array) { array.ForgetVString(4), array.Sort(true); }, "ecba-"},
        {[](auto& array) { array.FromVString(std::make_unique<VText>("x"), 0); }, "abcde"},
    };
    for (const Case& each : cases) {
        VArrayString array = Letters("abcde");
        each.change(array);
        // The spelling is taken from a copy, so copying the changed array, with its empty
        // positions, is exercised in every case.
        EXPECT_EQ(Spelling(VArrayString(array)), each.expected) << "case " << &each - cases;
    }
}

TEST_F(ArraysTest, AStringArrayKeepsTheWholeTextAsItsOwn)
{
    VArrayString array;
    // The first string has a capacity of four, but the position doesn't keep that limit: the
    // longer text that replaces it is stored whole.
    array.AppendString(VStr<4>("a"));
    array.FromString(VText("longer than four"), 1);
    uint8_t storage[6];
    // The view writes into storage, which changes to "?" after the append. The array still spells
    // "!", so it took a copy of the characters.
    VMacStrInMem view(storage, 4, true);
    array.AppendString(view = "!");
    view = "?";
    EXPECT_EQ(Spelling(array), "longer than four!");
}

TEST_F(ArraysTest, ASyncGroupFollowsSortsAndAppendsWhileItIsInStep)
{
    VArrayString names = Letters("bAc");
    VArrayLong numbers = Make({2, 1, 3});
    numbers.SynchronizeWith(&names);
    {
        auto flags = Make<VArrayBoolean>({1, 0, 0});
        // Joining through numbers is enough to be in one group with names: sorting names moves b
        // from 1 to 2, and its flag and the current position go with it. The flags array is
        // destroyed at the end of this block, and the group goes on without it.
        flags.SynchronizeWith(&numbers);
        names.SetCurrent(1);
        names.Sort();
        EXPECT_EQ(Contents(flags), (Longs{0, 1, 0}));
        EXPECT_EQ(names.GetCurrent(), 2);
    }
    numbers.SetAutoSort(true);
    // Passing true grows the rest of the group too, so names gains an empty position. The returned
    // 1 is where the 0 ends up after the sort, not where it was appended.
    EXPECT_EQ(numbers.AppendLong(0, true), 1);
    EXPECT_EQ(Contents(numbers), (Longs{0, 1, 2, 3}));
    EXPECT_EQ(Spelling(names), "-Abc");

    // Without true only numbers grows, to five against four names. The counts no longer match, so
    // sorting names does nothing until numbers leaves the group.
    numbers.AppendLong(9);
    names.Sort(true);
    EXPECT_EQ(Spelling(names), "-Abc");
    numbers.SynchronizeWith(nullptr);
    names.Sort(true);
    EXPECT_EQ(Spelling(names), "cbA-");
    EXPECT_EQ(Contents(numbers), (Longs{0, 1, 2, 3, 9}));
}

TEST(ArrayOrder, EqualKeysKeepTheirCustomaryOrderWithoutGoingQuadratic)
{
    // The order for equal keys is fixed but not stable: 5 comes before 3, and 2 comes last. A
    // change of algorithm that alters it fails here.
    EXPECT_EQ(SortedOrder(6, [](int32_t, int32_t) { return 0; }), (Longs{0, 1, 5, 3, 4, 2}));

    constexpr int32_t kCount = 20'000;
    for (const int32_t distinctKeys : {1, 2, 1000}) {
        const auto key = [=](int32_t index) { return index * 7919 % distinctKeys; };
        int64_t comparisons = 0;
        Longs order = SortedOrder(kCount, [&](int32_t a, int32_t b) { return ++comparisons, key(a) - key(b); });
        EXPECT_TRUE(std::ranges::is_sorted(order, {}, key));
        // The limit is 4,000,000 comparisons, where comparing every element with every other would
        // take about 200,000,000.
        EXPECT_LT(comparisons, 200 * kCount);
        // After sorting the indices, one that was returned twice would stand next to its twin.
        std::ranges::sort(order);
        EXPECT_EQ(std::ranges::adjacent_find(order), order.end());
    }
}

TEST_F(ArraysTest, FindKnowsEachKindsDirectionsAndMethods)
{
    using enum CompareMethod;
    // The value is converted to the element's kind first, so 5.5 is searched as 5. A start past
    // the end finds nothing, and an unknown method matches at the start position.
    VArrayLong longs = Make({5, 3, 5});
    EXPECT_EQ(longs.Find(5, 2), 3);
    EXPECT_EQ(longs.Find(VReal(5.5), 2, false), 1);
    EXPECT_EQ(longs.Find(5, 4, false), -1);
    EXPECT_EQ(longs.Find(5, 1, true, kLess), 2);
    EXPECT_EQ(longs.Find(5, 1, true, kGreater), -1);
    EXPECT_EQ(longs.Find(9, 2, true, CompareMethod{7}), 2);
    EXPECT_EQ(Make<VArrayWord>({5, 3, 5}).Find(5, 2, false), 3);
    EXPECT_EQ(Make<VArrayBoolean>({0, 0, 1}).Find(true), 3);
    longs.FromLongs(Longs{5, 5, 5}.data(), 3);
    // With auto-sort on, a match need not be the first one: three equal elements answer 2.
    longs.SetAutoSort(true);
    EXPECT_EQ(longs.Find(5), 2);

    const VArrayString strings = Letters("-aBc");
    EXPECT_EQ(strings.Find(VText("b")), 3);
    // For strings the sense is reversed compared with numbers and dates: kLess asks for an element
    // that the text is less than, so "b" finds "c", and kGreater finds the empty position.
    EXPECT_EQ(strings.Find(VText("b"), 1, true, kLess), 4);
    EXPECT_EQ(strings.Find(VText("b"), 1, true, kGreater), 1);

    VArrayDate dates(2);
    dates.FromDate({1, 1, 2001}, 1);
    dates.FromDate({31, 12, 2000}, 2);
    EXPECT_EQ(dates.Find(DateBlock{1, 1, 2001}, 1, true, kLess), 2);
}

TEST_F(ArraysTest, NumbersConvertByTruncatingAndSaturating)
{
    VArrayLong longs;
    // Reals too large for a long stop at INT32_MAX, and a NaN becomes INT32_MIN. Integers stored
    // in a word wrap instead.
    for (const double real : {3.9, -3.9, 1e20, std::nan("")})
        longs.AppendReal(real);
    EXPECT_EQ(Contents(longs), (Longs{3, -3, INT32_MAX, INT32_MIN}));
    EXPECT_EQ(longs.GetLong(), 0);
    EXPECT_EQ(Contents(Make<VArrayWord>({70'000, -2})), (Longs{4464, -2}));
    EXPECT_EQ(Make<VArrayReal>({2, 4, 4, 4, 5, 5, 7, 9}).GetStdDev(), 4);
}

TEST_F(ArraysTest, ElementsConvertToAndFromText)
{
    const PlainServices services;
    VArrayString strings;
    strings.AppendReal(2.5);
    strings.AppendLong(-7);
    EXPECT_EQ(Spelling(strings), "2.5-7");
    EXPECT_EQ(strings.GetReal(1), 2.5);

    VArrayLong longs;
    longs.AppendString(VText("42"));
    VText text;
    longs.ToString(text, nullptr, 1);
    EXPECT_EQ(text.ToUTF8(), "42");
    longs.ToString(text, nullptr, 2);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(ArraysTest, StreamsHoldBigEndianBytesAndReadInBothOrders)
{
    VArrayDate dates(1);
    dates.FromDate({2, 3, 2000}, 1);
    // Booleans are packed eight to a byte from the lowest bit: 1, 0, 1 gives 5, and the tenth
    // element gives 2 in the second byte. The s suffix is needed because the literals contain zero
    // bytes, which would otherwise end them.
    const std::pair<std::unique_ptr<VValue>, std::string> cases[] = {
        {Make<VArrayBoolean>({1, 0, 1, 0, 0, 0, 0, 0, 0, 1}).Clone(), "\0\0\0\x64\0\0\0\x0A\x05\x02"s},
        {Make<VArrayWord>({1, -2}).Clone(), "\0\0\0\x65\0\0\0\2\0\1\xFF\xFE"s},
        {Make({0x01020304}).Clone(), "\0\0\0\x66\0\0\0\1\1\2\3\4"s},
        {Make<VArrayReal>({1}).Clone(), "\0\0\0\x68\0\0\0\1\x3F\xF0\0\0\0\0\0\0"s},
        {Make<VArrayHour>({3600}).Clone(), "\0\0\0\x69\0\0\0\1\0\0\x0E\x10"s},
        {dates.Clone(), "\0\0\0\x6A\0\0\0\1\0\2\0\3\x07\xD0"s},
        {Letters("-x").Clone(), "\0\0\0\x6B\0\0\0\2NULL\0\0\0\4\0\0\0\1\0\0\0\0x\0"s},
    };
    for (const auto& [array, bytes] : cases) {
        SCOPED_TRACE(array->GetValueKind());
        EXPECT_EQ(Write(*array, kCpuPowerPC, kValueTag), bytes);
        const std::string payload = bytes.substr(4);
        for (const CpuKind order : {kCpuPowerPC, kCpuIntel, kCpu68K}) {
            const auto copy = NewValueFromValueKind(array->GetValueKind());
            EXPECT_EQ(Read(*copy, Write(*array, order), order), kNoError);
            EXPECT_EQ(Write(*copy), payload);
        }
        // Every shorter prefix of the payload, even the empty one, must report the end of the
        // data.
        for (size_t size = 0; size < payload.size(); ++size)
            EXPECT_EQ(Read(*array->Clone(), payload.substr(0, size)), kErrEndOfData) << size;
        // The counts claim far more elements than the bytes hold. Even at one bit each, 0x00100000
        // elements need 131072 bytes, so the limit shows that storage isn't reserved on the word
        // of the count.
        const test::AllocationWatch allocation;
        for (const std::string& count : {"\x7F\xFF\xFF\xFF"s, "\x00\x10\x00\x00"s, "\xFF\xFF\xFF\xFF"s})
            EXPECT_EQ(Read(*array->Clone(), count + payload.substr(4)), kErrEndOfData);
        EXPECT_LT(allocation.GetLargest(), 64'000u);
    }
    VArrayString strings;
    EXPECT_EQ(Read(strings, "\0\0\0\1\0\0\0\7\0\0\0\0"s), kErrEndOfData);
}

TEST_F(ArraysTest, AnImageArrayHoldsCopiesOfImagesOnly)
{
    // The array goes by the reported kind, so a small stand-alone value that answers kValueImage
    // is accepted.
    struct Image : VEmpty {
        std::unique_ptr<VValue> Clone() const override { return std::make_unique<Image>(); }
        ValueKind GetValueKind() const override { return kValueImage; }
    } image;
    VArrayImage images(1);
    images.FromValue(image, 1);
    const VArrayImage copy(images);
    EXPECT_NE(copy.GetVImage<Image>(1), images.GetVImage<Image>(1));
    // A value of another kind empties the position, while the copy keeps its own clone.
    images.FromValue(VLong(1), 1);
    EXPECT_EQ(images.GetVImage<Image>(1), nullptr);
    EXPECT_NE(copy.GetVImage<Image>(1), nullptr);
    VHandle handle{};
    EXPECT_EQ(copy.WriteToHandle(&handle), kErrNotImplemented);
}

} // namespace
