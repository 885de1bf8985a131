// Changes of structure: whole rows and columns, moved and shifted blocks. Every list that names cells by number must
// follow the cells, and undo must give back exactly what was there.
#include "core/values/VScalars.h"
#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellValue.h"
#include "model/names/tbCellNameList.h"
#include "model/pictures/tbPictureList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/ranges/tbRangeList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleObject.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/LineUndo.h"
#include "tests/support/model/SheetTest.h"

#include <array>
#include <map>
#include <new>
#include <optional>
#include <random>
#include <ranges>
#include <vector>

namespace {

constexpr int32_t kSize = 12;

tbStyle SizeStyle(uint8_t size)
{
    tbStyle style;
    style.GetFont().SetSize(size);
    return style;
}

/// What a user can see of one cell and of the two lines on its left and top sides.
struct CellState {
    std::string text;
    int size = 0;
    int left = 255;
    int top = 255;

    bool operator==(const CellState&) const = default;
};

/// The whole sheet, which must be small.
struct SheetState {
    std::vector<std::vector<CellState>> cells; ///< By column, then row, from 1.
    std::map<std::string, tbCell> names;

    CellState& at(int32_t column, int32_t row) { return cells[column][row]; }
    const CellState& at(int32_t column, int32_t row) const { return cells[column][row]; }
};

/// What a place holds, exactly: a cell or none, the text that would be edited there, and the cell's own style.
struct HeldCell {
    bool held = false;
    std::string text;
    std::optional<tbStyle> own;
    bool operator==(const HeldCell&) const = default;
};

std::string Where(int32_t column, int32_t row)
{
    return char('A' + column - 1) + std::to_string(row);
}

struct StructureTest : SheetTest {
    StructureTest()
    {
        sheet.SetAutoRowsHeight(false);
        sheet.SetCellColCount(kSize, true);
        sheet.SetCellRowCount(kSize, true);
    }

    SheetState Read()
    {
        SheetState state;
        // The lines after the last column and under the last row are there too.
        state.cells.assign(kSize + 2, std::vector<CellState>(kSize + 2));
        for (int32_t column = 1; column <= kSize + 1; ++column) {
            for (int32_t row = 1; row <= kSize + 1; ++row) {
                CellState& cell = state.at(column, row);
                VText text;
                if (tbCellData* data = sheet.GetCellData(column, row))
                    data->GetEditString(text, sheet, column, row);
                cell.text = text.ToUTF8();
                tbStyle style;
                sheet.GetCellStyle(style, column, row, true);
                cell.size = style.GetFont().GetSize();
                tbEdge top;
                tbEdge left;
                sheet.GetBorder(column, row, top, left);
                cell.top = static_cast<int>(top.GetStyle());
                cell.left = static_cast<int>(left.GetStyle());
            }
        }
        for (const tbCellName& name : sheet.GetCellNamesList())
            state.names[name.fName.ToUTF8()] = tbCell{name.fColumn, name.fRow};
        return state;
    }

    /// Every place of the columns down to the row, column by column.
    std::vector<HeldCell> ReadHeld(int32_t columns, int32_t rows)
    {
        std::vector<HeldCell> cells;
        for (int32_t column = 1; column <= columns; ++column) {
            for (int32_t row = 1; row <= rows; ++row) {
                HeldCell& cell = cells.emplace_back();
                if (tbCellData* data = sheet.GetCellData(column, row)) {
                    VText text;
                    data->GetEditString(text, sheet, column, row);
                    cell = {true, text.ToUTF8(), std::nullopt};
                    if (data->GetStyle())
                        cell.own = data->GetStyle()->GetStyle();
                }
            }
        }
        return cells;
    }

    /// Values with and without own styles, range styles, borders and names, at random.
    void Fill(std::mt19937& random)
    {
        const auto pick = [&](int32_t count) { return static_cast<int32_t>(random() % count) + 1; };
        for (int i = 0; i < 30; ++i) {
            const int32_t column = pick(kSize), row = pick(kSize);
            sheet.SetCellValue(column, row, std::make_unique<VText>(("w" + std::to_string(i)).c_str()));
            if (pick(3) == 1)
                sheet.AddRangeStyle({column, row, column, row}, SizeStyle(pick(2) == 1 ? 11 : 16));
        }
        for (int i = 0; i < 3; ++i) {
            const int32_t column = pick(kSize - 4), row = pick(kSize - 6);
            sheet.GetRangeStyleList().AddRangeStyle(sheet.GetDefaultStyle(),
                                                    {column, row, column + pick(4), row + pick(6)},
                                                    SizeStyle(static_cast<uint8_t>(18 + 6 * i)));
        }
        for (int i = 0; i < 5; ++i) {
            const int32_t column = pick(kSize - 2), row = pick(kSize - 2);
            tbBorder border(tbEdge(static_cast<TBEdgeStyle>(pick(14)), 0));
            if (pick(2) == 1)
                border.SetVInner({});
            if (pick(3) == 1)
                border.SetTop(tbEdge(TBEdgeStyle(0), 0));
            sheet.AddRangeBorder({column, row, column + pick(3) - 1, row + pick(3) - 1}, border);
        }
        for (int i = 0; i < 6; ++i)
            sheet.SetCellName(pick(kSize), pick(kSize), VText(("n" + std::to_string(i)).c_str()));
        sheet.GetUndoManager().Reset();
    }

    /// Moves as the interface does: the lists' snapshots and the move in one action.
    void Move(const tbRange& source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode)
    {
        const StUndoGroup group(sheet, TBUndoName::kMoveCells);
        sheet.RecordUndo<tbUndoStyle>();
        sheet.RecordUndo<tbUndoBorder>();
        sheet.RecordUndo<tbUndoCellName>();
        sheet.MoveCells(source.ToVCellRange(), toColumn, toRow, mode);
    }

    /// Undo gives the first state and redo the second, exactly.
    void ExpectUndoAndRedo(const SheetState& before, const SheetState& after, const std::string& what)
    {
        sheet.DoUndo();
        ExpectSame(Read(), before, nullptr, what + ", undone");
        sheet.DoRedo();
        ExpectSame(Read(), after, nullptr, what + ", redone");
    }

