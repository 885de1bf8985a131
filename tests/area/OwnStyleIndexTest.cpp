// The grid's indexes of the cells that have an own style and of those that watch lines, against a walk over every cell,
// after each of the ways in which cells are made, moved, styled, unstyled and freed.
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/tbTabulon.h"
#include "tests/support/area/AreaTest.h"

#include <functional>
#include <random>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

/// The sheet part that the operations work in.
constexpr int32_t kSide = 9;

using Placed = std::vector<std::tuple<int32_t, int32_t, const tbCellData*>>;

/// The text with each "{}" replaced by the next argument.
template <typename... Arguments>
std::string Fill(std::string_view text, const Arguments&... arguments)
{
    std::ostringstream out;
    const auto next = [&](const auto& argument) {
        // Only what is left of the template is searched, and arguments go straight to the output,
        // so braces inside an inserted Lua text, such as {'names'}, are never taken for a hole.
        // The text needs a hole for each argument: the view is cut two characters past the place
        // found.
        const size_t hole = text.find("{}");
        out << text.substr(0, hole) << argument;
        text.remove_prefix(hole + 2);
    };
    (next(arguments), ...);
    // The rest after the last hole; with no arguments this is the whole text.
    out << text;
    return out.str();
}

// Makes two lists of the same cells, one from an index and one from a full walk with a filter.
// Both hold column, row and data address in walking order, so comparing them also catches a wrong
// order, a stale position or an entry for another cell object.
class OwnStyleIndex : public AreaTest {
protected:
    OwnStyleIndex()
    {
        // The globals made here serve the later scripts: 'Total' and 'names' are what the linking
        // operations link to, and worked collects the names of the operations that ran without an
        // error.
        Run(R"(
            area = qx.window{title = 'Sheet'}
            zivu.SetAreaProperty(area, 20, 1) -- a click on a linked header sorts
            qx.set('Total', 12)
            qx.set('names', {'b', 'c', 'a', 'd'})
            worked = {}
        )");
        // Can only be fetched once the script has made the window. The pointer is then kept
        // through every operation, loading a document included.
        view = AreaOf("area").GetTabulon();
    }

    static Placed Indexed(tbCellDataIterator walk)
    {
        Placed cells;
        // Next() has to come before the position is read, as the column and row belong to the cell
        // it has just returned; null ends the walk.
        while (const tbCellData* data = walk.Next())
            cells.emplace_back(walk.GetColumn(), walk.GetRow(), data);
        return cells;
    }

    Placed Walked(bool (*belongs)(const tbCellData&)) const
    {
        Placed cells;
        // Goes over all cells of the sheet without either index, which makes its result the
        // reference for Indexed().
        for (tbCellDataIterator walk(*view); const tbCellData* data = walk.Next();) {
            if (belongs(*data))
                cells.emplace_back(walk.GetColumn(), walk.GetRow(), data);
        }
        return cells;
    }

    tbTabulon* view = nullptr;
};

struct Operation {
    // Also the key in the Lua table worked, put between single quotes, so it must hold no
    // apostrophe.
    const char* name;
    /// Lua that may fail: a refused command must leave the index right too.
    std::function<std::string(const std::function<int(int)>& pick)> lua;
};

// Four numbers for a single hole: left, top, right, bottom. Each side is 1 to most cells long, and
// the range may pass kSide: left 9 with a width of 6 ends at column 14.
std::string Range(const std::function<int(int)>& pick, int most)
{
    const int left = pick(kSide), top = pick(kSide);
    return Fill("{}, {}, {}, {}", left, top, left + pick(most) - 1, top + pick(most) - 1);
}

