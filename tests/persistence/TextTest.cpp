#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "model/LanguageError.h"
#include "model/SheetTypes.h"
#include "model/cells/tbCellValue.h"
#include "model/ranges/tbRangeList.h"
#include "persistence/DocumentKinds.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/persistence/CountingSink.h"
#include "tests/support/persistence/GeneratedText.h"
#include "tests/support/persistence/StreamTest.h"
#include "tests/support/sheetview/SampleSheet.h"
#include "wire/EngineBlock.h"
#include "wire/Selectors.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

namespace {

class TextTest : public StreamTest {
protected:
    std::string Export(bool exportRanges = false)
    {
        return Written([&](VStream& stream) { sheet.WriteTextDocument(&stream, exportRanges); });
    }

    void Import(const std::string& text, OSType kind = kMacTextKind)
    {
        ReadFrom(text, [&](VStream& stream) { sheet.ReadTextDocument(&stream, kind); });
    }

    /// The error that reading the stream refused it with, or kNone.
    TBLanguageErrorKind ImportGenerated(test::GeneratedText& text)
    {
        text.OpenReading();
        try {
            sheet.ReadTextDocument(&text, kMacTextKind);
        } catch (TBLanguageErrorKind error) {
            return error;
        }
        return TBLanguageErrorKind::kNone;
    }

    std::string ShownAt(int32_t column, int32_t row)
    {
        VText shown;
        sheet.GetCellString(shown, column, row);
        return shown.ToUTF8();
    }