    /// `skip` leaves out the lines whose fate depends on how the rectangles lie.
    static void ExpectSame(const SheetState& actual, const SheetState& expected,
                           const std::function<bool(int32_t column, int32_t row, bool left)>& skip,
                           const std::string& what)
    {
        for (int32_t column = 1; column <= kSize + 1; ++column) {
            for (int32_t row = 1; row <= kSize + 1; ++row) {
                const CellState& is = actual.at(column, row);
                const CellState& should = expected.at(column, row);
                const std::string where = what + " at " + Where(column, row);
                if (column <= kSize && row <= kSize) {
                    EXPECT_EQ(is.text, should.text) << where;
                    EXPECT_EQ(is.size, should.size) << where;
                }
                if (!skip || !skip(column, row, true)) {
                    EXPECT_EQ(is.left, should.left) << where << " left";
                }
                if (!skip || !skip(column, row, false)) {
                    EXPECT_EQ(is.top, should.top) << where << " top";
                }
            }
        }
        EXPECT_EQ(actual.names, expected.names) << what;
    }
};

/// A plain move, in a plain grid: the block is lifted whole, then laid down; lines go with the sides of its cells.
SheetState MovedPlainly(const SheetState& before, const tbRange& source, int32_t dx, int32_t dy, int defaultSize,
                        const std::function<int(int32_t, int32_t)>& rangeSizeAt)
{
    SheetState after = before;
    tbRange destination = source;
    destination.SetPosByOffset(dx, dy);
    const auto inColumnBand = [&](const tbRange& block, int32_t column, int32_t row) {
        return column >= block.GetLeft() && column <= block.GetRight() + 1 && row >= block.GetTop()
               && row <= block.GetBottom();
    };
    const auto inRowBand = [&](const tbRange& block, int32_t column, int32_t row) {
        return column >= block.GetLeft() && column <= block.GetRight() && row >= block.GetTop()
               && row <= block.GetBottom() + 1;
    };
    for (int32_t column = 1; column <= kSize + 1; ++column) {
        for (int32_t row = 1; row <= kSize + 1; ++row) {
            CellState& cell = after.at(column, row);
            const int32_t fromColumn = column - dx, fromRow = row - dy;
            const bool inSheet = fromColumn >= 1 && fromColumn <= kSize + 1 && fromRow >= 1 && fromRow <= kSize + 1;
            if (column > kSize || row > kSize) {
                // Only lines lie here.
            } else if (destination.Contains(column, row)) {
                cell.text = before.at(fromColumn, fromRow).text;
                // A range style of the destination shows through where the block brings no style.
                const int own = before.at(fromColumn, fromRow).size;
                const bool bringsStyle = own != defaultSize;
                cell.size = bringsStyle                                                 ? own
                            : source.Contains(column, row) || !rangeSizeAt(column, row) ? defaultSize
                                                                                        : rangeSizeAt(column, row);
            } else if (source.Contains(column, row)) {
                cell.text.clear();
                cell.size = defaultSize;
            }
            if (inSheet && inColumnBand(source, fromColumn, fromRow) && before.at(fromColumn, fromRow).left != 255)
                cell.left = before.at(fromColumn, fromRow).left;
            else if (inColumnBand(source, column, row))
                cell.left = 255;
            if (inSheet && inRowBand(source, fromColumn, fromRow) && before.at(fromColumn, fromRow).top != 255)
                cell.top = before.at(fromColumn, fromRow).top;
            else if (inRowBand(source, column, row))
                cell.top = 255;
        }
    }
    for (auto it = after.names.begin(); it != after.names.end();) {
        tbCell& cell = it->second;
        if (source.Contains(cell.fColumn, cell.fRow)) {
            cell = {cell.fColumn + dx, cell.fRow + dy};
            if (cell.fColumn < 1 || cell.fColumn > kSize || cell.fRow < 1 || cell.fRow > kSize) {
                it = after.names.erase(it);
                continue;
            }
        }
        ++it;
    }
    return after;
}

/// A shift along the columns (`vertical`) or the rows, in a plain grid: from `at` on, each line takes the one
/// `count` further (a deletion, count > 0) or nearer (an insertion, count < 0), across the lines `first` to `last`.
SheetState ShiftedPlainly(const SheetState& before, bool vertical, int32_t first, int32_t last, int32_t at,
                          int32_t count, int defaultSize,
                          const std::function<int(int32_t across, int32_t from, int32_t to)>& spanningSize)
{
    SheetState after = before;
    const auto cellAt = [&](SheetState& state, int32_t across, int32_t along) -> CellState& {
        return vertical ? state.at(across, along) : state.at(along, across);
    };
    const auto from = [&](int32_t along) { return along - (count < 0 ? -count : 0) + (count > 0 ? count : 0); };
    const int32_t gap = count < 0 ? -count : 0;
    for (int32_t across = first; across <= last + 1; ++across) {
        for (int32_t along = at; along <= kSize + 1; ++along) {
            CellState& cell = cellAt(after, across, along);
            const int32_t source = from(along);
            const bool inGap = along < at + gap;
            const CellState* old =
                source >= 1 && source <= kSize + 1 ? &cellAt(const_cast<SheetState&>(before), across, source) : nullptr;
            // The lines parallel to the shift move on the lines of the block and the one after it.
            int& parallel = vertical ? cell.left : cell.top;
            const int& oldParallel = vertical ? cellAt(const_cast<SheetState&>(before), across, at).left
                                              : cellAt(const_cast<SheetState&>(before), across, at).top;
            if (inGap)
                parallel = oldParallel; // an inserted gap takes the lines that cross the insertion point
            else
                parallel = old ? (vertical ? old->left : old->top) : 255;
            int& crossing = vertical ? cell.top : cell.left;
            if (across <= last && !inGap)
                crossing = old ? (vertical ? old->top : old->left) : 255;
            if (across > last || along > kSize)
                continue;
            if (inGap) {
                // The gap takes the look of the line that it pushes away, unless a range style reaches over the
                // insertion point: then that grows into the gap.
                cell.text.clear();
                const int spanning = spanningSize(across, along - gap, at);
                cell.size = spanning ? spanning : cellAt(const_cast<SheetState&>(before), across, at).size;
            } else {
                // Nothing comes from beyond the sheet.
                const bool inSheet = old && source <= kSize;
                cell.text = inSheet ? old->text : std::string();
                cell.size = inSheet ? old->size : defaultSize;
            }
        }
    }
    const int32_t deletedEnd = at + count - 1;
    for (auto it = after.names.begin(); it != after.names.end();) {
        int32_t& along = vertical ? it->second.fRow : it->second.fColumn;
        const int32_t across = vertical ? it->second.fColumn : it->second.fRow;
        if (across < first || across > last || along < at) {
            ++it;
        } else if ((count > 0 && along <= deletedEnd) || along - count > kSize) {
            it = after.names.erase(it);
        } else {
            along -= count;
            ++it;
        }
    }
    return after;
}

} // namespace

