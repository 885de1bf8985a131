#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/strings/VString.h"
#include "formula/tbCellFormula.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbStyleSheetList.h"
#include "persistence/cellstream/CellStreamWriter.h"
#include "tests/support/persistence/StreamTest.h"
#include "tests/support/sheetview/SampleSheet.h"

namespace {

constexpr tbContentFlags kEverything{};
constexpr tbContentFlags kValuesOnly{true, false, false, false, false};

class CellStreamTest : public StreamTest {
protected:
    void SetUp() override { area.SetLanguageCall(true); }
    void TearDown() override { area.SetLanguageCall(false); }

    std::string Copy(tbTabulon& from, const char* range)
    {
        const VCellRangeList ranges{Range(range)};
        VHandle handle;
        VHandleStream stream(&handle);
        EXPECT_EQ(from.CopyToStream(&stream, &ranges), kNoError);
        return ReadHandle(handle);
    }

    /// The bytes of a copy that reads the cells in bands of that many rows; 0 walks down one column after the other.
    /// Into a handle that holds `held` before.
    std::string CopyInBands(const VCellRangeList& ranges, int32_t bandRows, const std::string& held = {})
    {
        VHandle handle = held.empty() ? nullptr : MakeHandle(held);
        VHandleStream stream(&handle);
        EXPECT_EQ(stream.OpenWriting(), kNoError);
        CellStreamWriter(sheet, stream, ranges, bandRows).Write();
        EXPECT_EQ(stream.CloseWriting(true), kNoError);
        return ReadHandle(handle);
    }

    void Put(int32_t column, int32_t row, std::string_view text)
    {
        auto value = std::make_unique<VText>();
        value->FromUTF8(text);
        sheet.SetCellValue(column, row, std::move(value));
    }

    void Restyle(int32_t column, int32_t row, const tbStyle& style)
    {
        test::Restyle(sheet, {column, row, column, row}, [&](tbStyle& own) { own = style; });
    }

    static std::string ReadHandle(VHandle handle);

    VError Paste(tbTabulon& into, const std::string& bytes, tbContentFlags content = kEverything)
    {
        VHandle handle = MakeHandle(bytes);
        VHandleStream stream(&handle);
        return into.PasteFromStream(&stream, content);
    }

