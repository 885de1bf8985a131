#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/strings/VString.h"
#include "model/borders/tbEdgeList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbStyleSheetList.h"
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

TEST_F(CellStreamTest, TheBottomBorderTravelsAndCellsBeyondTheGridAreDropped)
{
    Fill("A1", "1,2;3,4");
    Frame("A1:B2");
    const std::string block = Copy(sheet, "A1:B2");
    const int32_t lastColumn = sheet.GetCellColCount();
    sheet.SelectCellRange(VCellRange::Cell(lastColumn, 5), CellSelectionAction::kReplace, lastColumn, 5, false);
    ASSERT_EQ(Paste(sheet, block), kNoError);
    EXPECT_EQ(Grid("A5:A6"), ";") << "nothing wraps round";
    tbEdge top, left;
    sheet.GetEdgeList().GetBorder(lastColumn, 7, top, left);
    EXPECT_FALSE(top.IsUnset()) << "the border under the block";
    VText shown;
    sheet.GetCellString(shown, lastColumn, 5);
    EXPECT_EQ(shown.ToUTF8(), "1");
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
