/*
 * Checks the helpers that translate key codes, read shortcut resources, reverse byte order,
 * convert colours and reals, and look up library entry points. The tests feed small hand-made
 * inputs and compare exact bytes or values. The resource tests are driven by a table of offsets
 * and also swap back to the original. gPackageResourceSwap is shared state, so the test that sets
 * it must clear it again.
 */
#include "core/utilities/ByteSwap.h"
#include "core/utilities/PortUtilities.h"
#include "core/utilities/ResourceSwap.h"
#include "core/utilities/ShortcutList.h"
#include "core/utilities/VLibrary.h"
#include "tests/support/core/CoreTest.h"

#include <algorithm>
#include <dlfcn.h>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(KeyCodes, ScanCodesGiveKeysAndKeysGiveNames)
{
    // item 0 means that the key has no special name, as with 'A'. Scan codes 36 and 164 both lead
    // to key 13 and item 37.
    struct Case {
        int scanCode, key, item;
    };
    const Case cases[] = {{36, 13, 37},  {164, 13, 37},  {0, 'A', 0},    {41, 0, 0},     {92, 137, 0},
                          {122, 158, 5}, {111, 169, 16}, {113, 157, 19}, {126, 144, 28}, {53, 153, 35}};
    for (const auto [scanCode, key, item] : cases) {
        EXPECT_EQ(MacScanCodeToKeyCode(scanCode), key);
        EXPECT_EQ(GetSpecialKeyItem(static_cast<KeyCode>(key)), item);
    }
}

TEST(Shortcuts, AreReadInOrderUnlessTheResourceIsCutShort)
{
    // A big-endian count of 2, then six bytes for each record: a four-byte command, a key and a
    // byte of flags. The first command is 0, 0, 1, 2, which makes 258. The 14 bytes are used up
    // exactly, so dropping one cuts the second record short and the whole read fails.
    Bytes resource{0, 2, 0, 0, 1, 2, 'S', 0xA8, 0, 0, 0, 7, kKeyF1, 0x56};
    std::vector<ShortcutRecord> records;
    ASSERT_TRUE(ReadShortcutRecords(resource, records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].command, 258);
    EXPECT_TRUE(records[0].ctrl && records[0].shift && records[0].ctrlMustMatch && !records[0].alt);
    EXPECT_EQ(records[1].key, kKeyF1);
    EXPECT_TRUE(records[1].alt && records[1].extra && records[1].altMustMatch && records[1].shiftMustMatch);
    resource.pop_back();
    EXPECT_FALSE(ReadShortcutRecords(resource, records));
}

TEST(ResourceSwap, ReversesExactlyTheFieldsThatLieInside)
{
    // Lists the offsets that must be reversed in a resource of the given size. The counts decide
    // how many entries follow: XKEY with count 2 has longs at 2 and 8. At size 11 the second would
    // need bytes 8 to 11, one more than there are, so it stays untouched.
    struct Case {
        OSType kind;
        size_t size;
        std::vector<std::pair<int, int>> counts; // offset and value
        std::vector<int> words, longs;
    };
    const Case cases[] = {
        {FourCC("XKEY"), 20, {{0, 2}}, {}, {2, 8}},
        {FourCC("XKEY"), 11, {{0, 2}}, {}, {2}},
        {FourCC("XCOM"), 80, {{0, 2}}, {}, {2, 38}},
        {FourCC("XCAT"), 90, {{0, 2}, {34, 1}, {74, 1}}, {40, 80}, {36, 76}},
        {FourCC("XDRP"), 200, {{64, 2}}, {52, 54, 56, 66, 132}, {0, 4, 8, 12, 16, 58}},
        {FourCC("XICO"), 57, {}, {52, 54}, {0, 4, 8, 12, 16}},
        {FourCC("XMBA"), 120, {{106, 1}}, {112}, {2, 6, 108}},
        {FourCC("XMNU"), 140, {{36, 2}}, {70, 72, 84, 118, 120, 132}, {32, 74, 78, 122, 126}},
        {FourCC("FGET"), 99, {{40, 1}, {78, 2}}, {2, 4, 38}, {74, 80, 84}},
        {FourCC("XDLN"), 30, {{0, 2}}, {}, {2, 13}},
        {FourCC("XDVE"), 3, {}, {}, {}},
        {FourCC("UMAC"), 20, {{8, 1}}, {6, 10}, {0}},
        {FourCC("macu"), 20, {{0, 2}, {2, 2}}, {4, 8}, {}},
        {FourCC("umac"), 30, {{0, 1}, {2, 2}, {4, 5}, {6, 6}}, {12, 14}, {}},
    };
    for (const Case& each : cases) {
        Bytes original(each.size);
        // Rising bytes make a field reversed at the wrong place or width show up.
        std::ranges::generate(original, [next = uint8_t{}]() mutable { return next++; });
        for (const auto& [offset, value] : each.counts) {
            original[offset] = 0;
            original[offset + 1] = value;
        }
        Bytes expected = original;
        for (const auto& [offset, value] : each.counts)
            std::reverse(&expected[offset], &expected[offset] + 2);
        for (const int offset : each.words)
            std::reverse(&expected[offset], &expected[offset] + 2);
        for (const int offset : each.longs)
            std::reverse(&expected[offset], &expected[offset] + 4);

        Bytes bytes = original;
        EXPECT_TRUE(SwapRsrcProc(false, each.kind, bytes.size(), bytes.data()));
        EXPECT_EQ(bytes, expected) << "case " << &each - cases;
        // The flag tells which order the data is in. The counts must be read to find the entries,
        // and after the first pass a count of 2 is stored as {2, 0} instead of {0, 2}.
        SwapRsrcProc(true, each.kind, bytes.size(), bytes.data());
        EXPECT_EQ(bytes, original) << "case " << &each - cases;
    }
}