const Operation kOperations[] = {
    {"own styles on a few cells",
     [](auto pick) {
         // Limits the styled block to six cells: a width of 1 allows 6 rows, 2 allows 3, and 3
         // allows 2.
         const int left = pick(kSide), top = pick(kSide), width = pick(3);
         return Fill("zivu.SetRangeProperty(area, {}, {}, {}, {}, 20, {})", left, top, left + width - 1,
                     top + pick(6 / width) - 1, 8 + pick(20));
     }},
    {"a range style over own styles",
     [](auto pick) { return Fill("zivu.SetRangeProperty(area, {}, 22, {})", Range(pick, 6), pick(2) - 1); }},
    {"one cell bold",
     [](auto pick) {
         return Fill("zivu.SetCellProperty(area, {}, {}, 22, {})", pick(kSide), pick(kSide), pick(2) - 1);
     }},
    {"values",
     [](auto pick) {
         // Named because each is used twice: the number goes to (column, row) and the string to
         // the mirrored cell (row, column). On the diagonal both hit one cell. The words w1 to w4
         // are those that "replaced" looks for.
         const int column = pick(kSide), row = pick(kSide), word = pick(4);
         return Fill("zivu.SetCellReal(area, {}, {}, {}); zivu.SetCellString(area, {}, {}, 'w{}')", column, row, word,
                     row, column, word);
     }},
    {"a formula",
     [](auto pick) { return Fill("zivu.SetCellFormula(area, {}, {}, '=A1+{}')", pick(kSide), pick(kSide), pick(9)); }},
    {"rows in", [](auto pick) { return Fill("zivu.InsertRows(area, {}, {})", pick(kSide), pick(3)); }},
    {"rows out", [](auto pick) { return Fill("zivu.DeleteRows(area, {}, {})", pick(kSide), pick(3)); }},
    {"columns in", [](auto pick) { return Fill("zivu.InsertColumns(area, {}, {})", pick(kSide), pick(3)); }},
    {"columns out", [](auto pick) { return Fill("zivu.DeleteColumns(area, {}, {})", pick(kSide), pick(3)); }},
    {"cells shifted",
     [](auto pick) {
         return Fill("zivu.{}(area, {}, {}, {}, {})", pick(2) == 1 ? "InsertCells" : "DeleteCells", pick(kSide),
                     pick(kSide), pick(3), pick(4) - 1);
     }},
    {"sorted",
     [](auto pick) {
         return Fill("zivu.SortOne(area, {}, {}, {}, {})", Range(pick, 5), pick(2) - 1, pick(kSide), pick(2) - 1);
     }},
    {"cut and pasted",
     [](auto pick) {
         // All four calls run as one protected script, so an error in one skips the rest and the
         // operation doesn't count as worked.
         return Fill("zivu.SelectRange(area, {}, 0); zivu.Cut(area, 1, 1, 1, 1); "
                     "zivu.SelectCell(area, {}, {}, 0); zivu.Paste(area, 1, 1, {}, 1)",
                     Range(pick, 3), pick(kSide), pick(kSide), pick(2) - 1);
     }},
    {"copied through a BLOB",
     [](auto pick) {
         return Fill("zivu.SelectRange(area, {}, 0); local cells = zivu.CopyToBlob(area); "
                     "zivu.SelectCell(area, {}, {}, 0); zivu.PasteFromBlob(area, cells, 1, 1, {}, 1)",
                     Range(pick, 3), pick(kSide), pick(kSide), pick(2) - 1);
     }},
    {"filled",
     [](auto pick) {
         return Fill("zivu.SelectRange(area, {}, 0); zivu.ExecuteCommand(area, {})", Range(pick, 4),
                     pick(2) == 1 ? 134 : 135);
     }},
    {"moved",
     [](auto pick) {
         // Source and target share one size but are placed independently, so they may overlap or
         // coincide.
         const int left = pick(kSide), top = pick(kSide), width = pick(3), height = pick(3);
         const int toLeft = pick(kSide), toTop = pick(kSide);
         return Fill("zivu.SelectRange(area, {}, {}, {}, {}, 0); zivu.SelectRange(area, {}, {}, {}, {}, 1); "
                     "zivu.ExecuteCommand(area, 124)",
                     left, top, left + width - 1, top + height - 1, toLeft, toTop, toLeft + width - 1,
                     toTop + height - 1);
     }},
    {"cleared",
     [](auto pick) {
         return Fill("zivu.SelectRange(area, {}, 0); zivu.Clear(area, {}, {}, {}, 0)", Range(pick, 4), pick(2) - 1,
                     pick(2) - 1, pick(2) - 1);
     }},
    {"undone", [](auto) { return std::string("zivu.ExecuteCommand(area, 1)"); }},
    {"redone", [](auto) { return std::string("zivu.ExecuteCommand(area, 2)"); }},
    {"saved and loaded",
     [](auto) { return std::string("local document = zivu.AreaToBlob(area); zivu.BlobToArea(area, document)"); }},
    {"linked to a variable",
     [](auto pick) { return Fill("zivu.SetCellVariable(area, {}, {}, 'Total')", pick(kSide), pick(kSide)); }},
    {"replaced",
     [](auto pick) { return Fill("zivu.ReplaceAll(area, 'w{}', '{}', 0, 0)", pick(4), pick(2) == 1 ? "" : "x"); }},
    {"linked columns",
     [](auto pick) {
         // Linking and unlinking share one name, so either of them succeeding marks the operation
         // as worked.
         return pick(2) == 1 ? std::string("zivu.AddLinkedArrayColumns(area, {'names'})")
                             : std::string("zivu.ClearLinkedColumns(area, 1, 9)");
     }},
    {"linked rows sorted", [](auto pick) { return Fill("zivu.SortColumn(area, {}, {})", pick(2), pick(2) + 1); }},
};

