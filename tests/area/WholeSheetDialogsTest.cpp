// The menu commands and dialogs that a person applies to blocks reaching across the widest sheet or down the largest
// one: each costs what the sheet holds, gives the result that a small sheet gives, and Undo takes it back.
#include "model/styles/tbStyle.h"
#include "tests/support/area/AreaTest.h"

#include <chrono>

namespace {

class WholeSheetDialogs : public AreaTest {
protected:
    tbPlugIn& Open(const std::string& sizes)
    {
        Run("area = qx.window{title = 'Sheet'}; last = 0x0FFFFFFF; " + sizes);
        return AreaOf("area");
    }

    /// The seconds that a script takes.
    double Timed(const std::string& script)
    {
        const auto start = std::chrono::steady_clock::now();
        Run(script);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    static bool IsBold(tbPlugIn& area, int32_t column, int32_t row)
    {
        tbStyle style;
        area.GetTabulon()->GetCellStyle(style, column, row, false);
        return style.GetFont().GetFace().GetBold() == kFlagOn;
    }
};

// Inserting cells opens a gap that takes the looks of the block's leading edge. Across the widest sheet, or down the
// largest, the edge was read cell by cell: the shift down of two rows across the widest sheet took 12.7 s, the shift
// right down the largest 11.7 s, in the release build. The looks change only where a style begins or ends.
TEST_F(WholeSheetDialogs, InsertingCellsAlongAFarEdgeReadsTheLooksWhereTheyChange)
{
    const struct {
        const char* sizes;
        const char* selection;
        const char* choice;
        bool down;
    } cases[] = {
        {"zivu.SetDocumentProperty(area, 0, last)", "zivu.SelectRange(area, 1, 1, last, 2, 0)", "r1", true},
        {"zivu.SetDocumentProperty(area, 1, last)", "zivu.SelectRange(area, 1, 1, 2, last, 0)", "r2", false},
    };
    for (const auto& [sizes, selection, choice, down] : cases) {
        tbPlugIn& area = Open(sizes);
        // Along the edge: one cell bold of its own, a bold range style over most of it, and a value at each end.
        const auto at = [down](int32_t along, int32_t across) {
            return down ? std::pair{along, across} : std::pair{across, along};
        };
        const auto [ownColumn, ownRow] = at(3, 1);
        const auto [fromColumn, fromRow] = at(10, 1);
        const auto [toColumn, toRow] = at(kMostSheetLines - 5, 1);
        const auto [farColumn, farRow] = at(kMostSheetLines - 1, 1);
        Run("zivu.SetCellReal(area, 1, 1, 5)");
        Run("zivu.SetCellReal(area, " + std::to_string(farColumn) + ", " + std::to_string(farRow) + ", 9)");
        const auto bold = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
            Run("zivu.SetRangeProperty(area, " + std::to_string(left) + ", " + std::to_string(top) + ", "
                + std::to_string(right) + ", " + std::to_string(bottom) + ", 22, 1)");
        };
        bold(ownColumn, ownRow, ownColumn, ownRow);
        bold(fromColumn, fromRow, toColumn, toRow);

        const double took = Timed(std::string(selection) + "; qx.form.click('" + choice
                                  + "'); qx.form.click('bOK'); zivu.ExecuteCommand(area, 154)");
        EXPECT_LT(took, 2.0) << sizes;
        const auto moved = [down](std::pair<int32_t, int32_t> cell) {
            return down ? std::pair{cell.first, cell.second + 2} : std::pair{cell.first + 2, cell.second};
        };
        const auto [movedColumn, movedRow] = moved({1, 1});
        const auto [farMovedColumn, farMovedRow] = moved({farColumn, farRow});
        Run("equal({zivu.GetCellReal(area, " + std::to_string(movedColumn) + ", " + std::to_string(movedRow)
            + "), zivu.GetCellReal(area, " + std::to_string(farMovedColumn) + ", " + std::to_string(farMovedRow)
            + ")}, {5, 9})");
        // The gap's two lines look like the edge; the edge's neighbours keep their plain look.
        for (const int32_t across : {1, 2, 3}) {
            const auto cell = [&](int32_t along) { return at(along, across); };
            for (const auto& [along, bold] :
                 std::initializer_list<std::pair<int32_t, bool>>{{2, false},
                                                                 {3, true},
                                                                 {4, false},
                                                                 {9, false},
                                                                 {10, true},
                                                                 {kMostSheetLines - 5, true},
                                                                 {kMostSheetLines - 4, false}}) {
                const auto [column, row] = cell(along);
                EXPECT_EQ(IsBold(area, column, row), bold) << sizes << ", cell " << column << ", " << row;
            }
        }

        Run("zivu.ExecuteCommand(area, 1)");
        Run("equal({zivu.GetCellReal(area, 1, 1), zivu.GetCellReal(area, " + std::to_string(farColumn) + ", "
            + std::to_string(farRow) + ")}, {5, 9})");
        for (const int32_t along : {3, 10, kMostSheetLines - 5}) {
            const auto [edgeColumn, edgeRow] = at(along, 1);
            const auto [gapColumn, gapRow] = at(along, 2);
            EXPECT_TRUE(IsBold(area, edgeColumn, edgeRow)) << sizes << ", " << along;
            EXPECT_FALSE(IsBold(area, gapColumn, gapRow)) << sizes << ", " << along;
        }
        Run("zivu.SetAreaProperty(area, 37, 0); qx.close(area)");
    }
}

// Fitting the rows of the whole largest sheet, or the columns of the whole widest one, was refused for want of memory,
// since it kept an undo for each line. The lines that hold nothing and have no size of their own keep the size they
// have, so only the others are fitted: a row of its own height takes the standard one, a column of its own width that
// holds nothing keeps it.
TEST_F(WholeSheetDialogs, FittingTheLinesOfTheWholeSheetFitsThoseThatHoldSomething)
{
    const struct {
        const char* sizes;
        int32_t command;
        const char* sizeOf;
        const char* setSize;
        const char* emptyLine; ///< What a line of a size of its own that holds nothing has after the fit.
    } cases[] = {
        {"zivu.SetDocumentProperty(area, 1, last)", 177, "zivu.GetRowHeight", "zivu.SetRowsHeight",
         "equal(after[3], after[2])"},
        {"zivu.SetDocumentProperty(area, 0, last)", 174, "zivu.GetColumnWidth", "zivu.SetColumnsWidth",
         "equal(after[3], 70)"},
    };
    for (const auto& [sizes, command, sizeOf, setSize, emptyLine] : cases) {
        Open(sizes);
        const std::string size = sizeOf;
        const std::string resize = setSize;
        Run(R"(
            zivu.SetCellText(area, 1, 1, "a text that needs a wide column")
            zivu.SetRangeProperty(area, 1, 1, 1, 1, 20, 40)
            local columns, rows = zivu.GetDocumentProperty(area, 0), zivu.GetDocumentProperty(area, 1)
            zivu.SetCellText(area, columns, rows, "a far text that needs a wide column")
            zivu.SetRangeProperty(area, columns, rows, columns, rows, 20, 40)
            )"
            + resize + R"((area, 5, 5, 70)
            before = {)"
            + size + "(area, 1), " + size + "(area, 2), " + size + "(area, 5), " + size + "(area, last)}" + R"(
            zivu.SelectAll(area, 0)
        )");
        const double took = Timed("zivu.ExecuteCommand(area, " + std::to_string(command) + ")");
        EXPECT_LT(took, 2.0) << sizes;
        Run(R"(
            local after = {)"
            + size + "(area, 1), " + size + "(area, 2), " + size + "(area, 5), " + size + R"((area, last)}
            assert(after[1] > before[1] and after[4] > before[4], "the lines with the large texts grew")
            equal(after[2], before[2])
            )"
            + emptyLine + R"(
            zivu.ExecuteCommand(area, 1)
            equal({)"
            + size + "(area, 1), " + size + "(area, 2), " + size + "(area, 5), " + size + R"((area, last)}, before)
            zivu.SetAreaProperty(area, 37, 0); qx.close(area)
        )");
    }
}

