/*
 * Copies, cuts and pastes between sheets through the one clipboard, gScrap, and checks cells,
 * styles, pictures, errors and undo. A copy can leave the cells themselves, their text and a
 * picture there; a paste takes the cells if they are present, then the text, then the picture. As
 * the clipboard is shared, tests that put their own text or picture on it empty it first, or a
 * richer kind from an earlier copy would be pasted instead. Some tests also bound the time or
 * memory that a copy or paste takes.
 */
#include "core/streams/VPtrStream.h"
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "graphics/images/VPictData.h"
#include "model/pictures/tbPictureList.h"
#include "system/clipboard/VClipScrap.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/model/EditingTest.h"
#include "tests/support/sheetview/SampleSheet.h"

#include <ctime>
#include <functional>

namespace {

constexpr OSType kPicture = FourCC("PICT");

// The area acts as if within a language command for the length of each test, so that a large paste
// doesn't stop to ask; TearDown ends that again.
class ClipboardTest : public EditingTest {
protected:
    void SetUp() override { area.SetLanguageCall(true); }
    void TearDown() override { area.SetLanguageCall(false); }

    // Makes the range the whole selection and its upper left cell the current one, so that a paste
    // begins there.
    void SelectIn(tbTabulon& view, const char* range)
    {
        const VCellRange cells = Range(range);
        view.SetCurrentCell(cells.GetLeft(), cells.GetTop(), false, RedrawMode::kNone);
        view.SelectCellRange(cells, CellSelectionAction::kReplace, cells.GetLeft(), cells.GetTop(), false);
    }