    ValueKind KindOf(const char* cell)
    {
        const std::unique_ptr<VValue> value = sheet.GetCellValue(At(cell).fColumn, At(cell).fRow);
        return value ? value->GetValueKind() : kValueEmpty;
    }
};

TEST_F(TextTest, WritesEachRowWithATabAfterEveryCell)
{
    Fill("A1", "a,b;c,d");
    EXPECT_EQ(Export(), "a\tb\t\rc\td\t\r");
    // A row of nothing is only its line end, however wide the sheet; it reads back as the empty row that it was.
    Fill("B4", "x");
    EXPECT_EQ(Export(), "a\tb\t\rc\td\t\r\r\tx\t\r");
    sheet.SetCellValue(2048, 65535, std::make_unique<VText>("far"));
    // Rows 1, 2 and 4 have a tab after each of the 2048 columns; rows 3 and 5 to 65534 are bare.
    EXPECT_EQ(Export().size(), 2 * (2 + 2048 + 1) + 1 + (1 + 2048 + 1) + (65535 - 5) + (3 + 2048 + 1));
}

TEST_F(TextTest, ARowThatReachesAFarColumnGoesOutInPartsAndStopsAtAFailure)
{
    constexpr int32_t kFar = 20'000'000;
    sheet.SetCellColCount(kFar, true);
    Fill("A1", "a;b");
    sheet.SetCellValue(kFar, 1, std::make_unique<VText>("far"));
    {
        test::CountingSink sink(UINT32_MAX);
        sink.OpenWriting();
        sheet.WriteTextDocument(&sink, false);
        EXPECT_EQ(sink.GetLastError(), kNoError);
        // Every column of both rows has its tab, the far one after its text.
        EXPECT_EQ(sink.size, (2 + (kFar - 2) + 4 + 1) + (2 + (kFar - 1) + 1));
        EXPECT_LE(sink.largest, 1u << 20) << "a row is held whole before it goes out";
    }
    // Once the disk is full, the rest of the row isn't made.
    test::CountingSink full(4u << 20);
    full.OpenWriting();
    sheet.WriteTextDocument(&full, false);
    EXPECT_EQ(full.GetLastError(), kErrCannotGrow);
    EXPECT_LE(full.writes, (4u << 20) / (64u << 10) + 2);
}

TEST_F(TextTest, ATextThatTheTabsOfItsRowsWouldTakePastWhatAFileHoldsIsRefusedBeforeItIsWritten)
{
    // Numbers in the last column of the widest sheet: each of their rows takes a tab for every column.
    constexpr int32_t kWidest = 0x0FFFFFFF;
    sheet.SetCellColCount(kWidest, true);
    const auto write = [&](test::CountingSink& sink) {
        sink.OpenWriting();
        sheet.WriteTextDocument(&sink, false);
        return sink.GetLastError();
    };
    for (int32_t row = 1; row <= 15; ++row)
        sheet.SetCellValue(kWidest, row, std::make_unique<VLong>(row));
    test::CountingSink fits(UINT32_MAX);
    EXPECT_EQ(write(fits), kNoError);
    EXPECT_EQ(fits.size, 15u * kWidest + 9 + 2 * 6 + 15);
    // Seventeen would be 4.6 GB.
    for (int32_t row = 16; row <= 17; ++row)
        sheet.SetCellValue(kWidest, row, std::make_unique<VLong>(row));
    test::CountingSink sink(UINT32_MAX);
    EXPECT_EQ(write(sink), kErrTooLarge);
    EXPECT_EQ(sink.size, 0u) << "the text was written up to the disk's end";
}

TEST_F(TextTest, RowsThatHoldNothingGoOutAPartAtATime)
{
    constexpr int32_t kRows = 5'000'000;
    sheet.SetCellRowCount(kRows, true);
    Fill("A1", "a");
    Fill("B3", "b");
    sheet.SetCellValue(1, kRows, std::make_unique<VText>("last"));
    EXPECT_EQ(Export().substr(0, 10), "a\t\t\r\r\tb\t\r\r");
    test::CountingSink sink(UINT32_MAX);
    sink.OpenWriting();
    sheet.WriteTextDocument(&sink, false);
    EXPECT_EQ(sink.GetLastError(), kNoError);
    // Every row ends in its line end, and the last one holds its text and the tabs of both columns.
    EXPECT_EQ(sink.size, 4u + 1u + 4u + (kRows - 4) + 7u);
    EXPECT_LE(sink.writes, kRows / (64u << 10) + 8) << "a write for each row";
    EXPECT_LE(sink.largest, 1u << 20);
}

TEST_F(TextTest, CellsOfColumnsFilledApartComeOutRowByRow)
{
    // Each column is gathered on its own; five of them, of different lengths, must still interleave by row.
    for (const char* cell : {"E1", "A3", "C2", "A1", "D4", "B2", "E3", "C4"})
        Fill(cell, cell);
    EXPECT_EQ(Export(), "A1\t\t\t\tE1\t\r\tB2\tC2\t\t\t\rA3\t\t\t\tE3\t\r\t\tC4\tD4\t\t\r");
}

TEST_F(TextTest, WritesWhatTheCellsShow)
{
    Fill("A1", "2");
    Enter("B1", "=A1*21");
    sheet.SetCellValue(3, 1, std::make_unique<VText>("<b>&amp;</b>"));
    EXPECT_EQ(Export(), "2\t42\t<b>&amp;</b>\t\r");
}

TEST_F(TextTest, ValuesAndResultsOfEveryKindGoOutAsTheCellsShowThem)
{
    // Booleans and numbers, as values and as the results of formulas, an error and a text that a formula gives, each in
    // a row of its own format: plain, booleans and texts through patterns, text forced, reals as times, a numeric
    // pattern. Each cell goes out as the cell shows itself.
    const std::vector<std::function<void(tbFormat&)>> formats = FormatsOfEveryKind();
    constexpr int32_t kColumns = 8;
    for (int32_t row = 1; row <= std::ssize(formats); ++row) {
        const std::string at = std::to_string(row);
        Fill(("A" + at).c_str(), "TRUE,FALSE,2.5,word");
        for (const auto& [cell, formula] : {std::pair{"E", "=A#"}, {"F", "=C#>1"}, {"G", "=C#/4"}, {"H", "=1/0"}}) {
            std::string text = formula;
            std::ranges::replace(text, '#', at[0]);
            Enter((cell + at).c_str(), text);
        }
        test::Restyle(sheet, {1, row, kColumns, row}, [&](tbStyle& style) { formats[row - 1](style.GetFormat()); });
    }
    std::string expected;
    for (int32_t row = 1; row <= std::ssize(formats); ++row) {
        for (int32_t column = 1; column <= kColumns; ++column) {
            VText shown;
            sheet.GetCellString(shown, column, row);
            shown.AppendBytesTo(expected, CharSet::kMac);
            expected += '\t';
        }
        expected += '\r';
    }
    EXPECT_EQ(Export(), expected);
    EXPECT_NE(expected.find("yes\tno\t"), std::string::npos);
    EXPECT_NE(expected.find("<True>"), std::string::npos);
}

TEST_F(TextTest, NumbersAreWhatTheHostSpellsOnceForEachCell)
{
    // Replies of ASCII, of a Mac character beyond it, and longer than a real's text may be.
    const std::string longReply(120, '9');
    host.Register(wire::kFormatReal, [&](wire::EngineBlock& block) {
        block.string.Assign(block.real == 1 ? std::string("1") : block.real == 2 ? std::string("2\xA5") : longReply);
    });
    Fill("A1", "1,2,3,2");
    Enter("E1", "=A1");
    test::Restyle(sheet, {4, 1, 4, 1},
                  [](tbStyle& style) { style.GetFormat().SetNumericFormat(tbFormat::kTwoDecimals); });
    VText patterned;
    sheet.GetCellString(patterned, 4, 1);
    std::string patternedBytes;
    patterned.AppendBytesTo(patternedBytes, CharSet::kMac);

    const std::shared_ptr<int> calls = CountCalls(wire::kFormatReal);
    EXPECT_EQ(Export(), "1\t2\xA5\t" + longReply.substr(0, 82) + "\t" + patternedBytes + "\t1\t\r");
    EXPECT_EQ(*calls, 5);
}

TEST_F(TextTest, WritesOnlyTheExportRanges)
{
    Fill("A1", "1,2,3;4,5,6");
    sheet.GetExportRanges().Add({2, 1, 3, 2});
    EXPECT_EQ(Export(true), "2\t3\t\r5\t6\t\r");
}

TEST_F(TextTest, AnEmptyDocumentWritesNothing)
{
    EXPECT_EQ(Export(), "");
}

TEST_F(TextTest, ReadsFieldsIntoTheirColumnsAndKinds)
{
    Import("a\t\tb\r12\t2.5\tTRUE\r");
    EXPECT_EQ(Grid("A1:C1"), "a,,b");
    EXPECT_EQ(sheet.GetCellData(2, 1), nullptr);
    EXPECT_EQ(KindOf("A2"), kValueReal);
    EXPECT_EQ(Number("A2"), 12);
    EXPECT_EQ(KindOf("C2"), kValueBoolean);
    EXPECT_TRUE(sheet.IsDirtyDocument());
}

TEST_F(TextTest, LineEndsOfEveryKind)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a\tb\rc\td\r", "a,b;c,d"},
        {"a\tb\r\nc\td\r\n", "a,b;c,d"},
        {"a\tb\nc\td\n", "a,b;c,d"},
        {"a\nb\tc\rd", "a\nb,c;d,"},
    };
    // Reading lays the cells over those that are there.
    for (const auto& [text, grid] : cases) {
        sheet.ClearView();
        sheet.InitView(kSpreadsheetSelector);
        Import(text);
        EXPECT_EQ(Grid("A1:B2"), grid) << text;
    }
}