// The Find dialog's Select All over a fill of the even rows selects each of them: one at a time, each compared with all
// those selected before and each told to the host, 32,768 rows took 53 s in the release build. Over the largest sheet
// the ranges would be more than the machine holds, and the search is refused before it builds them.
TEST_F(WholeSheetDialogs, SelectingTheEvenRowsOfAFillTakesThemInOneStep)
{
    const std::string find = R"(
        zivu.SelectCell(area, 1, 1, 0)
        qx.form.choose("vTab", 2)
        qx.form.check("chkEvenBackColor", true)
        qx.form.choose("arEvenBackColors", "Red")
        qx.form.click("bSelect")
        qx.form.cancel()
    )";
    tbPlugIn& area = Open("");
    Run(R"(
        events = 0
        qx.method("OnSelection", function() events = events + 1 end)
        zivu.SetEventCallBack(area, 7, "OnSelection")
        zivu.SetCellReal(area, 1, 4, 5)
        zivu.SetRangeProperty(area, 1, 1, 2048, 65535, 11, zivu.RGBToColor(255, 0, 0))
        zivu.SetRangeProperty(area, 3, 6, 3, 6, 11, zivu.RGBToColor(0, 0, 255))
    )");
    const double took = Timed(find + "events = 0; zivu.ExecuteCommand(area, 125)");
    // About 1 s in the debug build, where one at a time took many minutes.
    EXPECT_LT(took, 10.0);
    Run(R"(
        equal({zivu.IsCellSelected(area, 1, 2), zivu.IsCellSelected(area, 1, 3), zivu.IsCellSelected(area, 1, 4),
               zivu.IsCellSelected(area, 2048, 65534), zivu.IsCellSelected(area, 1, 65535),
               zivu.IsCellSelected(area, 3, 6), zivu.IsCellSelected(area, 4, 6)}, {1, 0, 1, 1, 0, 0, 1})
        equal({zivu.GetActiveCell(area)}, {1, 2})
        assert(events <= 3, "the host heard of the selection " .. events .. " times")
    )");
    EXPECT_LT(area.GetTabulon()->GetSelection().size(), 32'768u + 8);
    Run("zivu.SetAreaProperty(area, 37, 0); qx.close(area)");

    Open("zivu.SetDocumentProperty(area, 1, last)");
    Run("zivu.SetRangeProperty(area, 1, 1, 2048, last, 11, zivu.RGBToColor(255, 0, 0))");
    const double refused = Timed(find + "fails(18, zivu.ExecuteCommand, area, 125)");
    EXPECT_LT(refused, 2.0);
    Run(R"(
        equal({zivu.IsCellSelected(area, 1, 1), zivu.IsCellSelected(area, 1, 2), zivu.GetActiveCell(area)}, {1, 0, 1, 1})
        zivu.SetAreaProperty(area, 37, 0); qx.close(area)
    )");
}

} // namespace
