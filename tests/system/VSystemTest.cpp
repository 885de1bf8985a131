/*
 * Checks what gSystem answers about file kinds, the locale, clicks, fonts, random numbers and
 * screens. Two groups of answers rest on data that gSystem loads in a step of its own.
 * BuildKindList reads the kind map from a resource, and _InitIntl reads the number format from the
 * platform, so a test puts the new data in place first and then calls the loader. Names, dates and
 * the sorting of typed text follow what was loaded last.
 */
#include "system/services/VSystem.h"

#include "core/values/VArrayString.h"
#include "platform/intl/IntlResources.h"
#include "system/geometry/VRect.h"
#include "system/resources/VResourceFile.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/system/SystemTest.h"

namespace {

using VSystemTest = SystemTest;

TEST_F(VSystemTest, ExtensionsBecomeCodes)
{
    // Only what follows the last dot counts. Shorter extensions are padded with zero bytes, not
    // spaces. Five characters are cut to four, so jpeg2 gives JPEG, while six give 0.
    const std::pair<const char*, OSType> cases[] = {{"report.final.html", FourCC("HTML")},
                                                    {"archive.tar", FourCC("TAR\0")},
                                                    {"Q1.2.slk", FourCC("SLK\0")},
                                                    {"a.jpeg2", FourCC("JPEG")},
                                                    {"a.sixsix", 0},
                                                    {"plain", 0},
                                                    {"dot.", 0},
                                                    {"", 0}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(gSystem->GetWinKindFromExtension(VText(name)), code) << name;

    for (OSType code : {FourCC(".txt"), FourCC("txt "), FourCC("TXT ")}) {
        // Worked out before the call, which rewrites code in place. The result tells of lower case
        // only: "TXT " answers false although its space still becomes a zero byte.
        const bool lowerCase = code != FourCC("TXT ");
        EXPECT_EQ(gSystem->AdjustWinKind(code), lowerCase);
        EXPECT_EQ(code, FourCC("TXT\0"));
    }
}

TEST_F(VSystemTest, PlainTextIsSortedByItsExtension)
{
    // A text file without an extension is text, not the first kind in the map that has none.
    const std::pair<const char*, OSType> cases[] = {{"notes", FourCC("TEXT")},    {"a.slk", FourCC("SYLK")},
                                                    {"a.b.html", FourCC("HTML")}, {"a.tsv", FourCC("TEXT")},
                                                    {"a.bin", FourCC("TEXT")},    {"dot.", FourCC("TEXT")}};
    for (const auto& [name, kind] : cases) {
        const VText fileName(name);
        EXPECT_EQ(gSystem->GetVirtualKindFromMacKind(FourCC("TEXT"), false, &fileName), kind) << name;
    }
    EXPECT_EQ(gSystem->GetVirtualKindFromMacKind(FourCC("TEXT"), false), FourCC("TEXT"));
}

TEST_F(VSystemTest, TemporaryKindsStayDistinct)
{
    const OSType first = gSystem->AddTemporaryMacKind(FourCC("ONE "));
    const OSType second = gSystem->AddTemporaryWinKind(FourCC(".two"));
    // A top byte of 8 keeps temporary kinds apart from codes made of four printable characters,
    // whose bytes are all 0x20 or more.
    EXPECT_EQ(first >> 24, 8u);
    EXPECT_EQ(gSystem->GetWinKindFromVirtualKind(second), FourCC("TWO\0"));
    gSystem->RemoveTemporaryFileKind(first);
    EXPECT_FALSE(gSystem->IsValidFileKind(first));
    // A number taken from the count of kinds would fail here: two were added and one removed, so
    // the next would get the number that second still holds.
    EXPECT_NE(gSystem->AddTemporaryMacKind(FourCC("TRI ")), second);
}

TEST_F(VSystemTest, ADamagedKindMapKeepsItsWholeRows)
{
    ByteWriter map;
    // The count promises 500 rows, but the data hold one whole row of 14 bytes and 8 bytes of
    // another. Reading has to stop at the end of the data and drop the partial row.
    map.I16(500).Text("GOODtypeabc ").I16(0).Text("HALFtype");
    gResFile->CreateResource(FourCC("FMAP"), 1, nullptr, map.Data().data(), map.Size());
    gSystem->BuildKindList();
    EXPECT_EQ(gSystem->GetVirtualKindFromExtension(VText("x.abc")), FourCC("GOOD"));
    EXPECT_FALSE(gSystem->IsValidFileKind(FourCC("HALF")));
}

TEST_F(VSystemTest, TheLocaleComesFromTheSystem)
{
    VText text;
    gSystem->GetWeekDayName(kSunday, true, text);
    EXPECT_EQ(text.ToUTF8(), "Sun");
    gSystem->GetMonthName(12, false, text);
    EXPECT_EQ(text.ToUTF8(), "December");
    // A month out of range empties the text, which still holds "December" from the call before.
    gSystem->GetMonthName(13, false, text);
    EXPECT_TRUE(text.IsEmpty());
    text.FromBoolean(true);
    EXPECT_EQ(text.ToUTF8(), "True");
    EXPECT_EQ(VText("10:30 PM").GetHour(), (22 * 60 + 30) * 60);
    EXPECT_EQ(gSystem->GetMorningText().ToUTF8(), " AM");

    ASSERT_TRUE(platform::SetNumberFormat({',', '.', '.', ':', kDayMonthYear, "", ""}));
    gSystem->_InitIntl();
    // The platform's format can go back at once: gSystem keeps what _InitIntl read, so the checks
    // below still see the decimal comma.
    platform::SetNumberFormat({});
    EXPECT_EQ(VText("1,5").GetReal(), 1.5);
    EXPECT_EQ(gSystem->GetDateOrder(), kDayMonthYear);
    EXPECT_TRUE(gSystem->GetEveningText().IsEmpty());
}

TEST_F(VSystemTest, ABooleansWordGoesIntoTheRoomThatATextHas)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "needs the address sanitizer's allocator";
    VText text("a text longer than either word");
    text.FromBoolean(false);
    const test::AllocationWatch watch;
    for (const bool value : {true, false, true}) {
        text.FromBoolean(value);
        // ToUTF8 runs under the watch too. Its result costs no allocation because words this short
        // fit inside a std::string.
        EXPECT_EQ(text.ToUTF8(), value ? "True" : "False");
    }
    EXPECT_FALSE(text.IsNull());
    EXPECT_EQ(watch.GetTotal(), 0U);
}

TEST_F(VSystemTest, TypedTextIsClassifiedWithTheSettingsOfTheSystemsResources)
{
    const auto kindOf = [](const char* typed) {
        VText text(typed);
        const std::unique_ptr<VValue> value(text.ConvertToBestKind(true));
        const ValueKind kind = value->GetValueKind();
        return std::pair(kind, kind == kValueString ? 0 : value->GetReal());
    };
    // Hours count in seconds: 2:15 PM is 14 * 3600 + 15 * 60 = 51300. A thousands separator is
    // dropped wherever it stands, so "3,25" is 325.
    const std::pair<const char*, std::pair<ValueKind, double>> american[] = {
        {"1,234", {kValueLong, 1234}},  {"1.5", {kValueReal, 1.5}},        {"12/25/2023", {kValueDate, 0}},
        {"10:30", {kValueHour, 37800}}, {"2:15 PM", {kValueHour, 51300}},  {"True", {kValueBoolean, 1}},
        {"3,25", {kValueLong, 325}},    {"25.12.2023", {kValueString, 0}}, {"10h30", {kValueString, 0}},
    };
    for (const auto& [typed, expected] : american)
        EXPECT_EQ(kindOf(typed), expected) << typed;

    ASSERT_TRUE(platform::SetNumberFormat({',', '.', '.', ':', kDayMonthYear, "", ""}));
    gSystem->_InitIntl();
    platform::SetNumberFormat({});
    // With empty morning and evening words, "2:15 PM" is no hour and stays a string.
    const std::pair<const char*, std::pair<ValueKind, double>> european[] = {
        {"3,25", {kValueReal, 3.25}},   {"1.234", {kValueString, 0}},   {"25.12.2023", {kValueDate, 0}},
        {"22:30", {kValueHour, 81000}}, {"2:15 PM", {kValueString, 0}}, {"12/25/2023", {kValueString, 0}},
    };
    for (const auto& [typed, expected] : european)
        EXPECT_EQ(kindOf(typed), expected) << typed;
    // The platform has its default format again, so this takes gSystem back from the European
    // settings.
    gSystem->_InitIntl();
}

TEST_F(VSystemTest, ClicksCountWhileCloseAndQuick)
{
    EXPECT_EQ(gSystem->RegisterPress(10, 10, 1000), 1);
    EXPECT_EQ(gSystem->RegisterPress(12, 8, 1005), 2);
    EXPECT_EQ(gSystem->RegisterPress(12, 8, 1010), 3);
    EXPECT_EQ(gSystem->RegisterPress(15, 8, 1015), 1);
    // The time limit is exclusive: a press exactly GetDblClicTicks later starts again at 1, even
    // on the same spot.
    EXPECT_EQ(gSystem->RegisterPress(15, 8, 1015 + gSystem->GetDblClicTicks()), 1);
}

TEST_F(VSystemTest, FontsAreSortedAndFoundBothWays)
{
    const VArrayString& fonts = *gSystem->GetFontList();
    ASSERT_GT(fonts.GetCount(), 1);
    EXPECT_EQ(gSystem->GetATSFontList()->GetCount(), fonts.GetCount());
    VText name;
    for (int32_t index = 1; index <= fonts.GetCount(); ++index) {
        // name still holds the font before this one, or nothing on the first turn. The strict
        // comparison rules out duplicates as well as disorder.
        EXPECT_LT(name.CompareTo(*fonts.GetVString(index)), 0);
        gSystem->MacGetFontName(gSystem->MacGetFontNum(*fonts.GetVString(index)), name);
        EXPECT_EQ(name.ToUTF8(), fonts.GetVString(index)->ToUTF8());
    }
}

TEST_F(VSystemTest, SmallAnswersHoldTheirBounds)
{
    EXPECT_EQ(gSystem->GetVersion(), 0x104B);
    EXPECT_EQ(gSystem->Random(5, 5), 5);
    std::set<int32_t> drawn;
    for (int draw = 0; draw < 2000; ++draw)
        drawn.insert(gSystem->Random(10, 13));
    // The upper bound is never drawn. With 2000 draws, missing one of the three values is
    // practically impossible.
    EXPECT_EQ(drawn, (std::set{10, 11, 12}));

    const VPoint inside(5, 5), outside(-1, 5);
    EXPECT_EQ(gSystem->GetScreenWidth(&inside), gSystem->GetScreenWidth());
    EXPECT_EQ(gSystem->GetScreenWidth(&outside), 0);
}

} // namespace
