/*
 * Runs the sheet's search and replace on small grids and checks which cells are hit, what they
 * hold afterwards and what undo brings back. Find and ReplaceAll wrap the plain text requests;
 * tests that involve a style build their requests themselves. The coordinates given to FindOne and
 * ReplaceOne are both start and result, so a loop can go on from the last hit.
 */
#include "model/cells/tbCellValue.h"
#include "sheetview/search/SearchRequests.h"
#include "tests/support/model/EditingTest.h"

#include <chrono>
#include <string>

namespace {

// The second flag turns from shown values to the source of formulas, and the third accepts the
// text inside a longer one: 10 is then found in 100.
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
        // Counts the cells changed, not the places within them: banana with both its "an" replaced
        // counts as 1.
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
    // The case of letters is ignored. A3 lies above A4, so it is reached only by wrapping around.
    EXPECT_EQ(Find("PEAR", kWholeValue, "A4"), kNowhere);
    EXPECT_EQ(Find("PEAR", kWholeValue, "A4", true), At("A3"));
    // The equals sign is left out of a whole match: A1+1 matches =A1+1, while A1 alone is only a
    // part of it. The search for 1 passes over the 100 in A1, which is no formula.
    EXPECT_EQ(Find("A1+1", kWholeFormula, "A1"), At("C2"));
    EXPECT_EQ(Find("A1", kWholeFormula, "A1"), kNowhere);
    EXPECT_EQ(Find("1", kInFormula, "A1"), At("C2"));
}