TEST_F(StructureTest, LinesCarryEveryListAlongAndUndoRestoresThem)
{
    Enter("B3", "top");
    Enter("B6", "low");
    sheet.SetCellName(2, 3, VText("first"));
    sheet.SetCellName(2, 6, VText("second"));
    sheet.GetRangeStyleList().AddRangeStyle(sheet.GetDefaultStyle(), {3, 4, 4, 7}, SizeStyle(20));
    tbBorder frame(tbEdge(TBEdgeStyle(2), 0));
    frame.SetVInner({});
    frame.SetHInner({});
    sheet.AddRangeBorder({2, 6, 2, 6}, frame);
    VPictureRecorder recorder(0, 0, 10, 10);
    recorder.FillVRect(0, 0, 10, 10);
    sheet.PasteImage(3, 6, recorder.GetImage());
    sheet.PasteImage(2, 3, recorder.GetImage());
    sheet.GetPrinterSettings().AddRange({2, 3, 4, 7});
    sheet.GetUndoManager().Reset();

    const tbPicture& picture = *sheet.GetPictureList().GetNth(1);
    const tbPicture& upper = *sheet.GetPictureList().GetNth(2);
    const auto upperAt = [&] { return tbCell{upper.GetCellColumn(), upper.GetCellRow()}; };
    const tbRangeList& printed = sheet.GetPrinterSettings().GetRanges();
    const auto expectAt = [&](int32_t dx, int32_t dy, const tbRange& printRange, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Source(Where(2 + dx, 6 + dy).c_str()), "low");
        tbCell named;
        EXPECT_TRUE(sheet.FindNamedCell(VText("second"), named.fColumn, named.fRow));
        EXPECT_EQ(named, (tbCell{2 + dx, 6 + dy}));
        tbStyle style;
        EXPECT_TRUE(sheet.GetCellRangeStyle(style, 3 + dx, 7 + dy, false));
        EXPECT_FALSE(sheet.GetCellRangeStyle(style, 3 + dx, 8 + dy, false));
        tbEdge top;
        tbEdge left;
        sheet.GetBorder(2 + dx, 7 + dy, top, left);
        EXPECT_EQ(top.GetStyle(), TBEdgeStyle(2)) << "the line under the framed cell";
        sheet.GetBorder(3 + dx, 6 + dy, top, left);
        EXPECT_EQ(left.GetStyle(), TBEdgeStyle(2)) << "the line right of the framed cell";
        EXPECT_EQ(picture.GetCellColumn(), 3 + dx);
        EXPECT_EQ(picture.GetCellRow(), 6 + dy);
        ASSERT_EQ(printed.GetCount(), 1);
        EXPECT_EQ(printed.GetNth(1), printRange);
    };
    expectAt(0, 0, {2, 3, 4, 7}, "as set");
    const SheetState first = Read();

    // Inserting is undone by its caller's record; deleting records itself.
    const auto insert = [&](bool rows, int32_t at, int32_t count) {
        const StUndoGroup group(sheet, TBUndoName::kInsert);
        if (rows) {
            sheet.RecordUndo<tbUndoInsertRows>(at, count);
            sheet.InsertRows(at, count, true);
        } else {
            sheet.RecordUndo<tbUndoInsertCols>(at, count);
            sheet.InsertCols(at, count, true);
        }
    };
    insert(true, 5, 2);
    expectAt(0, 2, {2, 3, 4, 9}, "rows inserted inside the styled and printed ranges");
    insert(false, 1, 1);
    expectAt(1, 2, {3, 3, 5, 9}, "a column inserted before everything");
    const SheetState inserted = Read();

    sheet.DelRows(2, 2, true, true);
    tbCell named;
    EXPECT_FALSE(sheet.FindNamedCell(VText("first"), named.fColumn, named.fRow)) << "its row is gone";
    // The deleted rows cut the print range's head, and the picture in them moves up by their count.
    expectAt(1, 0, {3, 2, 5, 7}, "rows deleted above the cells");
    EXPECT_EQ(upperAt(), (tbCell{3, 1}));
    sheet.DelCols(1, 1, true, true);
    expectAt(0, 0, {2, 2, 4, 7}, "a column deleted before everything");

    sheet.DoUndo();
    sheet.DoUndo();
    ExpectSame(Read(), inserted, nullptr, "the deletions undone");
    expectAt(1, 2, {3, 3, 5, 9}, "the deletions undone");
    EXPECT_EQ(upperAt(), (tbCell{3, 3})) << "back in its cell";
    sheet.DoUndo();
    sheet.DoUndo();
    ExpectSame(Read(), first, nullptr, "the insertions undone");
    expectAt(0, 0, {2, 3, 4, 7}, "the insertions undone");
    EXPECT_EQ(upperAt(), (tbCell{2, 3}));
    for (int i = 0; i < 4; ++i)
        sheet.DoRedo();
    expectAt(0, 0, {2, 2, 4, 7}, "all redone");
    EXPECT_EQ(upperAt(), (tbCell{2, 1}));
}

