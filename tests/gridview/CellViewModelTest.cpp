// The cell view without the mouse: geometry, cells, frames, shape, selection and stepping.
#include "core/memory/ProcessEnd.h"
#include "core/strings/VString.h"
#include "core/values/VArrayNumbers.h"
#include "gridview/VCellView.h"
#include "gridview/panes/VCellScrolledView.h"
#include "tests/support/ui/UiTest.h"

#include <new>
#include <random>

namespace {

using enum CellSelectionAction;
using Cell = std::pair<int32_t, int32_t>;
using Numbers = std::vector<int32_t>;
constexpr RedrawMode kQuiet = RedrawMode::kNone;
constexpr int32_t kEnd = VCellRange::kEnd;

// Writes +, - or x with its column and row on being attached, detached or disposed of, so a test
// can compare the whole order of calls as one string.
struct LoggingCell : VCell {
    explicit LoggingCell(std::string& text)
        : log(text)
    {
    }
    void Note(const char* what, int32_t column, int32_t row)
    {
        log += what + std::to_string(column) + "," + std::to_string(row) + " ";
    }
    bool CanBeDeleted() const override { return false; }
    void DoAttach(VCellView&, int32_t column, int32_t row) override { Note("+", column, row); }
    void DoDetach(VCellView&, int32_t column, int32_t row) override { Note("-", column, row); }
    void DoDispose(VCellView&, int32_t column, int32_t row) override { Note("x", column, row); }

    // Held by reference, so one log collects the notes of several cells in order; the string must
    // outlive them.
    std::string& log;
};

class CellViewModelTest : public UiTest {
protected:
    // Disposes of the grid in the destructor body, before the members are destroyed, because the
    // cells still write to log as they go. The string would be gone by the time the base class is
    // taken down.
    ~CellViewModelTest() override { DisposeFrame(&grid); }

    // The true makes SetVCell dispose of a cell that was there, which the log shows as an x after
    // the -.
    void Put(int32_t column, int32_t row) { grid.SetVCell(column, row, std::make_unique<LoggingCell>(log), true); }
    // Adds and doesn't replace, so a series of calls builds up a list of ranges. kAutoCell for
    // both column and row leaves the choice of the current cell to the grid.
    void Select(const VCellRange& range) { grid.SelectCellRange(range, kAdd, kAutoCell, kAutoCell, false); }
    // Row 2 may be asked for only once a test has split the grid.
    VCellScrolledView& Area(int16_t row = 1) { return *VCellView::GetCellArea(grid.FindPane(1, row)); }

    // The frame is made without a parent, and SetCellFrame puts it into the cell area. A second
    // call for the same cell replaces the first frame, so the older pointer must not be used
    // again.
    VFrame* PutFrame(int32_t column, int32_t row)
    {
        auto* frame = new VFrame(nullptr);
        grid.SetCellFrame(column, row, frame, false, true);
        return frame;
    }

    Cell Current()
    {
        Cell cell;
        grid.GetCurrentCell(cell.first, cell.second);
        return cell;
    }

    // Gives 0, 0 for a frame that stands in no cell, such as a plain child of the cell area.
    Cell CellOf(const VFrame* frame)
    {
        Cell cell;
        grid.GetFrameCell(frame, cell.first, cell.second);
        return cell;
    }

    std::vector<Cell> Occupied(const VCellRange& range = VCellRange::All())
    {
        std::vector<Cell> cells;
        for (const auto [column, row, cell] : grid.CellsIn(range))
            cells.emplace_back(column, row);
        return cells;
    }

    // Notes where each step ends. The grid keeps the position, so a second call goes on from where
    // the first stopped.
    std::vector<Cell> Steps(int count, bool forward, bool alongRow)
    {
        std::vector<Cell> cells;
        while (count-- > 0) {
            (grid.*(forward ? &VCellView::NextCell : &VCellView::PreviousCell))(alongRow, true, true, RedrawMode::kNow);
            cells.push_back(Current());
        }
        return cells;
    }

    static Numbers Sizes(const GridAxis& axis)
    {
        Numbers sizes;
        for (int32_t line = 1; line <= axis.fCount; ++line)
            sizes.push_back(axis.GetSize(line, false));
        return sizes;
    }