    VError PasteAt(const char* selection, const std::string& bytes, tbContentFlags content = kEverything)
    {
        Select(selection);
        return Paste(sheet, bytes, content);
    }
};

std::string CellStreamTest::ReadHandle(VHandle handle)
{
    std::string bytes(gMemory->GetHandleSize(handle), '\0');
    if (!bytes.empty()) {
        std::memcpy(bytes.data(), gMemory->LockHandle(handle), bytes.size());
        gMemory->UnlockHandle(handle);
    }
    gMemory->DisposeHandle(handle);
    return bytes;
}

TEST_F(CellStreamTest, ABlockPastesInTilesOverAMultipleOfIt)
{
    Fill("B2", "1,2;3,4");
    const std::string block = Copy(sheet, "B2:C3");
    EXPECT_EQ(PasteAt("D5:G8", block), kNoError);
    EXPECT_EQ(Grid("D5:G8"), "1,2,1,2;3,4,3,4;1,2,1,2;3,4,3,4");
    EXPECT_EQ(PasteAt("D10:F13", block), kNoError) << "a refusal is no error";
    EXPECT_EQ(Grid("D10:F13"), ",,;,,;,,;,,");
    EXPECT_EQ(PasteAt("H1", block), kNoError);
    EXPECT_EQ(Grid("H1:I2"), "1,2;3,4");
}

TEST_F(CellStreamTest, FormulasStayOrBecomeTheirResults)
{
    Fill("A1", "20");
    Enter("B1", "=A1+1");
    const std::string block = Copy(sheet, "A1:B1");
    PasteAt("A3", block);
    EXPECT_EQ(Source("B3"), "=A3+1");
    PasteAt("A5", block, kValuesOnly);
    EXPECT_EQ(Source("B5"), "21");
    Fill("A5", "1");
    EXPECT_EQ(Number("B5"), 21);
}

TEST_F(CellStreamTest, StylesTravelWithMarksAndSheetsAreMatchedByName)
{
    tbTabulon& target = *package.NewArea().sheet;
    const uint16_t source = sheet.AddStyleSheet(VText("Heading"));
    sheet.SetStyleSheetStyle(source, Sized(20));
    const uint16_t kept = target.AddStyleSheet(VText("Heading"));
    target.SetStyleSheetStyle(kept, Sized(9));
    sheet.AddStyleSheet(VText("Unused"));
    const uint16_t font = sheet.AddFontName(VText("Courier"));
    const uint16_t format = sheet.AddCustomFormat(VText("0.0 \"kg\""));

    Fill("A1", "1,2");
    test::Restyle(sheet, {1, 1, 2, 1}, [&](tbStyle& style) {
        style.SetBaseStyle(source);
        style.GetFont().SetFontID(font);
        style.GetFormat().SetNumericFormat(format);
    });
    const std::string block = Copy(sheet, "A1:B1");
    target.SetCurrentCell(3, 3, false, RedrawMode::kNone);
    target.SelectCellRange(VCellRange::Cell(3, 3), CellSelectionAction::kReplace, 3, 3, false);
    ASSERT_EQ(Paste(target, block), kNoError);

    for (const int32_t column : {3, 4}) {
        tbStyle style;
        target.GetCellStyle(style, column, 3, true);
        EXPECT_EQ(style.GetBaseStyle(), kept);
        EXPECT_EQ(style.GetFont().GetSize(), 9) << "the target's sheet keeps its own style";
        VText name, pattern;
        target.GetFontName(style.GetFont().GetFontID(), name);
        EXPECT_EQ(name.ToUTF8(), "Courier");
        target.GetCustomFormatString(style.GetFormat().GetNumericFormat(), pattern);
        EXPECT_EQ(pattern.ToUTF8(), "0.0 \"kg\"");
    }
    EXPECT_EQ(target.FindStyleSheet(VText("Unused")), kIDUnset) << "only the sheets that the cells use travel";
}

// Cells that lie in memory row by row are read a band of rows at a time, and the stream still holds them column by
// column: the mark of a style like the one before follows the cell before it in the stream, which may lie in another
// column, and style sheets are numbered by their first use in the stream's order.
TEST_F(CellStreamTest, CellsReadInBandsOfRowsGiveTheBytesOfAWalkDownEachColumn)
{
    const uint16_t first = sheet.AddStyleSheet(VText("First"));
    const uint16_t second = sheet.AddStyleSheet(VText("Second"));
    sheet.SetStyleSheetStyle(second, Sized(18));
    tbStyle onFirst, onSecond;
    onFirst.SetBaseStyle(first);
    onSecond.SetBaseStyle(second);
    const tbStyle large = Sized(14);
    const tbStyle small = Sized(8);

    for (int32_t row = 1; row <= 40; ++row) {
        for (int32_t column = 1; column <= 5; ++column) {
            if ((row + column) % 7 == 0)
                continue; // an empty run now and then
            const int32_t kind = (row * 3 + column) % 4;
            Put(column, row,
                kind == 0   ? std::to_string(row * 10 + column)
                : kind == 1 ? "text " + std::to_string(row)
                : kind == 2 ? "=$G$1*" + std::to_string(row)
                            : (row % 2 ? "TRUE" : "FALSE"));
        }
    }
    Put(7, 1, "3");
    // A column ends in the style with which the next one begins, at a band's edge and within one.
    Restyle(1, 38, large);
    Restyle(1, 40, large);
    Restyle(2, 2, large);
    Restyle(2, 9, small);
    Restyle(3, 9, small);
    Restyle(3, 17, large);
    // Each sheet comes first in the stream in some of the ranges, where bands of rows would meet the other one first.
    Restyle(2, 25, onFirst);
    Restyle(3, 30, onSecond);
    Restyle(4, 3, onFirst);
    Restyle(4, 4, onSecond);
    Restyle(4, 5, onFirst);
    Restyle(5, 1, onFirst);
    Restyle(5, 2, onFirst);
    Restyle(5, 6, small);
    // A cell far to the right and one in the last row, a hidden row and a cell hidden by its style.
    Put(300, 12, "far");
    Restyle(300, 12, onSecond);
    Put(2, sheet.GetCellRowCount(), "last");
    sheet.SetRowVisible(21, false, RedrawMode::kNone);
    tbStyle hidden;
    hidden.SetHidden(kFlagOn);
    Restyle(4, 8, hidden);
    // The walk in bands never computes, so every formula has its result already.
    for (tbCellDataIterator cells(sheet); tbCellData* data = cells.Next();) {
        if (data->IsAFormula()) {
            auto& formula = static_cast<tbCellFormula&>(*data);
            formula.ComputeCellNow(sheet, cells.GetColumn(), cells.GetRow());
            ASSERT_NE(formula.GetResult(), nullptr);
        }
    }

    const VCellRangeList cases[] = {
        {Range("A1:KN65535")}, {Range("B3:E33")}, {Range("C5:D40"), Range("A1:E12")}, {Range("D1:KN40")}};
    for (const VCellRangeList& ranges : cases) {
        const std::string walked = CopyInBands(ranges, 0);
        for (const int32_t rows : {1, 2, 5, ColumnBands::kBandRows})
            EXPECT_EQ(CopyInBands(ranges, rows), walked) << ranges.front().GetLeft() << " in bands of " << rows;
    }
    PasteAt("H1", CopyInBands({Range("A1:E40")}, 3));
    EXPECT_EQ(Describe("H22:L40"), Describe("A22:E40")) << "below the hidden row";
}

// The join makes room in the stream for all the columns at once: the handle still ends where the copy does, past
// sections after the cells that outgrow that room, and a longer content that it held stays as far as it reached.
TEST_F(CellStreamTest, ACopyInBandsKeepsOnlyItsOwnBytesInItsHandle)
{
    for (int32_t row = 1; row <= 600; ++row) {
        for (int32_t column = 1; column <= 3; ++column)
            Put(column, row, std::to_string(row * 4 + column));
        if (row % 2 == 0)
            sheet.GetEdgeList().AddRangeRowEdge({1, row, 3, row}, tbEdge(TBEdgeStyle{62}, 0));
    }
    const VCellRangeList ranges{Range("A1:C600")};
    const std::string walked = CopyInBands(ranges, 0);
    ASSERT_GT(walked.size(), 20'000u);
    for (const int32_t rows : {7, ColumnBands::kBandRows})
        EXPECT_EQ(CopyInBands(ranges, rows), walked) << "in bands of " << rows;

    const std::string held(walked.size() * 2, 'x');
    const std::string over = CopyInBands(ranges, 7, held);
    EXPECT_EQ(over, CopyInBands(ranges, 0, held));
    EXPECT_EQ(over, walked + held.substr(walked.size()));
}

// A formula that has no result yet is computed as it is copied, in the order of the columns.
TEST_F(CellStreamTest, AFormulaWithoutItsResultIsComputedAsItIsCopied)
{
    Fill("A1", "4,5;6,7");
    Enter("C1", "=A1+B1");
    sheet.SetCellData(3, 1, sheet.GetCellData(3, 1)->Clone());
    ASSERT_EQ(static_cast<const tbCellFormula*>(sheet.GetCellData(3, 1))->GetResult(), nullptr);
    PasteAt("A5", CopyInBands({Range("A1:C2")}, 1), kValuesOnly);
    EXPECT_EQ(Grid("A5:C6"), "4,5,9;6,7,");
}

TEST_F(CellStreamTest, TheBottomBorderTravelsAndCellsBeyondTheGridAreRefused)
{
    Fill("A1", "1,2;3,4");
    Frame("A1:B2");
    const std::string block = Copy(sheet, "A1:B2");
    const int32_t lastColumn = sheet.GetCellColCount();
    sheet.SelectCellRange(VCellRange::Cell(lastColumn, 5), CellSelectionAction::kReplace, lastColumn, 5, false);
    // The cells of column B would be lost.
    EXPECT_EQ(test::ErrorOf([&] { Paste(sheet, block); }), TBLanguageErrorKind::kBadColumn);
    EXPECT_EQ(sheet.GetCellData(lastColumn, 5), nullptr);
    // The look alone keeps what the sheet holds of it.
    ASSERT_EQ(Paste(sheet, block, {.fValues = false, .fFormulas = false}), kNoError);
    EXPECT_EQ(Grid("A5:A6"), ";") << "nothing wraps round";
    tbEdge top, left;
    sheet.GetEdgeList().GetBorder(lastColumn, 7, top, left);
    EXPECT_FALSE(top.IsUnset()) << "the border under the block";
}

TEST_F(CellStreamTest, HiddenCellsStayBehindUnlessAskedFor)
{
    Fill("A1", "1,2,3");
    sheet.SetColVisible(2, false, RedrawMode::kNone);
    const std::string without = Copy(sheet, "A1:C1");
    PasteAt("A3", without);
    EXPECT_EQ(Grid("A3:C3"), "1,,3");
    tbCopyOptions options = sheet.GetCopyOptions();
    options.fCopyHidden = true;
    sheet.SetCopyOptions(options);
    PasteAt("A5", Copy(sheet, "A1:C1"));
    sheet.SetColVisible(2, true, RedrawMode::kNone);
    EXPECT_EQ(Grid("A5:C5"), "1,2,3");
}

TEST_F(CellStreamTest, APasteUndoesInOneStep)
{
    Fill("A1", "1,2;3,4");
    Fill("D1", "old");
    const std::string block = Copy(sheet, "A1:B2");
    sheet.GetUndoManager().Reset();
    PasteAt("D1", block);
    EXPECT_EQ(Grid("D1:E2"), "1,2;3,4");
    sheet.DoUndo();
    EXPECT_EQ(Grid("D1:E2"), "old,;,");
    EXPECT_FALSE(sheet.GetUndoManager().CanUndo());
}

TEST_F(CellStreamTest, APasteWithoutUndoForgetsTheOlderActions)
{
    Fill("A1", "1");
    const std::string block = Copy(sheet, "A1");
    sheet.GetUndoManager().Reset();
    test::Type(sheet, 1, 5, "typed");
    ASSERT_TRUE(sheet.GetUndoManager().CanUndo());
    PasteAt("A1:A300", block);
    EXPECT_EQ(Shown("A5"), "1");
    EXPECT_FALSE(sheet.GetUndoManager().CanUndo()) << "undoing the typing would empty a pasted cell";
    sheet.DoUndo();
    EXPECT_EQ(Shown("A5"), "1");
}

TEST_F(CellStreamTest, ForeignNewerOrDamagedStreamsChangeNothing)
{
    Fill("A1", "1,2");
    std::string block = Copy(sheet, "A1:B1");
    Fill("D1", "keep");
    sheet.GetUndoManager().Reset();

    std::string newer = block;
    newer[7] = 10;
    EXPECT_EQ(PasteAt("D1", newer), kErrNotFound);
    EXPECT_EQ(PasteAt("D1", "RBAT" + block.substr(4)), kErrNotFound);
    for (size_t length = 0; length < block.size(); ++length) {
        const VError error = PasteAt("D1", block.substr(0, length));
        if (error == kNoError)
            continue;
        EXPECT_EQ(Shown("D1"), "keep") << length;
    }
    // A border of a style that names no line can't have been copied.
    tbTabulon& other = *package.NewArea().sheet;
    test::Type(other, 1, 1, "1");
    other.GetEdgeList().AddRangeRowEdge({1, 1, 1, 1}, tbEdge(TBEdgeStyle{62}, 0));
    EXPECT_NE(PasteAt("D1", Copy(other, "A1")), kNoError);
    EXPECT_EQ(Shown("D1"), "keep");
    EXPECT_TRUE(sheet.GetEdgeList().GetRowEdges().IsEmpty());

    EXPECT_FALSE(sheet.GetUndoManager().CanUndo()) << "no group was left open or recorded";
    Fill("D1", "changed");
    sheet.DoUndo();
    EXPECT_EQ(Shown("D1"), "keep");
}

} // namespace