TEST_F(StructureTest, OverlappingMovesCarryTheBlockAsIfLiftedWholeAndUndoExactly)
{
    std::mt19937 random(7);
    const int defaultSize = sheet.GetDefaultStyle().GetFont().GetSize();
    const tbRange blocks[] = {{4, 4, 7, 7}, {9, 9, 12, 12}};
    for (const tbRange& source : blocks) {
        for (const int32_t dx : {-2, 0, 2}) {
            for (const int32_t dy : {-2, 0, 2}) {
                if (dx == 0 && dy == 0)
                    continue;
                Fill(random);
                const SheetState before = Read();
                std::vector<std::vector<int>> rangeSizes(kSize + 1, std::vector<int>(kSize + 1));
                for (int32_t column = 1; column <= kSize; ++column) {
                    for (int32_t row = 1; row <= kSize; ++row) {
                        if (tbStyle style; sheet.GetCellRangeStyle(style, column, row, false))
                            rangeSizes[column][row] = style.GetFont().GetSize();
                    }
                }
                const std::string what = "moving " + Where(source.GetLeft(), source.GetTop()) + " by "
                                         + std::to_string(dx) + "," + std::to_string(dy);
                Move(source, source.GetLeft() + dx, source.GetTop() + dy, TBCellMoveMode::kMove);
                const SheetState after = Read();
                ExpectSame(after,
                           MovedPlainly(before, source, dx, dy, defaultSize,
                                        [&](int32_t column, int32_t row) { return rangeSizes[column][row]; }),
                           nullptr, what);
                ExpectUndoAndRedo(before, after, what);
                if (HasFailure())
                    return;
            }
        }
    }
}

TEST_F(StructureTest, TheFourShiftsCarryTheRestOfTheirLinesAndUndoExactly)
{
    struct Shift {
        TBCellMoveMode mode;
        tbRange source;
        int32_t toColumn, toRow;
        int32_t at, count; ///< Where the gap opens or closes, and how wide it is: negative for an insertion.
    };
    const Shift shifts[] = {
        {TBCellMoveMode::kShiftUp, {3, 6, 5, kSize}, 3, 4, 4, 2},
        {TBCellMoveMode::kShiftDown, {3, 4, 5, kSize}, 3, 6, 4, -2},
        {TBCellMoveMode::kShiftLeft, {6, 3, kSize, 5}, 4, 3, 4, 2},
        {TBCellMoveMode::kShiftRight, {4, 3, kSize, 5}, 6, 3, 4, -2},
    };
    std::mt19937 random(3);
    const int defaultSize = sheet.GetDefaultStyle().GetFont().GetSize();
    for (int run = 0; run < 3; ++run) {
        for (const Shift& shift : shifts) {
            const bool vertical = shift.mode == TBCellMoveMode::kShiftUp || shift.mode == TBCellMoveMode::kShiftDown;
            const int32_t first = vertical ? shift.source.GetLeft() : shift.source.GetTop();
            const int32_t last = vertical ? shift.source.GetRight() : shift.source.GetBottom();
            Fill(random);
            const SheetState before = Read();
            const auto spanningSize = [&](int32_t across, int32_t from, int32_t to) {
                const tbRange cells = vertical ? tbRange(across, from, across, to) : tbRange(from, across, to, across);
                for (const tbRangeStyle& record : sheet.GetRangeStyleList().FindOverlapping(cells)) {
                    const tbRange& range = record.GetRange();
                    if (range.Contains(cells.GetLeft(), cells.GetTop())
                        && range.Contains(cells.GetRight(), cells.GetBottom()))
                        return static_cast<int>(record.GetStyle().GetFont().GetSize());
                }
                return 0;
            };
            const SheetState expected =
                ShiftedPlainly(before, vertical, first, last, shift.at, shift.count, defaultSize, spanningSize);
            const std::string what =
                "shift " + std::to_string(static_cast<int>(shift.mode)) + ", run " + std::to_string(run);
            Move(shift.source, shift.toColumn, shift.toRow, shift.mode);
            const SheetState after = Read();
            // Where the gap meets the block, the crossing lines depend on how the rectangles lay.
            const int32_t lastSkipped = shift.at + std::max(0, -shift.count);
            ExpectSame(
                after, expected,
                [&](int32_t column, int32_t row, bool left) {
                    const int32_t along = vertical ? row : column;
                    const int32_t across = vertical ? column : row;
                    return left != vertical && across >= first && across <= last && along >= shift.at
                           && along <= lastSkipped;
                },
                what);
            ExpectUndoAndRedo(before, after, what);
            if (HasFailure())
                return;
        }
    }
}

TEST_F(StructureTest, ASortPutsNothingFirstAndTextsLastEachKeyInItsDirection)
{
    const char* const rows[][2] = {{"pear", "1"}, {"3", "2"}, {"", "3"},    {"apple", "4"},
                                   {"1", "5"},    {"3", "1"}, {"pear", "0"}};
    const auto fill = [&] {
        for (int32_t row = 1; row <= 7; ++row) {
            Enter(("A" + std::to_string(row)).c_str(), rows[row - 1][0]);
            Enter(("B" + std::to_string(row)).c_str(), rows[row - 1][1]);
        }
    };
    const auto column = [&](const char* letter) {
        std::string text;
        for (int32_t row = 1; row <= 7; ++row)
            text += Source((letter + std::to_string(row)).c_str()) + ' ';
        return text;
    };
    fill();
    sheet.SortCols(VCellRange::All(), {{{1, true}, {2, false}}});
    EXPECT_EQ(column("A"), " 1 3 3 apple pear pear ");
    EXPECT_EQ(column("B"), "3 5 2 1 4 1 0 ");

    sheet.SortCols(VCellRange::All(), {{{1, false}, {2, true}}});
    EXPECT_EQ(column("A"), "pear pear apple 3 3 1  ");
    EXPECT_EQ(column("B"), "0 1 4 1 2 5 3 ");

    // The columns of a block, by a key row.
    Enter("D1", "b");
    Enter("E1", "a");
    Enter("D2", "x");
    sheet.SortRows({4, 1, 5, 2}, {{{1, true}}});
    EXPECT_EQ(Source("D1") + Source("E1") + Source("D2") + Source("E2"), "abx");
}