    std::string log;
    // Ten columns and ten rows, 80 wide and 20 high until a test changes them; the expected pixel
    // positions rest on these sizes.
    VCellView& grid = *new VCellView(fWindow.get(), true, true, true, true, 10, 10, true, true, false);
};

// Keeps its own running sum of the heights and compares every row with it after each of 800 random
// changes, scaled and unscaled by turns. The seed is fixed, so a failing round comes back on the
// next run.
TEST_F(CellViewModelTest, PositionsAreTheSumsOfTheSizesAfterAnyChange)
{
    std::mt19937 random(2);
    const auto below = [&](int32_t limit) { return static_cast<int32_t>(random() % limit); };
    grid.SetCellRowCount(60, true);
    for (int round = 0; round < 800; ++round) {
        // Picks from 1 to one past the last row, 1 to 61 with 60 rows, so changes just beyond the
        // end are tried too.
        const int32_t row = below(grid.GetCellRowCount() + 1) + 1;
        switch (below(10)) {
        case 0: grid.InsertRows(row, below(4), true); break;
        case 1: grid.DelRows(row, below(4), true, true); break;
        case 2: grid.SetRowVisible(row, below(2), kQuiet); break;
        case 3: grid.SetScale(1 + below(4) * 0.25); break;
        case 4: grid.SetRowHeight(below(3) * 7, kDefaultLine, kQuiet); break;
        case 5: grid.SetRowHeight(kNoSize, row, kQuiet); break;
        case 6: grid.SetRowsVisible(row, row + below(5), below(2), kQuiet); break;
        default: grid.SetRowHeight(below(30), row, kQuiet);
        }
        const bool scaled = round % 2;
        int32_t top = 0;
        for (int32_t line = 1; line <= grid.GetCellRowCount(); ++line) {
            ASSERT_EQ(grid.GetRowTop(line, scaled), top) << round;
            // A row without a height takes no room: its top equals that of the next row, and
            // FindRow has to pass over it. So only rows with a height are looked up, at their
            // first and last pixel.
            if (const int32_t height = grid.GetRowHeight(line, scaled)) {
                ASSERT_EQ(grid.FindRow(top, scaled), line) << round;
                top += height;
                ASSERT_EQ(grid.FindRow(top - 1, scaled), line) << round;
            }
        }
        // The first pixel after the last row belongs to no row, which FindRow reports as 0.
        ASSERT_EQ(grid.FindRow(top, scaled), 0) << round;
    }
}

TEST_F(CellViewModelTest, PositionsReachThroughAHugeGridAndSaturateOnlyFromAnOrigin)
{
    grid.SetCellRowCount(0x0FFFFFFF, true);
    // 268,435,455 rows of 20 make 5,368,709,100 pixels, more than 32 bits hold. GetRowEnd,
    // GetVirtualHeight and FindRowAt have to carry the full value, while GetRowBottom stops at
    // kEnd.
    constexpr int64_t kExtent = int64_t{0x0FFFFFFF} * 20;
    EXPECT_EQ(grid.GetRowEnd(0x0FFFFFFF, true), kExtent);
    EXPECT_EQ(Area().GetVirtualHeight(), kExtent);
    EXPECT_EQ(grid.FindRowAt(kExtent - 1, true), 0x0FFFFFFF);
    EXPECT_EQ(grid.FindRowAt(kExtent, true), 0);
    EXPECT_EQ(grid.GetRowBottom(0x0FFFFFFF, true), kEnd) << "from the grid's corner";
    // kEnd is 2,147,483,647, and row 107,374,183 starts at 2,147,483,640, so even the last 32-bit
    // position finds its row.
    EXPECT_EQ(grid.FindRow(kEnd, true), kEnd / 20 + 1);
    {
        // While this object lives, positions count from the top of the tenth row from the end. The
        // last row then starts at 9 * 20 = 180, row 1 lies too far above for 32 bits and stops at
        // INT32_MIN, and position -1 falls in the row just above the origin.
        const StGridOrigin origin(grid, VCellView::Origin{1, 0x0FFFFFFF - 9});
        EXPECT_EQ(grid.GetRowTop(0x0FFFFFFF, true), 9 * 20);
        EXPECT_EQ(grid.GetRowTop(1, true), INT32_MIN);
        EXPECT_EQ(grid.FindRow(-1, true), 0x0FFFFFFF - 10);
    }
    EXPECT_EQ(grid.GetRowTop(2, true), 20) << "the origin is back at the corner";
    // The sum of the old count and kEnd would overflow, so the count has to stop at kEnd.
    grid.AddRows(kEnd, true);
    EXPECT_EQ(grid.GetCellRowCount(), kEnd);
}

TEST_F(CellViewModelTest, RecordsExistOnlyWhileTheyHoldSomething)
{
    // 80 is the default width, so setting it on a column without a record makes none.
    grid.SetColWidth(80, 5, kQuiet);
    EXPECT_FALSE(grid.FindVCol(5));
    grid.SetColWidth(90, 5, kQuiet);
    grid.SetColWidth(80, 5, kQuiet);
    // Column 5 had a record when it was set back to 80, so that width is its own and does not
    // follow the default to 40. kNoSize further down gives it up, and the record goes.
    grid.SetColWidth(40, kDefaultLine, kQuiet);
    EXPECT_EQ(grid.GetColWidth(5, false), 80);
    int32_t minimum, maximum;
    grid.GetColSizeLimits(minimum, maximum, 5, true);
    EXPECT_EQ(Cell(minimum, maximum), Cell(kNoSize, kNoSize));
    grid.SetColWidth(kNoSize, 5, kQuiet);
    EXPECT_FALSE(grid.FindVCol(5));

    grid.AddColHeaderVCell(2);
    grid.CheckDeleteVCellColumn(2);
    // The column is used without a null check: its header cell must have kept the record through
    // the call before. Once the header is gone, the same call drops the record.
    grid.FindVCol(2)->SetHeaderVCell(nullptr);
    grid.CheckDeleteVCellColumn(2);
    EXPECT_FALSE(grid.FindVCol(2));
}

TEST_F(CellViewModelTest, ReadsAndWritesColumnLetters)
{
    // Letters count from A as 1, with no digit for zero: AB is 1 * 26 + 2 = 28, and AAA is 676 +
    // 26 + 1 = 703. FXSHRXW is kEnd, so FXSHRXX, one further, doesn't fit and reads as 0.
    for (const auto& [column, letters] : {std::pair{0, ""}, {26, "Z"}, {28, "AB"}, {703, "AAA"}, {kEnd, "FXSHRXW"}}) {
        VText text;
        VCellView::ColumnNumberToString(text, column);
        EXPECT_EQ(text.ToUTF8(), letters);
        EXPECT_EQ(VCellView::ColumnNumberFromString(text), column);
    }
    EXPECT_EQ(VCellView::ColumnNumberFromString(VText("FXSHRXX")), 0);

    Cell cell;
    // Lower case is accepted, the zero in A0B1 is passed over so that it reads as AB1, and letters
    // without digits give row 0.
    for (const auto& [text, expected] : {std::pair{"b12", Cell(2, 12)}, {"A0B1", {28, 1}}, {"C", {3, 0}}}) {
        EXPECT_TRUE(VCellView::ColumnAndRowFromString(VText(text), cell.first, cell.second));
        EXPECT_EQ(cell, expected);
    }
    // Refused are a row without a column, a letter after the row, and numbers that are too large:
    // 4294967297 is 2^32 + 1 and would turn into row 1 if cut to 32 bits.
    for (const char* text : {"12", "B1C", "A4294967297", "AAAAAAAA1"})
        EXPECT_FALSE(VCellView::ColumnAndRowFromString(VText(text), cell.first, cell.second)) << text;
}

TEST_F(CellViewModelTest, FindsTheCellUnderAPointThroughTheStrips)
{
    // Scrolled by one column of 80, the point at 135 lies in column 3 instead of 2. A point in a
    // header strip gives 0 for the direction that the strip does not number, and the corner gives
    // 0 for both.
    grid.Scroll(80, 0, 1, 1, kQuiet, true);
    for (const auto& [point, expected] :
         {std::pair{Cell(135, 45), Cell(3, 2)}, {{135, 5}, {3, 0}}, {{5, 45}, {0, 2}}, {{5, 5}, {0, 0}}}) {
        Cell cell;
        grid.FindCellAtPos(VPoint(point.first, point.second), cell.first, cell.second);
        EXPECT_EQ(cell, expected);
    }
}

TEST_F(CellViewModelTest, BoundLinesAbsorbAChangeAndNeverGoNegative)
{
    grid.SetCellColCount(4, true);
    grid.SetCellRowCount(3, true);
    grid.SetColsBind(true);
    grid.SetRowsBind(true);
    // The four columns keep their total of 4 * 80 = 320: the 30 that column 1 gains are taken from
    // the other three.
    grid.SetColWidth(110, 1, kQuiet);
    EXPECT_EQ(Sizes(grid.GetColAxis()), Numbers({110, 70, 74, 66}));
    grid.SetRowHeight(30, 1, kQuiet);
    EXPECT_EQ(Sizes(grid.GetRowAxis()), Numbers({30, 15, 15}));
    // The three rows have 60 to share, so 500 can't be absorbed: the others stop at 0 and the
    // total grows to 500. Going down to 460 then hands the 40 set free to the last row, not to
    // both.
    grid.SetRowHeight(500, 1, kQuiet);
    EXPECT_EQ(Sizes(grid.GetRowAxis()), Numbers({500, 0, 0}));
    grid.SetRowHeight(460, 1, kQuiet);
    EXPECT_EQ(Sizes(grid.GetRowAxis()), Numbers({460, 0, 40}));
}

TEST_F(CellViewModelTest, TheScrollWidthWaitsForTheBatchAndEndsAtAColumn)
{
    // Makes the cell area exactly 200 wide, whatever the strips and bars around it take. Five
    // columns of 80 are 400, and scrolling to their end would start at 200, inside column 3. With
    // 440 the furthest start is 240, where column 4 begins.
    grid.SetWidth(grid.GetWidth() - Area().GetWidth() + 200, kQuiet);
    grid.SetColsAdjust(true);
    grid.SetCellColCount(5, true);
    EXPECT_EQ(Area().GetVirtualWidth(), 440);
    // Hiding columns between these two calls leaves the scroll width alone, and ending the batch
    // does not catch up on it either; that takes DoColsWidthChanged. The two columns left need
    // 160, less than the area, so the width becomes the area's 200.
    grid.SkipReset();
    for (const int32_t column : {3, 4, 5})
        grid.SetColVisible(column, false, kQuiet);
    grid.StopToSkipReset();
    EXPECT_EQ(Area().GetVirtualWidth(), 440);
    grid.DoColsWidthChanged(kQuiet);
    EXPECT_EQ(Area().GetVirtualWidth(), 200);
}

TEST_F(CellViewModelTest, CellsAreToldWhenTheyComeAndGo)
{
    Put(2, 3);
    Put(2, 3);
    // With false the old cell is handed back instead of disposed of: it notes a - but no x, and
    // the same cell is then attached at 4,5.
    grid.SetVCell(4, 5, grid.SetVCell(2, 3, nullptr, false), true);
    grid.DelRows(5, 1, true, true);
    Put(1, 1);
    grid.DoDispose();
    // The old cell is told that it goes before the new one is attached.
    EXPECT_EQ(log, "+2,3 -2,3 x2,3 +2,3 -2,3 +4,5 -4,5 x4,5 +1,1 -1,1 x1,1 ");
}

// A cell whose hook runs out of memory as it is attached is handed back, told that it goes, and the cell that was
// there stays, attached again; with none there, the place stays empty.
TEST_F(CellViewModelTest, ACellThatCannotBeAttachedLeavesThePlaceAsItWas)
{
    struct FailingCell : LoggingCell {
        using LoggingCell::LoggingCell;
        void DoAttach(VCellView& view, int32_t column, int32_t row) override
        {
            // Notes the + before throwing, so a failed attempt shows in the log too.
            LoggingCell::DoAttach(view, column, row);
            throw std::bad_alloc();
        }
    };
    for (const bool dispose : {true, false}) {
        SCOPED_TRACE(dispose ? "disposing of the old cell" : "handing the old cell over");
        Put(2, 3);
        VCell* const old = grid.FindVCell(2, 3);
        log.clear();
        std::unique_ptr<VCell> failing = std::make_unique<FailingCell>(log);
        VCell* const arriving = failing.get();
        EXPECT_THROW(grid.SetVCell(2, 3, std::move(failing), dispose), std::bad_alloc);
        // The caller still owns the new cell after the throw, in spite of the std::move, and can
        // try again or free it.
        EXPECT_EQ(failing.get(), arriving);
        EXPECT_EQ(grid.FindVCell(2, 3), old);
        // Told that it goes before the new one comes, the old cell is attached again when the new one can't be.
        EXPECT_EQ(log, dispose ? "-2,3 x2,3 +2,3 -2,3 +2,3 " : "-2,3 +2,3 -2,3 +2,3 ");

        // From here on the place is empty: the new cell's failed attempt is all that the log may
        // show.
        log.clear();
        failing = std::make_unique<FailingCell>(log);
        EXPECT_THROW(grid.SetVCell(4, 4, std::move(failing), dispose), std::bad_alloc);
        EXPECT_TRUE(failing);
        EXPECT_EQ(grid.FindVCell(4, 4), nullptr);
        EXPECT_EQ(log, "+4,4 -4,4 ");
    }
}

// The old cell, back in its place, may fail to be attached again too: it is tried once more, and when that fails as
// well, it stays in its place, detached, and SetVCell says so.
TEST_F(CellViewModelTest, AnOldCellThatCannotBeAttachedAgainStaysInPlaceAndIsReported)
{
    struct FailingCell : LoggingCell {
        FailingCell(std::string& text, int failures)
            : LoggingCell(text)
            , left(failures)
        {
        }
        void DoAttach(VCellView& view, int32_t column, int32_t row) override
        {
            LoggingCell::DoAttach(view, column, row);
            // Counts down with each attempt, so the given number of attaches fail and later ones
            // succeed.
            if (left-- > 0)
                throw std::bad_alloc();
        }
        int left;
    };
    for (const int failures : {1, 2}) {
        SCOPED_TRACE(std::to_string(failures) + " failures of the old cell");
        auto kept = std::make_unique<FailingCell>(log, 0);
        FailingCell* const old = kept.get();
        grid.SetVCell(2, 3, std::move(kept), true);
        // Set after the cell has been placed, as its first attach has to succeed.
        old->left = failures;
        log.clear();
        std::unique_ptr<VCell> arriving = std::make_unique<FailingCell>(log, 1);
        if (failures == 1) {
            EXPECT_THROW(grid.SetVCell(2, 3, std::move(arriving), false), std::bad_alloc);
            // In pairs: the old cell goes, the new one fails and is told to go, the old one fails
            // once and is told to go, and its second attempt succeeds. The caller then sees the
            // failure of the new cell.
            EXPECT_EQ(log, "-2,3 +2,3 -2,3 +2,3 -2,3 +2,3 ");
        } else {
            // Both attempts of the old cell fail, so a different exception tells which place now
            // holds a detached cell. Its log ends with a -, where the case above ends with a +.
            try {
                grid.SetVCell(2, 3, std::move(arriving), false);
                ADD_FAILURE() << "no failure";
            } catch (const VCellView::CellLeftDetached& failure) {
                EXPECT_EQ(std::pair(failure.GetColumn(), failure.GetRow()), std::pair(2, 3));
            }
            EXPECT_EQ(log, "-2,3 +2,3 -2,3 +2,3 -2,3 +2,3 -2,3 ");
        }
        EXPECT_TRUE(arriving);
        EXPECT_EQ(grid.FindVCell(2, 3), old);
        // Empties the place, so that the next round starts without an old cell.
        grid.SetVCell(2, 3, nullptr, true);
    }
    // A first cell of its column that can't be attached leaves no record of the column.
    std::unique_ptr<VCell> arriving = std::make_unique<FailingCell>(log, 1);
    EXPECT_THROW(grid.SetVCell(6, 2, std::move(arriving), true), std::bad_alloc);
    EXPECT_EQ(grid.FindVCol(6), nullptr);
}

TEST_F(CellViewModelTest, AtTheEndOfTheProcessCellsAreToldThatTheyGoButNotFreed)
{
    struct FreedCell : LoggingCell {
        using LoggingCell::LoggingCell;
        // The ~ marks the moment the memory is given back, apart from the x of being disposed of.
        ~FreedCell() override { log += "~ "; }
    };
    grid.SetVCell(1, 1, std::make_unique<FreedCell>(log), true);
    grid.SetVCell(1, 1, nullptr, true);
    grid.SetVCell(1, 2, std::make_unique<FreedCell>(log), true);
    SetProcessEnding(true);
    grid.DoDispose();
    // The flag is set through a free function and outlives the test object, so it is put back
    // before the fixture is torn down and other tests run.
    SetProcessEnding(false);
    EXPECT_EQ(log, "+1,1 -1,1 x1,1 ~ +1,2 -1,2 x1,2 ");
}

TEST_F(CellViewModelTest, NeighboursFollowEveryChange)
{
    // Both searches start from the given column and overwrite it with the one they find; 0 stands
    // for no neighbour on that side.
    const auto neighbours = [&](int32_t column, int32_t row) {
        Cell found(column, column);
        VCell *left, *right;
        grid.FindLeftCell(found.first, row, left);
        grid.FindRightCell(found.second, row, right);
        return Cell(left ? found.first : 0, right ? found.second : 0);
    };
    Put(2, 3), Put(5, 3), Put(4, 4), Put(9, 3);
    EXPECT_EQ(Occupied({3, 3, 9, 3}), (std::vector<Cell>{{5, 3}, {9, 3}}));
    EXPECT_EQ(neighbours(5, 3), Cell(2, 9));
    Put(7, 3);
    EXPECT_EQ(neighbours(5, 3), Cell(2, 7));
    // Deletes through the column's record and not through the grid, and the search must still
    // notice it.
    grid.FindVCol(7)->DeleteRowVCell(3);
    EXPECT_EQ(neighbours(5, 3), Cell(2, 9));
    // Every cell moves one column right, so row 3 now holds columns 3, 6 and 10. Deleting row 3
    // then brings the cell of row 4 up, at column 5, which is the one neighbour left.
    grid.InsertCols(1, 1, true);
    EXPECT_EQ(neighbours(6, 3), Cell(3, 10));
    grid.DelRows(3, 1, true, true);
    EXPECT_EQ(neighbours(6, 3), Cell(5, 0));
}

TEST_F(CellViewModelTest, EachPaneHasItsOwnFrameAndTheLastOneFreesTheCell)
{
    ASSERT_TRUE(grid.DoSplit(true, 1, 100, false, false));
    // This frame is replaced by the next call. Two panes with one frame each give the total of 2;
    // a frame left over from this call would raise it.
    PutFrame(2, 3);
    const VFrame* frame = PutFrame(2, 3);
    EXPECT_EQ(Area(1).GetChildren().GetCount() + Area(2).GetChildren().GetCount(), 2);
    for (const int16_t row : {1, 2}) {
        const VFrame* shown = grid.GetPaneCellFrame(2, 3, &Area(row));
        ASSERT_TRUE(shown);
        EXPECT_EQ(VRect(shown->GetX(), shown->GetY(), shown->GetWidth(), shown->GetHeight()), VRect(80, 40, 80, 20));
    }
    EXPECT_EQ(CellOf(frame), Cell(2, 3));
    // One call takes the frames out of both panes, and with them the cell and the record of its
    // column.
    grid.SetCellFrame(2, 3, nullptr, false, true);
    EXPECT_FALSE(grid.FindVCol(2));
}

TEST_F(CellViewModelTest, ASplitClonesAPlainChildAsAPlainChild)
{
    // A child of the cell area that belongs to no cell. Its clone must not be taken for a cell's
    // frame, which would show as a cell at 0,0 or a record for column 0.
    const VFrame* plain = new VFrame(&Area(1), nullptr);
    const VFrame* inCell = PutFrame(2, 3);
    ASSERT_TRUE(grid.DoSplit(true, 1, 100, false, false));
    int plainClones = 0;
    for (VFrame* child : Area(2).GetChildren()) {
        if (child == grid.GetPaneCellFrame(2, 3, &Area(2)))
            continue;
        EXPECT_EQ(CellOf(child), Cell(0, 0));
        ++plainClones;
    }
    EXPECT_EQ(plainClones, 1);
    EXPECT_EQ(CellOf(plain), Cell(0, 0));
    EXPECT_EQ(CellOf(inCell), Cell(2, 3));
    EXPECT_FALSE(grid.FindVCol(0));
    EXPECT_EQ(Occupied(), std::vector<Cell>{Cell(2, 3)});
}

TEST_F(CellViewModelTest, ADetachedCellNeverKeepsADeadFrame)
{
    VFrame* frame = PutFrame(2, 3);
    // The cell moves with its frame, so a lookup by the frame has to give the new place.
    grid.SetVCell(4, 4, grid.SetVCell(2, 3, nullptr, false), true);
    EXPECT_EQ(CellOf(frame), Cell(4, 4));
    const std::unique_ptr<VCell> kept = grid.SetVCell(4, 4, nullptr, false);
    // The cell is outside the grid when its frame dies, so it can't be reached through the grid's
    // columns and has to be told in some other way.
    DisposeFrame(frame);
    EXPECT_FALSE(kept->HasFrames());
}

TEST_F(CellViewModelTest, InsertingAndDeletingCarriesEverythingAlong)
{
    Put(1, 1), Put(3, 3);
    const VFrame* frame = PutFrame(5, 6);
    grid.SetColWidth(33, 5, kQuiet);
    grid.SetRowHeight(44, 6, kQuiet);
    Select({5, 6, 6, 7});
    // Frame, own sizes, current cell and selection have to arrive together. The position assumes
    // that the lines before the cell have the default 80 and 20, so the 33 and 44 must have moved
    // along with it.
    const auto expectAt = [&](int32_t column, int32_t row) {
        EXPECT_EQ(CellOf(frame), Cell(column, row));
        EXPECT_EQ(VRect(frame->GetX(), frame->GetY(), frame->GetWidth(), frame->GetHeight()),
                  VRect(80 * (column - 1), 20 * (row - 1), 33, 44));
        EXPECT_EQ(Current(), Cell(column, row));
        EXPECT_EQ(grid.GetSelection(), (VCellRangeList{{column, row, column + 1, row + 1}}));
    };

    grid.InsertCols(2, 2, true);
    grid.InsertRows(2, 3, true);
    expectAt(7, 9);
    // Columns 2 to 5 go, which takes column 7 to 3; one row less takes row 9 to 8. The cell put at
    // 3,3 had moved to 5,6 and is deleted with its column.
    grid.DelCols(2, 4, true, true);
    grid.DelRows(2, 1, true, true);
    expectAt(3, 8);
    EXPECT_EQ(Occupied(), (std::vector<Cell>{{1, 1}, {3, 8}}));

    // A start of 0 and a negative count change nothing.
    grid.DelCols(0, 2, true, true);
    grid.DelCols(1, -2, true, true);
    expectAt(3, 8);
    // The count reaches far past the last column and is cut to what is there, so columns 1 and 2
    // remain. The current cell, the selection and the frame were all in the deleted part.
    grid.DelCols(3, kEnd, true, true);
    EXPECT_EQ(grid.GetCellColCount(), 2);
    EXPECT_EQ(Current(), Cell(0, 0));
    EXPECT_TRUE(grid.GetSelection().empty());
    EXPECT_TRUE(Area().GetChildren().IsEmpty());
}

TEST_F(CellViewModelTest, ASelectedRangeGrowsOnlyIfItReachesPastTheInsertion)
{
    Select({1, 1, 5, 1}), Select({4, 3, kEnd, 3}), Select({2, 5, 4, 5});
    // The new columns are 3 and 4. The range ending at 5 reaches past them and grows to 7, the one
    // starting at 4 moves to 6 with its end still open, and the one ending at 4 stays as it is.
    grid.InsertCols(3, 2, true);
    EXPECT_EQ(grid.GetSelection(), (VCellRangeList{{1, 1, 7, 1}, {6, 3, kEnd, 3}, {2, 5, 4, 5}}));
}

TEST_F(CellViewModelTest, NamesTheShapeOfTheSelection)
{
    // Whole rows give 1 to 3 and whole columns 4 to 6: one, several side by side, several apart.
    // 1,1 to 10,10 covers all cells of this grid but is not open to the end, so it counts as a
    // block, 8, and not as everything, 10.
    const std::pair<VCellRangeList, int> cases[] = {{{}, 0},
                                                    {{{1, 2, kEnd, 2}}, 1},
                                                    {{{1, 1, kEnd, 5}}, 2},
                                                    {{{1, 1, kEnd, 1}, {1, 3, kEnd, 3}}, 3},
                                                    {{{3, 1, 3, kEnd}}, 4},
                                                    {{{3, 1, 3, kEnd}, {4, 1, 4, kEnd}}, 5},
                                                    {{{3, 1, 3, kEnd}, {5, 1, 5, kEnd}}, 6},
                                                    {{{2, 2, 2, 2}}, 7},
                                                    {{{1, 1, 10, 10}}, 8},
                                                    {{{1, 1, 1, 1}, {3, 1, 3, kEnd}}, 9},
                                                    {{VCellRange::All()}, 10}};
    for (const auto& [ranges, state] : cases) {
        grid.SelectCellRanges(ranges, kReplace, kAutoCell, kAutoCell, false);
        EXPECT_EQ(static_cast<int>(grid.GetCellSelectionState()), state);
    }
}

// A list goes in as its ranges would one by one, clipped after each: within the grid, beyond it and open to its end.
TEST_F(CellViewModelTest, AListOfRangesIsSelectedAsItsRangesOneByOne)
{
    constexpr int32_t kSide = 40;
    VCellView& listed = *new VCellView(fWindow.get(), true, true, true, true, kSide, kSide, true, true, false);
    VCellView& oneByOne = *new VCellView(fWindow.get(), true, true, true, true, kSide, kSide, true, true, false);
    std::mt19937 random(5);
    const auto line = [&](int32_t most) { return static_cast<int32_t>(random() % most) + 1; };
    for (int round = 0; round < 60; ++round) {
        VCellRangeList ranges;
        for (int count = 30 + line(40); count > 0; --count) {
            const int32_t left = line(kSide), top = line(kSide);
            ranges.emplace_back(left, top, std::min(kSide, left + line(4) - 1), std::min(kSide, top + line(4) - 1));
        }
        // Beyond the grid, open to its end with ranges that end on its last line, and open to its end alone.
        if (round % 6 == 0)
            ranges[5].SetRight(kSide + 3);
        else if (round % 6 == 2)
            ranges[5].SetBottom(kEnd);
        else if (round % 6 == 3)
            ranges[5].SetRight(kEnd);
        // In these rounds the other ranges are cut back to column 39, so that the open ones alone
        // reach the last column.
        if (round % 6 == 4 || round % 6 == 5) {
            for (VCellRange& range : ranges)
                range.SetRight(std::min(range.GetRight(), kSide - 1));
            ranges[5].SetRight(kEnd);
            ranges[9].SetLeft(1), ranges[9].SetRight(kEnd);
        }
        // Even rounds start afresh, while odd ones add to the selection left by the round before,
        // so lists are also tried on top of existing ranges.
        const CellSelectionAction action = round % 2 ? kAdd : kReplace;
        listed.SelectCellRanges(ranges, action, 0, 0, false);
        if (action == kReplace)
            oneByOne.SelectCellRange(ranges.front(), kReplace, 0, 0, false);
        // When replacing, the first range has already gone in by the call above.
        for (size_t index = action == kReplace ? 1 : 0; index < ranges.size(); ++index)
            oneByOne.SelectCellRange(ranges[index], kAdd, 0, 0, false);
        ASSERT_EQ(listed.GetSelection(), oneByOne.GetSelection()) << round;
    }
    DisposeFrame(&listed);
    DisposeFrame(&oneByOne);
}

TEST_F(CellViewModelTest, TheSelectionIsClippedBeforeTheCurrentCellIsChosen)
{
    // Lies wholly beyond the ten columns, so nothing is left of it and no cell becomes current.
    Select({kEnd, 1, kEnd, 1});
    EXPECT_EQ(Current(), Cell(0, 0));
    Select({8, 8, 20, 20}), Select({1, 1, 3, 3});
    VArrayLong lefts, tops, rights, bottoms;
    grid.GetSelRanges(lefts, tops, rights, bottoms);
    EXPECT_EQ(Numbers({rights.GetLong(1), rights.GetLong(2)}), Numbers({3, 10}));

    // The cell taken out of the selection still becomes the current one.
    grid.SelectCell(8, 8, kRemove, kAutoCell, kAutoCell, false);
    EXPECT_EQ(Current(), Cell(8, 8));
    // Cells 8,9 to 10,10 are still selected though the removal has split their range, so the check
    // has to look across the pieces.
    EXPECT_TRUE(grid.IsRangeSelected({8, 9, 10, 10}));
    EXPECT_FALSE(grid.IsRangeSelected({8, 8, 10, 10}));
    grid.SetCurrentCell(5, 5, false, kQuiet);
    EXPECT_TRUE(grid.IsSelectionCurrentCell());
}

TEST_F(CellViewModelTest, StepsOverTheGridWrapPastHiddenLines)
{
    grid.SetCellSelectionMode(CellSelectionMode::kOneCell);
    grid.SetCellColCount(4, true);
    grid.SetCellRowCount(4, true);
    grid.SetColVisible(1, false, kQuiet);
    grid.SetColVisible(3, false, kQuiet);
    grid.SetRowVisible(1, false, kQuiet);
    grid.SetRowVisible(4, false, kQuiet);
    // Columns 2 and 4 and rows 2 and 3 are visible. Going along the rows visits these four cells
    // and wraps from 4,3 to 2,2; going back along the columns from there wraps to 4,3.
    EXPECT_EQ(Steps(5, true, true), (std::vector<Cell>{{2, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 2}}));
    EXPECT_EQ(Steps(3, false, false), (std::vector<Cell>{{4, 3}, {4, 2}, {2, 3}}));
    // Now every row is hidden, so the step finds no place to go and the current cell stays at 2,3.
    grid.SetRowVisible(2, false, kQuiet);
    grid.SetRowVisible(3, false, kQuiet);
    EXPECT_EQ(Steps(1, true, false), (std::vector<Cell>{{2, 3}}));
}

TEST_F(CellViewModelTest, StepsWalkSeveralRangesAndScrollIntoView)
{
    grid.SetCellRowCount(5000, true);
    grid.SetRowVisible(2, false, kQuiet);
    Select({1, 1, 2, 3}), Select({5, 4000, 5, 4001});
    const VCellRangeList selected = grid.GetSelection();
    EXPECT_EQ(Steps(4, true, true), (std::vector<Cell>{{2, 1}, {1, 3}, {2, 3}, {5, 4000}}));
    // The step to row 4000 has to scroll just far enough: the row's lower edge is inside the area,
    // within one row height of its bottom.
    const int32_t bottom = grid.GetRowBottom(4000, true) - Area().GetVirtualY();
    EXPECT_TRUE(bottom <= Area().GetHeight() && bottom > Area().GetHeight() - 20) << bottom;
    // Past the last cell of the last range the walk returns to the first range, which also scrolls
    // back to the top.
    EXPECT_EQ(Steps(2, true, false), (std::vector<Cell>{{5, 4001}, {1, 1}}));
    EXPECT_EQ(Area().GetVirtualY(), 0);
    EXPECT_EQ(Steps(4, false, false), (std::vector<Cell>{{5, 4001}, {5, 4000}, {2, 3}, {2, 1}}));
    // Stepping within the ranges moves the current cell and leaves the selection as it was.
    EXPECT_EQ(grid.GetSelection(), selected);
}

} // namespace