TEST_F(TextTest, TextsWithTabsLineEndsOrQuotesStayInTheirCells)
{
    // Between quotes, as other programs write and read them.
    Fill("A1", "x,1");
    sheet.SetCellValue(1, 2, std::make_unique<VText>("a\tb"));
    sheet.SetCellValue(2, 2, std::make_unique<VText>("two\rlines"));
    sheet.SetCellValue(3, 2, std::make_unique<VText>("say \"hi\""));
    sheet.SetCellValue(1, 3, std::make_unique<VText>("last"));
    const std::string written = Export();
    EXPECT_EQ(written, "x\t1\t\t\r\"a\tb\"\t\"two\rlines\"\t\"say \"\"hi\"\"\"\t\rlast\t\t\t\r");

    tbTabulon& copy = *package.NewArea().sheet;
    ReadFrom(written, [&](VStream& stream) { copy.ReadTextDocument(&stream, kMacTextKind); });
    for (const char* cell : {"A1", "B1", "A2", "B2", "C2", "A3"}) {
        VText mine, theirs;
        sheet.GetCellString(mine, At(cell).fColumn, At(cell).fRow);
        copy.GetCellString(theirs, At(cell).fColumn, At(cell).fRow);
        EXPECT_EQ(theirs.ToUTF8(), mine.ToUTF8()) << cell;
    }
}