TEST_F(SearchTest, ReplacingKeepsFormulasAndTheirResultsRight)
{
    Fill("A1", "banana,=A1,=A2;'123,=A3*2;4;5");
    ASSERT_EQ(Grid("B1:C2"), "banana,123;8,");
    // B1 shows banana too, but through a formula, so only A1 is replaced. Each "an" becomes "anan"
    // once and the new text is not searched again: b, anan, anan, a.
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

TEST_F(SearchTest, ReplacingEveryCellMarksTheReadersOfAllAtOnce)
{
    // A formula among them is read between two replacements.
    Fill("A1", "1;=A1+A3;1");
    EXPECT_EQ(ReplaceAll("1", "2", kWholeValue), 2u);
    EXPECT_EQ(Number("A2"), 4);

    // Totals that run down a column read every replaced cell above them: marked one by one they cost the square of
    // the rows, about a minute here.
    constexpr int kRows = 20000;
    std::string rows;
    for (int row = 1; row <= kRows; ++row)
        rows += (row > 1 ? ";1,=Sum(C$1:C" : "1,=Sum(C$1:C") + std::to_string(row) + ")";
    Fill("C1", rows);
    EXPECT_EQ(Number("D20000"), kRows);
    const auto start = std::chrono::steady_clock::now();
    // D1 shows 1 as well, but as the result of a formula, and A1 and A3 already hold 2, so the
    // count is exactly the rows of column C. The totals are read only after the time is taken.
    EXPECT_EQ(ReplaceAll("1", "2", kWholeValue), size_t(kRows));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(Number("D20000"), 2 * kRows);
    EXPECT_EQ(Number("D100"), 200);
}

TEST_F(SearchTest, AReplacedNumberStaysANumberAndTheReplacementIsUndone)
{
    Fill("A1", "10,'x10,=Sum(A1:A3),1/2/2001;1.5,'15;10");
    SetSize("A3", 20);
    data.variables.Set("count", 1.0);
    sheet.SetCellVariable(5, 1, VText("count"));
    ASSERT_EQ(Grid("A1:D3"), "10,x10,21.5,1/2/2001;1.5,15,,;10,,,");
    // Drops the steps of filling and sizing, so that the undos below can only meet the
    // replacements.
    sheet.GetUndoManager().Reset();
    // The seven are A1, B1, D1, E1, A2, B2 and A3. C1 shows 21.5 but is a formula and is only
    // recalculated: 20 + 2.5 + 20 = 42.5. Both ones in the date change.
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
    // Both cells hold the text, but only A2 has size 20: a cell must meet the text and the style
    // alike.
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

TEST_F(SearchTest, AStyleAloneIsSoughtInTheResolvedStyleOfEveryCellThatHasOne)
{
    sheet.SetCellRowCount(6, true);
    tbStyle red = Sized(20);
    red.SetBackColor(tbColor(0xFF0000));
    sheet.AddRangeStyle(Range("B2:C5"), red);
    const uint8_t standard = sheet.GetDefaultStyle().GetFont().GetSize();
    // C3 gets a size of its own inside the styled range, so it drops out of the hits for size 20
    // but keeps the red of the range.
    SetSize("C3", standard);
    SetSize("E1:E2", 20);
    Fill("D1", "x");

    const auto chain = [&](const tbStyle& sought, tbSearchStyleFlags flags) {
        const tbSearchStyle request(sought, flags);
        std::string found;
        for (tbCell cell = At("A1"); sheet.FindOne(nullptr, &request, cell.fColumn, cell.fRow, true);)
            found += std::string(1, char('A' + cell.fColumn - 1)) + std::to_string(cell.fRow) + ' ';
        return found;
    };
    const tbSearchStyleFlags bySize{.fActive = true, .fSize = true};
    EXPECT_EQ(chain(Sized(20), bySize), "B2 B3 B4 B5 C2 C4 C5 E1 E2 ");
    // D1 has content but was given no size, so it matches by the default one. Empty cells without
    // a style, such as A1, are not reported although they would look the same.
    EXPECT_EQ(chain(Sized(standard), bySize), "C3 D1 ");

    const auto findAll = [&](const tbSearchStyle& request) {
        std::vector<tbCell> cells;
        VCellRangeList ranges;
        sheet.FindAll(nullptr, &request, cells, ranges);
        return std::pair(cells, ranges);
    };
    // Cells with a style of their own come one by one, the range style as rectangles around them:
    // C3 splits column C into C2 and C4:C5.
    EXPECT_EQ(findAll({Sized(20), bySize}),
              std::pair(std::vector{At("E1"), At("E2")}, VCellRangeList{Range("B2:B5"), Range("C2"), Range("C4:C5")}));
    // Only rows 3 and 5 of B2:C5 are odd. C3 matches by the red it has from the range, yet is
    // listed as a cell.
    EXPECT_EQ(findAll({red, {.fActive = true, .fOddBackColor = true}}),
              std::pair(std::vector{At("C3")}, VCellRangeList{Range("B3"), Range("B5:C5")}));

    // A replacement lays only its own parts over the cell, which keeps the rest of its look.
    const tbReplaceStyle bigger(Sized(20), Sized(30), bySize);
    tbCell cell = At("A1");
    for (const char* next : {"B2", "B3"}) {
        EXPECT_TRUE(sheet.ReplaceOne(nullptr, &bigger, cell.fColumn, cell.fRow));
        EXPECT_EQ(cell, At(next));
        EXPECT_EQ(SizeOf(next), 30);
    }
    tbStyle replaced;
    sheet.GetCellStyle(replaced, 2, 3, false);
    EXPECT_EQ(replaced.GetBackColor().GetColor(false), RGBLong{0xFF0000});
    EXPECT_EQ(chain(Sized(20), bySize), "B4 B5 C2 C4 C5 E1 E2 ");
}

TEST_F(SearchTest, AFaceIsComparedByTheAttributesThatTheSearchSets)
{
    // With othersOff the style also demands that the attributes not listed are off, so bold finds
    // A1 but not the bold italic A2; without it they stay unset and are not compared. SetStandard
    // has to come first, or it would undo the attributes set in the loop.
    const auto faced = [](std::initializer_list<tbFace::Attribute> on, bool othersOff) {
        tbStyle style;
        tbFace& face = style.GetFont().GetFace();
        if (othersOff)
            face.SetStandard();
        for (const tbFace::Attribute attribute : on)
            face.Set(attribute, kFlagOn);
        return style;
    };
    Fill("A1", "bold;bold italic;plain");
    sheet.AddRangeStyle(Range("A1"), faced({tbFace::kBold}, false));
    sheet.AddRangeStyle(Range("A2"), faced({tbFace::kBold, tbFace::kItalic}, false));

    const auto findAll = [&](const tbStyle& sought) {
        const tbSearchStyle request(sought, {.fActive = true, .fFace = true});
        std::vector<tbCell> cells;
        VCellRangeList ranges;
        sheet.FindAll(nullptr, &request, cells, ranges);
        return cells;
    };
    EXPECT_EQ(findAll(faced({tbFace::kBold}, true)), std::vector{At("A1")});
    EXPECT_EQ(findAll(faced({tbFace::kBold}, false)), (std::vector{At("A1"), At("A2")}));
    EXPECT_EQ(findAll(faced({}, true)), std::vector{At("A3")});
}

TEST_F(SearchTest, ManyScatteredCellsAreSelectedAtOnce)
{
    std::vector<tbCell> cells;
    // Steps of two leave a gap around each cell, so that no two can join in one range: 10 columns
    // times 2,000 rows give 20,000 ranges, the last at column 19, row 3999.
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
