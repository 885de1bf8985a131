#include "model/cells/tbCellValue.h"
#include "sheetview/search/SearchRequests.h"
#include "tests/support/model/EditingTest.h"

namespace {

constexpr tbSearchTextFlags kWholeValue{true, false, false};
constexpr tbSearchTextFlags kInValue{true, false, true};
constexpr tbSearchTextFlags kWholeFormula{true, true, false};
constexpr tbSearchTextFlags kInFormula{true, true, true};
constexpr tbCell kNowhere{};

class SearchTest : public EditingTest {
protected:
    tbCell Find(const char* text, tbSearchTextFlags flags, const char* start, bool wrap = false)
    {
        tbSearchText request(VText(text), flags);
        tbCell cell = At(start);
        return sheet.FindOne(&request, nullptr, cell.fColumn, cell.fRow, wrap) ? cell : kNowhere;
    }

    size_t ReplaceAll(const char* text, const char* replacement, tbSearchTextFlags flags)
    {
        tbReplaceText request(VText(text), VText(replacement), flags);
        return sheet.ReplaceAll(request, nullptr).size();
    }
};

TEST_F(SearchTest, FindsColumnByColumnFromTheStartCell)
{
    Fill("A1", "100,,10;x,,=A1+1;Pear");
    EXPECT_EQ(Find("10", kInValue, "A1"), At("A1"));
    EXPECT_EQ(Find("10", kWholeValue, "A1"), At("C1"));
    EXPECT_EQ(Find("10", kInValue, "B3"), At("C1"));
    EXPECT_EQ(Find("101", kWholeValue, "A1"), At("C2"));
    EXPECT_EQ(Find("PEAR", kWholeValue, "A4"), kNowhere);
    EXPECT_EQ(Find("PEAR", kWholeValue, "A4", true), At("A3"));
    EXPECT_EQ(Find("A1+1", kWholeFormula, "A1"), At("C2"));
    EXPECT_EQ(Find("A1", kWholeFormula, "A1"), kNowhere);
    EXPECT_EQ(Find("1", kInFormula, "A1"), At("C2"));
}

TEST_F(SearchTest, ReplacingKeepsFormulasAndTheirResultsRight)
{
    Fill("A1", "banana,=A1,=A2;'123,=A3*2;4;5");
    ASSERT_EQ(Grid("B1:C2"), "banana,123;8,");
    EXPECT_EQ(ReplaceAll("an", "anan", kInValue), 1u);
    EXPECT_EQ(Source("B1"), "=A1");
    EXPECT_EQ(Shown("B1"), "banananana");
    EXPECT_EQ(ReplaceAll("2", "x", kInValue), 1u);
    EXPECT_EQ(Shown("A2"), "1x3");
    EXPECT_EQ(ReplaceAll("A3", "A4", kInFormula), 1u);
    EXPECT_EQ(Number("B2"), 10);

    data.variables.Set("word", std::string("cat"));
    sheet.SetCellVariable(5, 1, VText("word"));
    tbReplaceText request(VText("c"), VText("h"), kInValue);
    tbCell cell = At("D9");
    EXPECT_TRUE(sheet.ReplaceOne(&request, nullptr, cell.fColumn, cell.fRow));
    EXPECT_EQ(Shown("E1"), "hat");
    EXPECT_TRUE(sheet.GetCellData(5, 1)->IsAVariable());
}

TEST_F(SearchTest, AReplacedNumberStaysANumberAndTheReplacementIsUndone)
{
    Fill("A1", "10,'x10,=Sum(A1:A3),1/2/2001;1.5,'15;10");
    SetSize("A3", 20);
    data.variables.Set("count", 1.0);
    sheet.SetCellVariable(5, 1, VText("count"));
    ASSERT_EQ(Grid("A1:D3"), "10,x10,21.5,1/2/2001;1.5,15,,;10,,,");
    sheet.GetUndoManager().Reset();
    EXPECT_EQ(ReplaceAll("1", "2", kInValue), 7u);
    EXPECT_EQ(Number("E1"), 2);
    // Each cell keeps its kind where the new text reads as one; the texts stay texts.
    EXPECT_EQ(Grid("A1:D3"), "20,x20,42.5,2/2/2002;2.5,25,,;20,,,");
    EXPECT_EQ(SizeOf("A3"), 20);
    EXPECT_TRUE(std::isnan(Number("B2")));
    EXPECT_EQ(ReplaceAll("20", "2z", kWholeValue), 2u);
    EXPECT_EQ(Grid("A1:A3"), "2z;2.5;2z");

    // Each replacement is undone as one step.
    sheet.DoUndo();
    EXPECT_EQ(Grid("A1:D3"), "20,x20,42.5,2/2/2002;2.5,25,,;20,,,");
    sheet.DoUndo();
    EXPECT_EQ(Grid("A1:D3"), "10,x10,21.5,1/2/2001;1.5,15,,;10,,,");
    EXPECT_EQ(Number("E1"), 1);
    EXPECT_EQ(SizeOf("A3"), 20);
    sheet.DoRedo();
    EXPECT_EQ(Number("C1"), 42.5);

    tbReplaceText request(VText("2.5"), VText("3"), kWholeValue);
    tbCell cell = At("A1");
    EXPECT_TRUE(sheet.ReplaceOne(&request, nullptr, cell.fColumn, cell.fRow));
    EXPECT_EQ(Number("C1"), 43);
    sheet.DoUndo();
    EXPECT_EQ(Number("A2"), 2.5);
}

TEST_F(SearchTest, AStyleNarrowsATextSearchAndIsReplaced)
{
    Fill("A1", "a;a");
    SetSize("A2", 20);
    tbReplaceText text(VText("a"), VText("b"), kWholeValue);
    const tbReplaceStyle style(Sized(20), Sized(30), {.fActive = true, .fSize = true});
    EXPECT_TRUE(style.IsValid() && text.IsValid());
    EXPECT_EQ(sheet.ReplaceAll(text, &style), std::vector{At("A2")});
    EXPECT_EQ(Grid("A1:A2"), "a;b");
    EXPECT_EQ(SizeOf("A2"), 30);
    sheet.DoUndo();
    EXPECT_EQ(Grid("A1:A2"), "a;a");
    EXPECT_EQ(SizeOf("A2"), 20);
    sheet.DoRedo();
    EXPECT_EQ(SizeOf("A2"), 30);
    EXPECT_FALSE(tbSearchStyle({}, {.fActive = true}).IsValid());
    EXPECT_FALSE(tbSearchText(VText(), kInValue).IsValid());
}

TEST_F(SearchTest, AStyleAloneIsSoughtInRangeStyles)
{
    sheet.SetCellRowCount(6, true);
    tbStyle red = Sized(20);
    red.SetBackColor(tbColor(0xFF0000));
    sheet.AddRangeStyle({2, 2, 3, kOpenBound}, red);

    const tbReplaceStyle bySize(red, Sized(30), {.fActive = true, .fSize = true});
    tbCell cell = At("A1");
    for (const char* next : {"C2", "C3"}) {
        EXPECT_TRUE(sheet.ReplaceOne(nullptr, &bySize, cell.fColumn, cell.fRow));
        EXPECT_EQ(cell, At(next));
        EXPECT_EQ(SizeOf(next), 30);
    }

    std::vector<tbCell> cells;
    VCellRangeList ranges;
    const tbSearchStyle byOddColor(red, {.fActive = true, .fOddBackColor = true});
    sheet.FindAll(nullptr, &byOddColor, cells, ranges);
    sheet.FindAll(nullptr, &bySize, cells, ranges);
    EXPECT_EQ(ranges, (VCellRangeList{Range("B3:C3"), Range("B5:C5"), {2, 2, 3, kOpenBound}}));
}

TEST_F(SearchTest, ManyScatteredCellsAreSelectedAtOnce)
{
    std::vector<tbCell> cells;
    for (int32_t column = 1; column <= 20; column += 2) {
        for (int32_t row = 1; row <= 4000; row += 2)
            cells.push_back({column, row});
    }
    sheet.DeSelectAll(kAutoCell, kAutoCell, false);
    sheet.SelectFoundCells(cells);
    EXPECT_EQ(sheet.GetSelRangesCount(), 20'000);
    EXPECT_TRUE(sheet.IsCellSelected(19, 3999) && sheet.HasCurrentCell());
}

} // namespace