TEST_F(TextTest, QuotedFieldsOfOtherProgramsAndQuotesThatNeverClose)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\"12\"\t\"x\"\"y\"\r", "12,x\"y;,"},
        {"\"p\r\nq\"\tz\r\n1\r\n", "p\rq,z;1,"},
        {"a\t\"open\tb\rc\td\r", "a,\"open;c,d"},
    };
    for (const auto& [text, grid] : cases) {
        sheet.ClearView();
        sheet.InitView(kSpreadsheetSelector);
        Import(text);
        EXPECT_EQ(Grid("A1:B2"), grid) << text;
    }
    Import("\"12\"\r");
    EXPECT_EQ(KindOf("A1"), kValueReal);
}

TEST_F(TextTest, WindowsTextIsAnsi)
{
    Import("caf\xE9\r", kWindowsTextKind);
    EXPECT_EQ(Shown("A1"), "caf\xC3\xA9");
    Import("caf\x8E\r", kMacTextKind);
    EXPECT_EQ(Shown("A1"), "caf\xC3\xA9");
}

TEST_F(TextTest, TextOfUnknownKindMayBeSylk)
{
    Import("ID;PQxVIEW\rC;X1;Y1;K5\rC;X2;K2;ERC[-1]*R1C1\rE\r", kAnyFileKind);
    EXPECT_EQ(Number("A1"), 5);
    EXPECT_EQ(Number("B1"), 25);
    Import("ID\tx\r", kMacTextKind);
    EXPECT_EQ(Shown("A1"), "ID");
}

TEST_F(TextTest, TheSheetGrowsToHoldEveryField)
{
    const int32_t columns = sheet.GetCellColCount();
    const int32_t rows = sheet.GetCellRowCount();
    // A text that fits leaves the sheet as large as it was.
    Import("a\r\r\r");
    EXPECT_EQ(sheet.GetCellColCount(), columns);
    EXPECT_EQ(sheet.GetCellRowCount(), rows);

    // One field past the last column, and one in each of the rows past the last one.
    std::string text;
    for (int32_t column = 0; column <= columns; ++column)
        text += "x\t";
    text += "end\r" + std::string(rows - 1, '\r');
    for (int32_t row = rows + 1; row <= rows + 3000; ++row)
        text += std::to_string(row) + "\r";
    text += std::string(5000, '\r');
    Import(text);
    EXPECT_EQ(sheet.GetCellColCount(), columns + 2);
    EXPECT_EQ(sheet.GetCellRowCount(), rows + 3000);
    const auto shown = [&](int32_t column, int32_t row) {
        VText shown;
        sheet.GetCellString(shown, column, row);
        return shown.ToUTF8();
    };
    EXPECT_EQ(shown(columns + 1, 1), "x");
    EXPECT_EQ(shown(columns + 2, 1), "end");
    EXPECT_EQ(shown(1, rows + 1), std::to_string(rows + 1));
    EXPECT_EQ(shown(1, rows + 3000), std::to_string(rows + 3000));
}

TEST_F(TextTest, AFieldPastTheLargestSheetRefusesTheReading)
{
    using enum TBLanguageErrorKind;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int64_t>> runs;
        TBLanguageErrorKind refusal;
        int32_t column, row; ///< Where the last field lands when it is read.
    };
    const Case cases[] = {
        {"the last row", {{"\r", kMostSheetLines - 1}, {"x\r", 1}}, kNone, 1, kMostSheetLines},
        {"past the last row", {{"a\r", 1}, {"\r", kMostSheetLines - 1}, {"x", 1}}, kBadRow, 0, 0},
        {"the last column", {{"\t", kMostSheetLines - 1}, {"x\r", 1}}, kNone, kMostSheetLines, 1},
        {"past the last column", {{"a", 1}, {"\t", kMostSheetLines}, {"x", 1}}, kBadColumn, 0, 0},
        // Nothing is lost where nothing lies.
        {"empty fields and rows past the end",
         {{"a", 1}, {"\t", kMostSheetLines + 9}, {"\r", kMostSheetLines + 9}},
         kNone,
         1,
         1},
    };
    for (const auto& [what, runs, refusal, column, row] : cases) {
        SCOPED_TRACE(what);
        test::GeneratedText text(runs);
        ASSERT_EQ(ImportGenerated(text), refusal);
        if (refusal == kNone) {
            EXPECT_EQ(ShownAt(column, row), column == 1 && row == 1 ? "a" : "x");
            EXPECT_GE(sheet.GetCellColCount(), column);
            EXPECT_GE(sheet.GetCellRowCount(), row);
        }
    }
}