// Runs 150 random operations for each seed and checks both indexes after each one. The sheet isn't
// reset between seeds, so the second seed starts from what the first has left, and worked gathers
// over all three.
TEST_F(OwnStyleIndex, FollowsEveryChangeOfTheCells)
{
    for (const unsigned seed : {1U, 2U, 3U}) {
        std::mt19937 random(seed);
        // Gives 1 to most, both included; most must be above zero. Callers subtract 1 where they
        // need a flag of 0 or 1.
        const std::function<int(int)> pick = [&](int most) { return static_cast<int>(random() % most) + 1; };
        int styledAtSomePoint = 0;
        int watchingAtSomePoint = 0;
        for (int step = 0; step < 150; ++step) {
            const Operation& operation = kOperations[random() % std::size(kOperations)];
            const std::string lua = operation.lua(pick);
            // An error raised in the operation stays inside pcall, and the checks below run either
            // way.
            Run(Fill("if pcall(function() {} end) then worked['{}'] = true end", lua, operation.name));
            const Placed styled = Walked([](const tbCellData& data) { return data.GetStyle() != nullptr; });
            // Stops at the first difference, while the message still names the operation that
            // caused it.
            ASSERT_EQ(Indexed(tbCellDataIterator::WithOwnStyle(*view)), styled)
                << "seed " << seed << ", step " << step << ", " << operation.name << ": " << lua;
            const Placed watching = Walked([](const tbCellData& data) { return data.WatchesLines(); });
            ASSERT_EQ(Indexed(tbCellDataIterator::Watching(*view)), watching)
                << "seed " << seed << ", step " << step << ", " << operation.name << ": " << lua;
            // Counts steps, not cells: a step adds 1 if at least one cell has an own style after
            // it. More than 100 of the 150 steps must do so.
            styledAtSomePoint += !styled.empty();
            watchingAtSomePoint += !watching.empty();
        }
        // The run must have had own styles and watching cells to follow.
        EXPECT_GT(styledAtSomePoint, 100) << seed;
        EXPECT_GT(watchingAtSomePoint, 50) << seed;
    }
    // Each operation must have done its work at least once.
    for (const Operation& operation : kOperations)
        Run(Fill("assert(worked['{}'], '{} always failed')", operation.name, operation.name));
}

} // namespace