// A far-reaching block is mostly empty lines, which sort as one and are never moved themselves: the lines that hold
// something must still end where a stable sort of every line puts them, the lines without a key value among the
// empty ones in their order. Column C names each line that holds something, and the block ends at the last of them.
TEST_F(StructureTest, ASortOfMostlyEmptyLinesPlacesThemAsASortOfEveryLine)
{
    constexpr int32_t kRows = 400;
    struct Case {
        bool firstAscending;
        bool secondAscending;
        uint32_t seed;
    };
    sheet.SetCellRowCount(kRows, true);
    for (const auto [firstAscending, secondAscending, seed] :
         {Case{true, true, 1}, Case{false, true, 2}, Case{true, false, 3}, Case{false, false, 4}}) {
        SCOPED_TRACE(seed);
        for (int32_t row = 1; row <= kRows; ++row) {
            for (int32_t column = 1; column <= 3; ++column)
                sheet.SetCellData(column, row, nullptr);
        }
        std::mt19937 random(seed);
        std::vector<std::array<std::optional<int>, 3>> lines(kRows);
        for (int32_t row = 1; row <= kRows; ++row) {
            auto& line = lines[row - 1];
            const int kind = std::uniform_int_distribution(0, 9)(random);
            if (kind >= 4)
                continue;
            line[2] = row;
            if (kind >= 1)
                line[0] = std::uniform_int_distribution(1, 3)(random);
            if (kind >= 2)
                line[1] = std::uniform_int_distribution(1, 3)(random);
            for (int32_t column = 1; column <= 3; ++column) {
                if (line[column - 1])
                    Enter((Where(column, row)).c_str(), std::to_string(*line[column - 1]));
            }
        }
        // The block ends at its last line that holds something.
        const auto last =
            std::ranges::find_if(lines.rbegin(), lines.rend(), [](const auto& line) { return line[2].has_value(); });
        const bool ascending[] = {firstAscending, secondAscending};
        std::stable_sort(lines.begin(), last.base(), [&](const auto& a, const auto& b) {
            for (int key = 0; key < 2; ++key) {
                if (a[key] != b[key])
                    return (a[key] < b[key]) == ascending[key];
            }
            return false;
        });

        sheet.SortCols({1, 1, 3, kRows}, {{{1, firstAscending}, {2, secondAscending}}});
        for (int32_t row = 1; row <= kRows; ++row) {
            const std::optional<int> named = lines[row - 1][2];
            EXPECT_EQ(Source(Where(3, row).c_str()), named ? std::to_string(*named) : "") << "row " << row;
        }
        if (HasFailure())
            return;
    }
}

// Rows whose block has no range style, formula or control exchange their cells a column at a time, on a copy of what
// each column holds, and the cells then go to their new rows at once; a range style anywhere over the block makes them
// exchange a row at a time in the sheet itself. Over a column of the block that holds nothing, such a style changes
// nothing that the rows bring, so both ways must leave the same cells with the same own styles: values, texts, styled
// empty places and gaps, own styles based on a style sheet or on none that exists, by two keys, and again under a
// default style that leaves fields unset, which an exchange then fills from the style that arrives. Without bases,
// what each place keeps depends on its own look alone, and the columns' cells move by where the exchanges take them.
TEST_F(StructureTest, ASortOfRowsEndsTheSameColumnByColumnAsRowByRow)
{
    constexpr int32_t kRows = 80;
    constexpr int32_t kColumns = 8;
    constexpr int32_t kEmptyColumn = 5;
    constexpr uint16_t kMissingSheet = 999;
    sheet.SetCellRowCount(kRows, true);
    const uint16_t heading = sheet.AddStyleSheet(VText("heading"));
    sheet.SetStyleSheetStyle(heading, SizeStyle(24));
    const auto based = [](uint16_t base, uint8_t size) {
        tbStyle style = SizeStyle(size);
        style.SetBaseStyle(base);
        return style;
    };
    bool withBases = true;
    int32_t sizes = 3;
    const auto sortAndRead = [&](bool rowByRow) {
        for (int32_t column = 1; column <= kColumns; ++column) {
            for (int32_t row = 1; row <= kRows; ++row)
                sheet.SetCellData(column, row, nullptr);
        }
        sheet.SetRangeStyleList(tbRangeStyleList());
        std::mt19937 random(7);
        const auto pick = [&](int32_t count) { return static_cast<int32_t>(random() % count) + 1; };
        for (int32_t row = 1; row <= kRows; ++row) {
            if (pick(5) == 1)
                continue;
            for (int32_t column = 1; column <= kColumns; ++column) {
                const int32_t kind = pick(6);
                if (column == kEmptyColumn || kind == 1)
                    continue;
                if (column <= 2)
                    Enter(Where(column, row).c_str(), std::to_string(pick(4)));
                else if (kind == 2)
                    Enter(Where(column, row).c_str(), "t" + std::to_string(row));
                else if (kind >= 4)
                    Enter(Where(column, row).c_str(), std::to_string(row * 10 + column));
                const auto size = static_cast<uint8_t>(10 + pick(sizes));
                if (kind == 3 || kind == 6 || sizes > 3) {
                    const int32_t base = withBases ? pick(4) : 4;
                    sheet.SetOwnStyle(column, row,
                                      tbStyleRef(base == 1   ? based(heading, size)
                                                 : base == 2 ? based(kMissingSheet, size)
                                                             : SizeStyle(size)));
                }
            }
        }
        if (rowByRow)
            sheet.AddRangeStyle({kEmptyColumn, 1, kEmptyColumn, kRows}, SizeStyle(30));
        sheet.SortCols({1, 1, kColumns, kRows}, {{{1, true}, {2, false}}});
        return ReadHeld(kColumns, kRows);
    };
    const tbStyle full = sheet.GetDefaultStyle();
    tbStyle partial;
    partial.GetFont().SetSize(12);
    struct Variant {
        bool fullDefault;
        bool withBases;
        int32_t sizes;
    };
    // With twenty sizes over every cell, a column holds more looks than moving by looks takes on, and its exchanges
    // are played.
    for (const auto [fullDefault, bases, sizeCount] :
         {Variant{true, true, 3}, Variant{false, true, 3}, Variant{true, false, 3}, Variant{true, false, 20}}) {
        SCOPED_TRACE(std::string(fullDefault ? "full" : "partial") + " default style, bases " + (bases ? "" : "not ")
                     + "used, " + std::to_string(sizeCount) + " sizes");
        sheet.SetDefaultStyle(fullDefault ? full : partial);
        withBases = bases;
        sizes = sizeCount;
        const std::vector<HeldCell> byColumns = sortAndRead(false);
        EXPECT_EQ(sheet.GetRangeStyleList().GetCount(), 0);
        const std::vector<HeldCell> byRows = sortAndRead(true);
        ASSERT_EQ(byColumns.size(), byRows.size());
        for (size_t index = 0; index < byRows.size(); ++index) {
            const auto column = int32_t(index / kRows) + 1, row = int32_t(index % kRows) + 1;
            EXPECT_EQ(byColumns[index], byRows[index])
                << Where(column, row) << ": " << byColumns[index].text << " against " << byRows[index].text;
        }
        // And the rows are in order.
        for (int32_t row = 2; row <= kRows; ++row)
            EXPECT_LE(Source(Where(1, row - 1).c_str()), Source(Where(1, row).c_str())) << row;
        if (HasFailure())
            return;
    }
}