TEST_F(TextTest, RunsOfEmptyFieldsAndRowsTakeNoRoom)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer sees the allocations";
    constexpr int64_t kRun = 20'000'000;
    test::GeneratedText text({{"1\t2\t\"3\"", 1}, {"\t", kRun}, {"\r", 1}, {"\r", kRun}, {"4\t\"five\"\r", 1}});
    const test::AllocationWatch watch;
    ASSERT_EQ(ImportGenerated(text), TBLanguageErrorKind::kNone);
    EXPECT_LT(watch.GetLargest(), size_t{1} << 20) << "a block that grows with the runs";
    EXPECT_EQ(Grid("A1:C1"), "1,2,3");
    constexpr auto kLast = static_cast<int32_t>(kRun + 2);
    EXPECT_EQ(ShownAt(1, kLast) + "," + ShownAt(2, kLast), "4,five");
}

// A long field of plain ASCII is kept whole and held, beside its gathered bytes, only by its cell: it was held in
// UTF-16 too on its way to the cell, twice its size.
TEST_F(TextTest, ALongFieldIsKeptWholeAndNotHeldTwiceOver)
{
    constexpr int64_t kLength = 6'000'000;
    test::GeneratedText text({{"a\t", 1}, {"y", kLength}, {"\r7\r", 1}});
    std::optional<test::AllocationWatch> watch;
    watch.emplace();
    ASSERT_EQ(ImportGenerated(text), TBLanguageErrorKind::kNone);
    if (test::AllocationWatch::IsAvailable()) {
        EXPECT_LT(watch->GetMostHeld(), kLength * 3);
    }
    watch.reset();
    const auto* cell = dynamic_cast<const tbCellValue*>(sheet.GetCellData(2, 1));
    ASSERT_TRUE(cell && cell->GetText());
    EXPECT_EQ(cell->GetText()->GetLength(), kLength);
    EXPECT_EQ(KindOf("A2"), kValueReal);
    EXPECT_EQ(KindOf("A1"), kValueString);
}

TEST_F(TextTest, FieldsThatTheReadingsBlocksCutAreWhole)
{
    // The reader takes the stream in blocks of 128 KiB: each place of a quote, a doubled quote, a line end in quotes
    // and a CR LF falls on a block's end in turn.
    constexpr int32_t kBlock = 1 << 17;
    const std::string content = "\"p\r\nq\"\t\"x\"\"y\"z\r\nw\t\"\r\n";
    for (int32_t shift = kBlock - static_cast<int32_t>(content.size()) - 1; shift <= kBlock + 1; ++shift) {
        SCOPED_TRACE(shift);
        sheet.ClearView();
        Import(std::string(static_cast<size_t>(shift), '\r') + content);
        // The row's quotes that never close are plain, and the row is read again without them.
        EXPECT_EQ(ShownAt(1, shift + 1) + "|" + ShownAt(2, shift + 1), "p\rq|x\"yz");
        EXPECT_EQ(ShownAt(1, shift + 2) + "|" + ShownAt(2, shift + 2), "w|\"");
    }
}

TEST_F(TextTest, EveryTruncationReadsWhatCameBefore)
{
    const std::string text = "a\tb\r\n1\t2.5\r\nx\t\ty\r\n";
    for (size_t length = 0; length <= text.size(); ++length) {
        Import(text.substr(0, length));
        int32_t column = 0, row = 0;
        sheet.GetLastValuedCell(column, row);
        EXPECT_LE(row, 3) << length;
    }
    EXPECT_EQ(Grid("A1:C3"), "a,b,;1,2.5,;x,,y");
}

} // namespace