TEST(ResourceSwap, LeavesUnknownKindsToThePackage)
{
    EXPECT_FALSE(SwapRsrcProc(true, FourCC("mine"), 0, nullptr));
    gPackageResourceSwap = [](bool, OSType kind, int32_t, void*) { return kind == FourCC("mine"); };
    EXPECT_TRUE(SwapRsrcProc(true, FourCC("mine"), 0, nullptr));
    gPackageResourceSwap = nullptr;
}

TEST(ByteSwap, ReversesEachValueInPlace)
{
    int64_t wide = 0x0102030405060708;
    ByteSwapLong8(&wide);
    EXPECT_EQ(wide, 0x0807060504030201);
    int32_t number = 0x01020304;
    ByteSwapLong(&number);
    EXPECT_EQ(number, 0x04030201);
    int16_t word = 0x0102;
    ByteSwapWord(&word);
    EXPECT_EQ(word, 0x0201);
    double real = 1;
    ByteSwapReal8(&real);
    ByteSwapReal8Array(&real, 1);
    EXPECT_EQ(real, 1);

    int16_t words[] = {0x0102, 0x0304, 0x0506};
    // The count covers two of the three words, so the last must keep its value. Counts of -1 and 0
    // below change nothing.
    ByteSwapWordArray(words, 2);
    EXPECT_EQ(std::vector(words, words + 3), (std::vector<int16_t>{0x0201, 0x0403, 0x0506}));
    ByteSwapWordArray(words, -1);
    int32_t longs[] = {1, 2};
    ByteSwapLongArray(longs, 0);
    ByteSwapLongArray(longs + 1, 1);
    EXPECT_EQ(std::vector(longs, longs + 2), (std::vector<int32_t>{1, 0x02000000}));
}

TEST(Utilities, HexDigitsAndPackedColours)
{
    const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'f', 15}, {'g', -1}, {'G', -1}, {' ', -1}};
    for (const auto& [digit, value] : digits)
        EXPECT_EQ(HexToByte(digit), value) << digit;

    uint8_t red, green, blue;
    // Red is the lowest byte, then green, then blue; the top byte, 0xFF here, is ignored.
    MakeRGB(0xFF332211, red, green, blue);
    EXPECT_EQ(std::tuple(red, green, blue), std::tuple(0x11, 0x22, 0x33));
    platform::RGBColor wide{};
    // Eight bits widen to sixteen by repeating the byte, so 0x80 becomes 0x8080 and 255 reaches
    // the full 0xFFFF.
    MAC_MakeRGB(MakeRGBLong(255, 0, 0x80), &wide);
    EXPECT_EQ(std::tuple(wide.red, wide.green, wide.blue), std::tuple(0xFFFF, 0, 0x8080));
}

TEST(ByteSwap, ArraysOfRealsStepByTheWidthOfEachForm)
{
    const double reals[] = {1, -2.5};
    uint8_t extended[20];
    double back[2];
    Real8toReal10Array(reals, extended, 2);
    Real10toReal8Array(extended, back, 2);
    // The second value starts at byte 10. -2.5 is -1.25 times 2, so sign and exponent (16383 + 1)
    // give 0xC000, and the mantissa 1.25 begins with 0xA0, high byte first.
    EXPECT_EQ(Bytes(extended + 10, extended + 13), (Bytes{0xC0, 0x00, 0xA0}));
    EXPECT_EQ(back[1], -2.5);
}

using LibraryTest = CoreTest;

TEST_F(LibraryTest, FindsEntryPointsThroughTheFieldThatItsKindNames)
{
    VLibrary library{};
    library.connection = dlopen("libm.so.6", RTLD_NOW);
    // The connection is open, but a zero kind does not lead to it, so the lookup fails until kind
    // is set.
    EXPECT_EQ(library.GetProcAddress("cbrt"), nullptr);
    library.kind = wire::kFragmentLibrary;
    const auto cubeRoot = reinterpret_cast<double (*)(double)>(library.GetProcAddress("cbrt"));
    ASSERT_NE(cubeRoot, nullptr);
    EXPECT_DOUBLE_EQ(cubeRoot(27), 3);
    // signgam exists in libm as a variable, not a function, so it must not be returned as an entry
    // point.
    EXPECT_EQ(library.GetProcAddress("signgam"), nullptr);
    EXPECT_EQ(library.GetProcAddress("NoSuchEntry"), nullptr);
    dlclose(library.connection);
}

} // namespace