// Two lines exchange their cells one by one, and their looks a run at a time between them, so a sort of columns down
// to the last row of the largest sheet costs what the columns hold. It once laid a style on each of their cells.
TEST_F(StructureTest, ASortOfColumnsDownToTheLastRowMovesTheirLooksRunByRun)
{
    const int32_t last = kMostSheetLines;
    sheet.SetCellRowCount(last, true);
    Enter("A1", "2");
    Enter("B1", "1");
    Enter(Where(1, last).c_str(), "far");
    sheet.AddRangeStyle({1, 2, 1, 100}, SizeStyle(20));
    sheet.AddRangeStyle({2, 50, 2, last}, SizeStyle(30));
    const int32_t records = sheet.GetRangeStyleList().GetCount();
    const auto size = [&](int32_t column, int32_t row) {
        tbStyle style;
        sheet.GetCellStyle(style, column, row, true);
        return int(style.GetFont().GetSize());
    };
    const int plain = size(4, 4);

    sheet.SortRows({1, 1, 2, last}, {{{1, true}}});
    EXPECT_EQ(Source("A1") + Source("B1"), "12");
    EXPECT_EQ(Source(Where(2, last).c_str()) + Source(Where(1, last).c_str()), "far");
    const std::pair<tbCell, int> looks[] = {{{1, 2}, plain}, {{1, 49}, plain}, {{1, 50}, 30},     {{1, last}, 30},
                                            {{2, 2}, 20},    {{2, 100}, 20},   {{2, 101}, plain}, {{2, last}, plain}};
    for (const auto& [cell, expected] : looks)
        EXPECT_EQ(size(cell.fColumn, cell.fRow), expected) << Where(cell.fColumn, cell.fRow);
    EXPECT_LE(sheet.GetRangeStyleList().GetCount(), records + 4);
    int32_t styled = 0;
    for (tbCellDataIterator cells = tbCellDataIterator::WithOwnStyle(sheet); cells.Next();)
        ++styled;
    EXPECT_LE(styled, 4) << "cells that were given a style of their own";
}

// A look down a column and another along a row stay in place while the rows move, and only the places that hold
// something keep a cell: a place whose look an exchange gives back as the one it shows without a style of its own
// keeps none. Each exchange with the styled row once left a cell at both places, all the way along the rows that
// the sort carried on, rows times columns of them. Rows whose cells are few exchange one by one in the sheet, and so
// do rows beside a formula; rows that hold more go column by column.
TEST_F(StructureTest, ASortUnderALookDownAColumnAndAlongARowMakesNoCellsOfItsOwn)
{
    constexpr int32_t kRows = 300;
    constexpr int32_t kColumns = 60;
    sheet.SetCellRowCount(kRows, true);
    sheet.SetCellColCount(kColumns, true);
    const auto size = [&](int32_t column, int32_t row) {
        tbStyle style;
        sheet.GetCellStyle(style, column, row, true);
        return int(style.GetFont().GetSize());
    };
    const auto countCells = [&] {
        int32_t count = 0;
        for (tbCellDataIterator cells(sheet); cells.Next();)
            ++count;
        return count;
    };
    struct Variant {
        bool withFormula;
        bool dense;
        const char* what;
    };
    for (const auto [withFormula, dense, what] :
         {Variant{true, false, "beside a formula"}, Variant{false, false, "few cells"},
          Variant{false, true, "column by column"}}) {
        SCOPED_TRACE(what);
        for (int32_t column = 1; column <= kColumns; ++column) {
            for (int32_t row = 1; row <= kRows; ++row)
                sheet.SetCellData(column, row, nullptr);
        }
        for (int32_t row = 1; row <= kRows; ++row)
            sheet.AddRangeStyle({2, row, 2, row}, SizeStyle(20));
        for (int32_t column = 1; column <= kColumns; ++column)
            sheet.AddRangeStyle({column, 2, column, 2}, SizeStyle(30));
        Enter("A1", "5");
        Enter("A3", "word");
        Enter(Where(1, kRows).c_str(), "9");
        sheet.SetCellValue(kColumns, kRows, std::make_unique<VReal>(7));
        if (withFormula)
            Enter("B1", "=A1*2");
        for (int32_t column = 3; dense && column <= 6; ++column) {
            for (int32_t row = 1; row <= kRows; ++row)
                sheet.SetCellValue(column, row, std::make_unique<VReal>(row * 10 + column));
        }
        std::vector<int> looks;
        for (int32_t column = 1; column <= kColumns; ++column) {
            for (int32_t row = 1; row <= kRows; ++row)
                looks.push_back(size(column, row));
        }
        const int32_t held = countCells();

        for (const bool ascending : {true, false}) {
            sheet.SortCols(VCellRange::All(), {{{1, ascending}}});
            EXPECT_EQ(Source(Where(1, ascending ? kRows - 2 : 1).c_str())
                          + Source(Where(1, ascending ? kRows : 3).c_str()),
                      ascending ? "5word" : "word5");
            EXPECT_LE(countCells(), held) << (ascending ? "ascending" : "descending");
            size_t index = 0;
            for (int32_t column = 1; column <= kColumns; ++column) {
                for (int32_t row = 1; row <= kRows; ++row, ++index)
                    EXPECT_EQ(size(column, row), looks[index]) << Where(column, row);
            }
            if (HasFailure())
                return;
        }
    }
}

