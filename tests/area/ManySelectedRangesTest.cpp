// A selection of many ranges, as the Find's Select All leaves: what is done with it costs what it holds, not its
// square.
#include "tests/support/area/AreaTest.h"

#include <chrono>

namespace {

class ManySelectedRanges : public AreaTest {
protected:
    /// Puts "pear" in column A of every other row, from the first, and selects each of those cells alone.
    tbTabulon& FoundPears(int32_t cells)
    {
        Run("area = qx.window{}; zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)");
        tbTabulon& sheet = *AreaOf("area").GetTabulon();
        VCellRangeList found;
        for (int32_t row = 1; row < 2 * cells; row += 2) {
            sheet.SetCellValue(1, row, std::make_unique<VText>(u"pear"));
            found.push_back(VCellRange::Cell(1, row));
        }
        sheet.SelectFoundRanges(found);
        return sheet;
    }

    static bool HoldsPear(tbTabulon& sheet, int32_t column, int32_t row)
    {
        VText text;
        sheet.GetCellString(text, column, row);
        return text.ToUTF8() == "pear";
    }
};

// Undoing the clear made each cleared cell current in turn, and asking whether that cell was selected went through
// the selected ranges up to its own: 200,000 cells took 23.5 s to come back in the release build, 50,000 took 1.5 s.
TEST_F(ManySelectedRanges, UndoingAClearOfFoundCellsGrowsWithTheirCount)
{
    const auto undoSeconds = [this](int32_t cells) {
        tbTabulon& sheet = FoundPears(cells);
        EXPECT_EQ(sheet.GetSelRangesCount(), cells);
        sheet.DoClear({.fValues = true, .fFormulas = true, .fFormats = false, .fBorders = false, .fChanged = true});
        EXPECT_FALSE(HoldsPear(sheet, 1, 3));
        const auto start = std::chrono::steady_clock::now();
        sheet.DoUndo();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(HoldsPear(sheet, 1, 1) && HoldsPear(sheet, 1, 3) && HoldsPear(sheet, 1, 2 * cells - 1));
        EXPECT_FALSE(HoldsPear(sheet, 1, 2));
        EXPECT_EQ(sheet.GetSelRangesCount(), cells);
        return took;
    };
    // The smaller size is taken twice, the first to warm up.
    undoSeconds(10'000);
    const double few = undoSeconds(10'000), many = undoSeconds(40'000);
    EXPECT_LT(many, 8 * few + 0.05) << few << " s, then " << many << " s";
}

} // namespace