    // Makes the separators readable: a return becomes a bar and a tab a comma, so two rows of two
    // cells read a,1|b,2|.
    std::string ClipboardText()
    {
        VText text;
        gScrap->GetText(text);
        std::string bytes = text.ToUTF8();
        std::ranges::replace(bytes, '\r', '|');
        std::ranges::replace(bytes, '\t', ',');
        return bytes;
    }
};

TEST_F(ClipboardTest, CopyGivesTextPictureAndCellsAndEachPastesBack)
{
    Fill("A1", "a,1;b,=B1*2");
    SelectIn(sheet, "A1:B2");
    ASSERT_TRUE(sheet.DoCopy(true, true));
    EXPECT_TRUE(gScrap->IsKindAvailable(tbTabulon::kKind));
    EXPECT_TRUE(gScrap->IsKindAvailable(kPicture));
    EXPECT_EQ(ClipboardText(), "a,1|b,2|");

    SelectIn(sheet, "D1");
    sheet.DoPaste(tbContentFlags{});
    // The block moved three columns to the right, and the relative reference with it: B1 became
    // E1.
    EXPECT_EQ(Source("E2"), "=E1*2") << "the cells themselves";

    // Without the cells, the text comes next, and then the picture.
    const std::unique_ptr<VPictData> picture = gScrap->GetImage();
    ASSERT_TRUE(picture);
    VText text;
    // Text and picture are taken before the clipboard is emptied, then put back one at a time, so
    // that each paste below finds a single kind.
    gScrap->GetText(text);
    gScrap->EmptyData();
    gScrap->PutText(text);
    SelectIn(sheet, "G1");
    sheet.DoPaste(tbContentFlags{});
    EXPECT_EQ(Grid("G1:H2"), "a,1;b,2");
    // Text carries the result of the formula, not the formula.
    EXPECT_EQ(Source("H2"), "2");

    gScrap->EmptyData();
    gScrap->PutImage(*picture);
    SelectIn(sheet, "J3");
    sheet.DoPaste(tbContentFlags{});
    ASSERT_EQ(sheet.GetPictureList().GetCount(), 1);
    // The pasted picture is selected at once.
    EXPECT_EQ(sheet.GetPictureList().CountSelected(), 1);
}

TEST_F(ClipboardTest, CopiedTextFollowsTheCopyOptions)
{
    Fill("A1", "1,2,3;4,5,6");
    sheet.SetColVisible(2, false, RedrawMode::kNone);
    // The selection reaches far past the data, but the text ends at the last filled row and
    // column.
    SelectIn(sheet, "A1:Z100");
    sheet.DoCopy(true, false);
    EXPECT_EQ(ClipboardText(), "1,3|4,6|");
    tbCopyOptions options = sheet.GetCopyOptions();
    options.fCopyHidden = true;
    options.fDelimiter = u'"';
    sheet.SetCopyOptions(options);
    sheet.DoCopy(true, false);
    // With hidden cells included, column B is back, and the delimiter encloses each value.
    EXPECT_EQ(ClipboardText(), R"("1","2","3"|"4","5","6"|)");
}

// A hidden cell adds nothing to the copied text, and each was looked at in turn: a copy over Select All where the
// columns were hidden, or where the cells hid their contents, took seconds on the default sheet and hours on the
// largest. Cells hidden alike are passed at once, and a cell that shows among them still gives its value.
TEST_F(ClipboardTest, ACopyPassesTheCellsHiddenAlikeAtOnce)
{
    constexpr int32_t kColumns = 4'000'000;
    sheet.SetCellColCount(kColumns, true);
    Fill("A1", "1,2;3,4");
    // A value in the very last column makes the copy cross the whole hidden stretch instead of
    // stopping early.
    sheet.SetCellValue(kColumns, 2, std::make_unique<VReal>(9));
    const auto copied = [&] {
        const VCellRange all(1, 1, kColumns, 2);
        sheet.SelectCellRange(all, CellSelectionAction::kReplace, 1, 1, false);
        // Measures processor time, so waiting doesn't count against the two seconds.
        const std::clock_t started = std::clock();
        sheet.DoCopy(true, false);
        EXPECT_LT(double(std::clock() - started) / CLOCKS_PER_SEC, 2.0);
        return ClipboardText();
    };
    sheet.SetColsVisible(2, kColumns - 1, false, RedrawMode::kNone);
    // Just the first and the last column show: 1 and an empty cell, then 3 and 9.
    EXPECT_EQ(copied(), "1,|3,9|");

    // The columns show again, and now the cells' style hides their contents, except in B1 and in
    // the last cell of row 2. The values 1 and 3 in column A are therefore left out too.
    sheet.SetColsVisible(2, kColumns - 1, true, RedrawMode::kNone);
    test::Restyle(sheet, {1, 1, kColumns, 2}, [](tbStyle& style) { style.SetHidden(kFlagOn); });
    test::Restyle(sheet, {2, 1, 2, 1}, [](tbStyle& style) { style.SetHidden(kFlagOff); });
    test::Restyle(sheet, {kColumns, 2, kColumns, 2}, [](tbStyle& style) { style.SetHidden(kFlagOff); });
    EXPECT_EQ(copied(), "2,|9|");
}

TEST_F(ClipboardTest, PasteTilesAndUndoesInOneStep)
{
    Fill("B2", "1,2;3,4");
    Fill("D5", "old");
    SelectIn(sheet, "B2:C3");
    sheet.DoCopy(true, true);
    // Forgets the steps made by filling, so that the undo below can reach just the paste.
    sheet.GetUndoManager().Reset();
    SelectIn(sheet, "D5:G8");
    sheet.DoPaste(tbContentFlags{});
    // The selection is twice the block's size both ways, so the block is laid four times.
    EXPECT_EQ(Grid("D5:G8"), "1,2,1,2;3,4,3,4;1,2,1,2;3,4,3,4");
    sheet.DoUndo();
    EXPECT_EQ(Grid("D5:G8"), "old,,,;,,,;,,,;,,,");
    // Nothing is left to undo: the one step covered all sixteen cells.
    EXPECT_FALSE(sheet.GetUndoManager().CanUndo());
}

TEST_F(ClipboardTest, PasteMapsFontsFormatsAndStyleSheetsBetweenDocuments)
{
    tbTabulon& other = *package.NewArea().sheet;
    // Fonts added here first move the numbering, so that the source's font number wouldn't mean
    // Courier in this document by chance.
    for (const char* name : {"Filler", "Another"})
        other.AddFontName(VText(name));
    const uint16_t sheetID = sheet.AddStyleSheet(VText("Totals"));
    sheet.SetStyleSheetStyle(sheetID, Sized(16));
    const uint16_t font = sheet.AddFontName(VText("Courier"));
    const uint16_t format = sheet.AddCustomFormat(VText("#,##0 \"pcs\""));
    Fill("A1", "1234");
    // The cell's style holds just numbers for style sheet, font and format. They mean something in
    // their own document alone, so the paste has to translate each by what it stands for.
    test::Restyle(sheet, {1, 1, 1, 1}, [&](tbStyle& style) {
        style.SetBaseStyle(sheetID);
        style.GetFont().SetFontID(font);
        style.GetFormat().SetNumericFormat(format);
    });
    SelectIn(sheet, "A1");
    sheet.DoCopy(true, true);

    SelectIn(other, "B2");
    other.DoPaste(tbContentFlags{});
    tbStyle style;
    other.GetCellStyle(style, 2, 2, true);
    VText name, pattern, sheetName;
    other.GetFontName(style.GetFont().GetFontID(), name);
    other.GetCustomFormatString(style.GetFormat().GetNumericFormat(), pattern);
    other.GetStyleSheetName(style.GetBaseStyle(), sheetName);
    EXPECT_EQ(name.ToUTF8(), "Courier");
    EXPECT_EQ(pattern.ToUTF8(), "#,##0 \"pcs\"");
    EXPECT_EQ(sheetName.ToUTF8(), "Totals");
    // The cell never set a size itself; 16 comes from the style sheet, so its style came along
    // with its name.
    EXPECT_EQ(style.GetFont().GetSize(), 16);
}

TEST_F(ClipboardTest, ATextPasteIntoALockedCellChangesNothing)
{
    Fill("A1", "before");
    sheet.GetUndoManager().Reset();
    // Just B2 is locked, the cell that the last field of the text would land on.
    test::Restyle(sheet, {2, 2, 2, 2}, [](tbStyle& style) { style.SetLocked(kFlagOn); });
    gScrap->EmptyData();
    gScrap->PutText(VText("x\ty\rz\tlocked"));
    SelectIn(sheet, "A1");
    sheet.DoPaste(tbContentFlags{});
    // The three unlocked cells stay as they were too: one locked cell stops the whole paste, and
    // no undo step is left.
    EXPECT_EQ(Grid("A1:B2"), "before,;,");
    EXPECT_FALSE(sheet.GetUndoManager().CanUndo());
}

TEST_F(ClipboardTest, APasteThatWouldPutCellsPastTheSheetsEndChangesNothing)
{
    using enum TBLanguageErrorKind;
    const int32_t columns = sheet.GetCellColCount();
    const int32_t rows = sheet.GetCellRowCount();
    const tbContentFlags all{};
    // Without values and formulas nothing can be lost past the end, so such a paste is allowed
    // where a full one is refused.
    const tbContentFlags formatsOnly{.fValues = false, .fFormulas = false};
    const struct Case {
        const char* text; ///< Null: the cells of A1:B2.
        // Where the paste begins, and the cell that holds the old value to watch. At the last
        // column, the second column of the block A1:B2 falls outside the sheet.
        tbCell at;
        TBLanguageErrorKind error;
        tbContentFlags content;
    } cases[] = {
        {nullptr, {columns, 3}, kBadColumn, all},
        {nullptr, {3, rows}, kBadRow, all},
        // What is kept fits, or the block reaches the last line exactly.
        {nullptr, {columns, 3}, kNone, formatsOnly},
        {nullptr, {columns - 1, rows - 1}, kNone, all},
        {"x\ty", {columns, 3}, kBadColumn, all},
        {"x\ry", {3, rows}, kBadRow, all},
        {"x\r\ty", {columns, 3}, kBadColumn, all},
        // Empty fields past the end lose nothing.
        {"x\t\r\t", {columns, rows}, kNone, all},
    };
    Fill("A1", "1,2;3,4");
    for (const Case& each : cases) {
        const std::string label = std::string(each.text ? each.text : "cells") + " at "
                                  + std::to_string(each.at.fColumn) + "," + std::to_string(each.at.fRow);
        gScrap->EmptyData();
        if (each.text) {
            gScrap->PutText(VText(each.text));
        } else {
            SelectIn(sheet, "A1:B2");
            sheet.DoCopy(true, true);
        }
        // Set after the copy, so that the block isn't changed, and before the undo is reset, so
        // that it isn't a step itself.
        sheet.SetCellValue(each.at.fColumn, each.at.fRow, std::make_unique<VText>("old"));
        sheet.GetUndoManager().Reset();
        sheet.SetCurrentCell(each.at.fColumn, each.at.fRow, false, RedrawMode::kNone);
        sheet.SelectCellRange(VCellRange::Cell(each.at.fColumn, each.at.fRow), CellSelectionAction::kReplace,
                              each.at.fColumn, each.at.fRow, false);
        // The error has to come before anything is written: the old value and the empty undo list
        // are checked next.
        EXPECT_EQ(test::ErrorOf([&] { sheet.DoPaste(each.content); }), each.error) << label;
        if (each.error != kNone) {
            VText kept;
            sheet.GetCellString(kept, each.at.fColumn, each.at.fRow);
            EXPECT_EQ(kept.ToUTF8(), "old") << label;
            EXPECT_FALSE(sheet.GetUndoManager().CanUndo()) << label;
        } else if (each.content.fValues) {
            // A paste that fits has to leave a value in its first cell; with formats alone there
            // is nothing to check here.
            EXPECT_NE(sheet.GetCellData(each.at.fColumn, each.at.fRow), nullptr) << label;
        }
    }
}

TEST_F(ClipboardTest, APastedTextIsHeldOnceWhateverItsRunsOfTabsAndLines)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer sees the allocations";
    // Five values among runs of TABs and of empty lines that reach past the sheet's end and lose nothing.
    constexpr size_t kRun = 20'000'000;
    size_t length = 0;
    {
        std::u16string characters = u"1\t2\t3";
        characters.append(kRun, u'\t');
        characters += u"\r4\t5";
        characters.append(kRun, u'\r');
        // Counted in UTF-16 units: two runs of 20,000,000 and nine more characters, about 80 MB.
        length = characters.size();
        gScrap->EmptyData();
        ASSERT_TRUE(gScrap->PutText(VText(characters)));
    }
    SelectIn(sheet, "A1");
    sheet.GetUndoManager().Reset();
    // Starts after the text is on the clipboard, so that just the paste's own allocations count.
    const test::AllocationWatch watch;
    EXPECT_EQ(test::ErrorOf([&] { sheet.DoPaste(tbContentFlags{}); }), TBLanguageErrorKind::kNone);
    // Room for one copy of the text and 1 MiB besides; a second copy, another 80 MB, would go past
    // it.
    EXPECT_LT(watch.GetTotal(), length * sizeof(char16_t) + (size_t{1} << 20)) << "the text held more than once";
    EXPECT_EQ(Grid("A1:C3"), "1,2,3;4,5,;,,");
    EXPECT_TRUE(sheet.GetUndoManager().CanUndo());
}