// A sort that fails is taken back whole, and the selection stays as the command found it: the take-back once selected
// the block as an undo does, which a document saved after the failure kept.
TEST_F(StructureTest, ASortThatFailsIsTakenBackWithTheSelectionAsItWas)
{
    for (const bool withFormula : {true, false}) {
        Enter("A1", "3");
        Enter("A2", "1");
        Enter("B2", withFormula ? "=A1" : "7");
        sheet.SelectCellRange(VCellRange::All(), CellSelectionAction::kReplace, 1, 1, true);
        try {
            const StUndoGroup group(sheet, TBUndoName::kCellValue);
            sheet.SortCols(VCellRange::All(), {{{1, true}}});
            EXPECT_EQ(Source("A1") + Source("A2"), "13");
            throw std::bad_alloc();
        } catch (const std::bad_alloc&) {
        }
        EXPECT_EQ(Source("A1") + Source("A2"), "31");
        VCellRange selected;
        ASSERT_TRUE(sheet.GetNthSelRange(selected, 1));
        EXPECT_EQ(selected, VCellRange::All()) << (withFormula ? "beside a formula" : "values only");
    }
}

// Headers are made for eight digits; rows inserted past 99,999,999, on any road, widen them for the ninth.
TEST_F(StructureTest, RowsInsertedPastEightDigitsWidenTheRowHeaders)
{
    const auto inserts = {&tbTabulon::InsertRows, &tbTabulon::InsertBareRows, &tbTabulon::InsertRowsWithPreviousStyle};
    for (const auto insert : inserts) {
        sheet.SetCellRowCount(99'999'990, true);
        sheet.SetRowHeaderWidth(20);
        (sheet.*insert)(2, 5, false);
        EXPECT_EQ(sheet.GetRowHeaderWidth(false), 20) << "eight digits still";
        (sheet.*insert)(2, 5, false);
        EXPECT_GT(sheet.GetRowHeaderWidth(false), 20) << "a ninth digit";
    }
}

TEST_F(StructureTest, ASortIsOneUndoThatKeepsHiddenCellsAndUpdatesReaders)
{
    Enter("A1", "3");
    Enter("A2", "1");
    Enter("A3", "2");
    Enter("C1", "=A1*10");
    sheet.SetRowVisible(2, false, RedrawMode::kNone);
    EXPECT_EQ(Number("C1"), 30);
    sheet.GetUndoManager().Reset();

    // A key outside the values, or a single row, changes and records nothing.
    sheet.SortCols({1, 1, 1, 3}, {{{2, true}}});
    sheet.SortCols({1, 1, 1, 1}, {{{1, true}}});
    EXPECT_FALSE(sheet.GetUndoManager().CanUndo());

    sheet.SetDirtyDocument(false);
    sheet.SortCols({1, 1, 1, 3}, {{{1, true}}});
    EXPECT_TRUE(sheet.IsDirtyDocument());
    EXPECT_EQ(Source("A1") + Source("A2") + Source("A3"), "123");
    EXPECT_EQ(Number("C1"), 10) << "a formula that reads the block";

    sheet.DoUndo();
    EXPECT_EQ(Source("A1") + Source("A2") + Source("A3"), "312");
    EXPECT_EQ(Number("C1"), 30);
    sheet.DoRedo();
    EXPECT_EQ(Source("A1") + Source("A2") + Source("A3"), "123");
}

// A sort leaves the cells in memory in another order than their rows, and the copy that the undo of the next sort keeps
// is made in the order of memory: undoing and redoing both sorts gives each state back exactly, sizes of own styles
// too.
TEST_F(StructureTest, UndoingASortOfSortedRowsGivesEachStateBack)
{
    std::mt19937 random(11);
    for (int32_t row = 1; row <= kSize; ++row) {
        for (int32_t column = 1; column <= kSize; ++column) {
            // The keys are never empty.
            if (column > 4 && random() % 7 == 0)
                continue;
            Enter(Where(column, row).c_str(), std::to_string(random() % 5));
            if (random() % 3 == 0)
                sheet.SetOwnStyle(column, row, tbStyleRef(SizeStyle(static_cast<uint8_t>(10 + random() % 3))));
        }
    }
    sheet.GetUndoManager().Reset();
    const SheetState first = Read();
    sheet.SortCols({1, 1, kSize, kSize}, {{{1, true}, {2, false}}});
    const SheetState sorted = Read();
    sheet.SortCols({1, 1, kSize, kSize}, {{{3, false}, {4, true}}});
    const SheetState again = Read();
    for (int32_t row = 2; row <= kSize; ++row)
        EXPECT_GE(Source(Where(3, row - 1).c_str()), Source(Where(3, row).c_str())) << row;
    ExpectUndoAndRedo(sorted, again, "the second sort");
    sheet.DoUndo();
    sheet.DoUndo();
    ExpectSame(Read(), first, nullptr, "both undone");
    sheet.DoRedo();
    sheet.DoRedo();
    ExpectSame(Read(), again, nullptr, "both redone");
}

// The undo of a sort of plain rows keeps where each row went and what each place held, not the cells: every cell
// comes back with its own style, exactly, empty places with a style of their own too, and the index of styled cells
// follows. With three sizes a column moves by its looks; with twenty its exchanges are played.
TEST_F(StructureTest, UndoingSortsOfRowsGivesBackEveryCellWithItsOwnStyle)
{
    constexpr int32_t kRows = 60;
    constexpr int32_t kColumns = 6;
    sheet.SetCellRowCount(kRows, true);
    const auto read = [&] {
        std::vector<HeldCell> cells = ReadHeld(kColumns + 1, kRows);
        int32_t styled = 0;
        for (auto walk = tbCellDataIterator::WithOwnStyle(sheet); walk.Next();)
            ++styled;
        EXPECT_EQ(styled, std::ranges::count_if(cells, [](const HeldCell& cell) { return cell.own.has_value(); }))
            << "cells in the index of styled cells";
        return cells;
    };
    const auto expect = [&](const std::vector<HeldCell>& state, const char* what) {
        const std::vector<HeldCell> now = read();
        for (size_t index = 0; index < now.size(); ++index) {
            const auto column = int32_t(index / kRows) + 1, row = int32_t(index % kRows) + 1;
            EXPECT_EQ(now[index], state[index])
                << what << " at " << Where(column, row) << ": " << now[index].text << " against " << state[index].text;
        }
    };
    for (const int sizes : {3, 20}) {
        SCOPED_TRACE(std::to_string(sizes) + " sizes");
        for (int32_t column = 1; column <= kColumns + 1; ++column) {
            for (int32_t row = 1; row <= kRows; ++row)
                sheet.SetCellData(column, row, nullptr);
        }
        std::mt19937 random(sizes);
        const auto pick = [&](int32_t count) { return static_cast<int32_t>(random() % count) + 1; };
        for (int32_t row = 1; row <= kRows; ++row) {
            if (pick(6) == 1)
                continue;
            for (int32_t column = 1; column <= kColumns; ++column) {
                const int32_t kind = pick(5);
                if (column <= 4 || kind >= 3)
                    Enter(Where(column, row).c_str(),
                          kind == 5 ? "t" + std::to_string(pick(9)) : std::to_string(pick(4)));
                // Own styles on values and on empty places.
                if (kind == 2 || kind == 4 || sizes > 3)
                    sheet.SetOwnStyle(column, row, tbStyleRef(SizeStyle(static_cast<uint8_t>(10 + pick(sizes)))));
            }
        }
        // A column outside the block keeps what it holds.
        Enter(Where(kColumns + 1, 3).c_str(), "outside");
        sheet.GetUndoManager().Reset();
        const std::vector<HeldCell> first = read();
        sheet.SortCols({1, 1, kColumns, kRows}, {{{1, true}, {2, false}}});
        const std::vector<HeldCell> sorted = read();
        sheet.SortCols({1, 1, kColumns, kRows}, {{{3, false}, {4, true}}});
        const std::vector<HeldCell> again = read();
        ASSERT_NE(first, sorted);
        ASSERT_NE(sorted, again);
        sheet.DoUndo();
        expect(sorted, "the second sort undone");
        sheet.DoUndo();
        expect(first, "both undone");
        sheet.DoRedo();
        expect(sorted, "the first redone");
        sheet.DoRedo();
        expect(again, "both redone");
        sheet.DoUndo();
        expect(sorted, "the second undone again");
        if (HasFailure())
            return;
    }
}

/// Sorting exchanges cells in place. That must leave what taking one out and putting both back leaves: each data object
/// at the other place with its own style, empty places empty, and formulas reading from where they now stand.
TEST_F(StructureTest, AnExchangeOfCellsIsTakingOneOutAndPuttingBothBack)
{
    std::mt19937 random(5);
    Fill(random);
    for (int32_t row = 1; row <= 7; ++row)
        sheet.SetCellData(11, row, nullptr);
    Enter("L1", "5");
    Enter("L2", "7");
    Enter("K1", "=L1*2");
    sheet.SetOwnStyle(11, 4, tbStyleRef(SizeStyle(20)));
    const auto countStyled = [&] {
        int32_t count = 0;
        for (int32_t column = 1; column <= kSize; ++column) {
            for (int32_t row = 1; row <= kSize; ++row) {
                const tbCellData* data = sheet.GetCellData(column, row);
                count += data && data->GetStyle();
            }
        }
        return count;
    };
    const SheetState before = Read();
    const int32_t styled = countStyled();

    std::vector<std::pair<tbCell, tbCell>> pairs = {{{11, 1}, {11, 2}}, {{11, 4}, {11, 5}}, {{11, 6}, {11, 7}}};
    for (const auto& [first, second] : pairs)
        sheet.SwapCellData(first, second);
    EXPECT_EQ(Source("K2"), "=L2*2");
    EXPECT_EQ(Number("K2"), 14) << "the formula reads the row it has moved to";
    Enter("L2", "8");
    EXPECT_EQ(Number("K2"), 16) << "and follows its changes";
    Enter("L2", "7");
    EXPECT_EQ(sheet.GetCellData(11, 1), nullptr);
    ASSERT_NE(sheet.GetCellData(11, 5), nullptr) << "an empty cell with a style moves with it";
    EXPECT_EQ(sheet.GetCellData(11, 4), nullptr);
    EXPECT_EQ(sheet.GetCellData(11, 6), nullptr) << "two empty places stay empty";

    const auto pick = [&] { return tbCell{int32_t(random() % kSize) + 1, int32_t(random() % kSize) + 1}; };
    for (int i = 0; i < 40; ++i) {
        pairs.emplace_back(pick(), pick());
        sheet.SwapCellData(pairs.back().first, pairs.back().second);
    }
    // Undoing each exchange by lifting one cell out and putting both back gives the first sheet back.
    for (const auto& [first, second] : std::views::reverse(pairs)) {
        auto data = sheet.ExchangeCellData(first.fColumn, first.fRow, nullptr);
        data = sheet.ExchangeCellData(second.fColumn, second.fRow, std::move(data));
        sheet.ExchangeCellData(first.fColumn, first.fRow, std::move(data));
    }
    ExpectSame(Read(), before, nullptr, "exchanged back");
    EXPECT_EQ(countStyled(), styled);
    EXPECT_EQ(Number("K1"), 10);
    Enter("L1", "6");
    EXPECT_EQ(Number("K1"), 12);
}