TEST_F(ClipboardTest, PastedCellsAreReadWhereTheClipboardHoldsThem)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer sees the allocations";
    // Two sizes, so that a cost that grows with the number of cells shows.
    for (const int32_t rows : {30'000, 60'000}) {
        tbTabulon& from = *package.NewArea().sheet;
        for (int32_t row = 1; row <= rows; ++row)
            from.SetCellValue(1, row, std::make_unique<VReal>(row * 0.5));
        SelectIn(from, ("A1:A" + std::to_string(rows)).c_str());
        ASSERT_TRUE(from.DoCopy(false, false));
        // The bytes are copied out before any measuring, so this copy isn't counted.
        const std::string cells(gScrap->ViewData(tbTabulon::kKind).value());

        // The same stream pasted from where it lies, and from the clipboard.
        const auto pasted = [&](const std::function<void(tbTabulon&)>& paste, size_t& allocated) -> tbTabulon& {
            // Each paste gets a new area, so that the two totals compare like with like.
            test::PlainArea& target = package.NewArea();
            // A large paste asks first, except in a language command.
            target.SetLanguageCall(true);
            tbTabulon& into = *target.sheet;
            SelectIn(into, "B2");
            const test::AllocationWatch watch;
            paste(into);
            // Read right after the paste, before anything else can allocate.
            allocated = watch.GetTotal();
            target.SetLanguageCall(false);
            return into;
        };
        size_t direct = 0, fromClipboard = 0;
        tbTabulon& first = pasted(
            [&](tbTabulon& into) {
                // The stream reads from the string's own memory, so cells must outlive it. This
                // paste sets the measure for the other.
                VPtrStream stream(cells.data(), static_cast<int32_t>(cells.size()));
                ASSERT_EQ(into.PasteFromStream(&stream, {}), kNoError);
                into.ComputeNow(true);
            },
            direct);
        tbTabulon& second = pasted([](tbTabulon& into) { into.DoPaste(tbContentFlags{}); }, fromClipboard);
        // Half the stream's size is allowed as slack; a copy of the whole stream would exceed it.
        EXPECT_LT(fromClipboard, direct + cells.size() / 2) << rows << ": the clipboard's cells copied";
        // First, middle and last row. The paste began at B2, so the value of A1 is in column 2,
        // one row lower.
        for (const int32_t row : {1, rows / 2, rows}) {
            double one = 0, other = 0;
            EXPECT_TRUE(first.GetCellReal(one, 2, row + 1) && second.GetCellReal(other, 2, row + 1) && one == row * 0.5
                        && other == one)
                << rows << ' ' << row;
        }
    }
}

TEST_F(ClipboardTest, CutTakesPicturesAloneWhenTheyAreSelected)
{
    Fill("A1", "stays");
    test::AddPicture(sheet, 1, 1, 0xFF0000, false);
    SelectIn(sheet, "A1");
    // Cell A1 and the picture are now both selected, and the cut has to choose the picture.
    // Pictures are counted from 1.
    sheet.GetPictureList().GetNth(1)->SetSelected(true);
    sheet.DoCut();
    EXPECT_EQ(Shown("A1"), "stays");
    EXPECT_EQ(sheet.GetPictureList().GetCount(), 0);
    EXPECT_TRUE(gScrap->IsKindAvailable(kPicture));
    // The clipboard holds no cells, so a paste after this cut brings back the picture.
    EXPECT_FALSE(gScrap->IsKindAvailable(tbTabulon::kKind));
}

} // namespace
