// What a failed command puts back, and the grid's steps below it, when memory runs out in the middle of them: the
// document ends as it was before the command, whichever allocation fails.
#include "gridview/VCellView.h"
#include "model/borders/tbEdgeList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/tbTabulon.h"
#include "model/undo/BlockSnapshot.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"
#include "tests/support/area/AreaTest.h"

#include <cstring>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class PutBackWithoutMemory : public AreaTest {
protected:
    PutBackWithoutMemory()
    {
        // A document stores when it was last written.
        platform::SetTime({2026, 3, 14, 9, 30, 0});
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            qx.set("rate", 4)
            for column = 1, 3 do
                for row = 1, 4 do zivu.SetCellString(area, column, row, "p" .. column .. row) end
            end
            zivu.SetCellFormula(area, 2, 4, "=A1&C2")
            zivu.SetRangeProperty(area, 1, 1, 3, 2, 11, 0x00CCDDEE)
            for column = 5, 7 do
                for row = 5, 8, 2 do zivu.SetCellString(area, column, row, "b" .. column .. row) end
            end
            zivu.SetCellReal(area, 5, 6, 12)
            zivu.SetCellReal(area, 8, 2, 5)
            zivu.SetCellFormula(area, 6, 6, "=H2*2")
            zivu.SetCellVariable(area, 7, 6, "<>rate")
            zivu.SetCellControl(area, 6, 9, 3, "<>flag", "", "Flag")
            zivu.SetRangeProperty(area, 5, 6, 6, 6, 20, 14)
            zivu.SetCellProperty(area, 5, 7, 13, 255)
            zivu.SetBordersStyle(area, 15, 2, 0)
            zivu.SetRangeBorder(area, 4, 4, 5, 5)
            zivu.SetCellFormula(area, 8, 1, "=SUM(E5:G8)")
            zivu.SelectRange(area, 1, 1, 3, 4, 0)
            cells = zivu.CopyToBlob(area)
            document = zivu.AreaToBlob(area)
        )lua");
        Run(test::kComparing);
    }

    tbTabulon& Sheet() { return *AreaOf("area").GetTabulon(); }

    /// Whether the script runs without an error, which fails the test.
    bool Checks(const std::string& source)
    {
        try {
            script->RunText(source);
            return true;
        } catch (const workbench::ScriptError& error) {
            ADD_FAILURE() << error.what();
            return false;
        }
    }
};

// The command runs whole while the ranges are kept, and then they are put back while the first, the second, the
// third... allocation of that fails. Every cell, style, border and style sheet is then as it was, and the formulas
// that read the ranges, and those in them, follow their cells.
TEST_F(PutBackWithoutMemory, ARangeIsPutBackWhicheverAllocationFails)
{
    struct Case {
        const char* name;
        const char* command;
    };
    const Case cases[] = {
        {"a paste", "zivu.SelectRange(area, 5, 5, 7, 8, 0); zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)"},
        {"a clear", "zivu.SelectRange(area, 5, 5, 7, 8, 0); zivu.Clear(area, 1, 1, 1, 1)"},
        {"cells, styles, borders and a style sheet",
         "zivu.SetCellFormula(area, 5, 5, '=H1+1'); zivu.SetCellReal(area, 7, 7, 3); zivu.SetCellString(area, 6, 8, "
         "'n')"
         "; zivu.SetRangeProperty(area, 5, 5, 7, 9, 11, 0x00EEDDCC); zivu.SetBordersStyle(area, 15, 1, 0x00884422)"
         "; zivu.SetRangeBorder(area, 5, 5, 7, 8); zivu.AddStyleSheet(area, 'note'); zivu.AddFontName(area, 'Serif')"},
    };
    const VCellRangeList ranges = {VCellRange(5, 5, 7, 8), VCellRange(5, 9, 7, 9)};
    const char* const kFollowsItsCells = R"lua(
        zivu.SetCellReal(area, 8, 2, 7)
        zivu.SetCellReal(area, 5, 6, 30)
        zivu.ExecuteCommand(area, 120)
        equal({zivu.GetCellReal(area, 6, 6), zivu.GetCellReal(area, 8, 1)}, {14, 44})
    )lua";
    Run("zivu.BlobToArea(area, document)");
    Checks(kFollowsItsCells);
    for (const auto& [name, command] : cases) {
        SCOPED_TRACE(name);
        Run("zivu.BlobToArea(area, document); before = state()");
        int64_t failures = 0;
        for (int64_t attempt = 0;; ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            Run("zivu.BlobToArea(area, document)");
            bool failed = false;
            {
                tbTabulon& sheet = Sheet();
                BlockSnapshot snapshot(sheet, ranges);
                Run(command);
                const test::FailingAllocations failing(attempt);
                EXPECT_NO_THROW(snapshot.PutBack());
                failed = failing.HasFailed();
            }
            failures += failed;
            const bool sound =
                Checks("expect(state(), before, 'the range was not put back')") && Checks(kFollowsItsCells);
            if (!failed || !sound)
                break;
        }
        EXPECT_GT(failures, 10);
    }
}

// Two allocations fail, the second of them in the retry: the ranges are then as the command left them, or as they
// were, never short of a cell.
TEST_F(PutBackWithoutMemory, ARangeThatCannotBePutBackIsLeftWhole)
{
    const std::string command = "zivu.SelectRange(area, 5, 5, 7, 8, 0); zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)";
    Run("zivu.BlobToArea(area, document); before = state()\n" + command + "\nafter = state()");
    const VCellRangeList ranges = {VCellRange(5, 5, 7, 8)};
    int64_t refused = 0;
    for (int64_t first = 0;; ++first) {
        bool failed = false;
        for (int64_t second = 0; second < 4; ++second) {
            SCOPED_TRACE("allocations " + std::to_string(first) + " and " + std::to_string(second) + " after it");
            Run("zivu.BlobToArea(area, document)");
            bool putBack = false;
            {
                BlockSnapshot snapshot(Sheet(), ranges);
                Run(command);
                const test::FailingAllocations failing(first, second);
                try {
                    snapshot.PutBack();
                    putBack = true;
                } catch (TBLanguageErrorKind error) {
                    EXPECT_EQ(error, TBLanguageErrorKind::kNotPutBackWhole);
                }
                failed = failing.HasFailed();
            }
            refused += !putBack;
            if (!Checks(putBack ? "expect(state(), before, 'the range was not put back')"
                                : "local now = state(); if now ~= before then expect(now, after, 'the range') end"))
                return;
        }
        if (!failed)
            break;
    }
    EXPECT_GT(refused, 0);
}

// A command that runs out of memory, and then twice more while its range is put back, and twice again while the
// command's own copy of the range is laid back, says that what the range held could not all be put back: the range is
// then as the command left it, each cell as it was or as the command made it, and the document is whole.
TEST_F(PutBackWithoutMemory, ARangeThatCannotBePutBackIsReportedAsNotWhole)
{
    const std::string setup =
        "zivu.BlobToArea(area, document); for row = 1, 4 do zivu.SetCellString(area, 10, row, 'b' .. row) end";
    const char* const command = "zivu.ArrayToCells(area, 1, 10, 1, 4, {'x1', 'x2', 'x3', 'x4'})";
    Run(setup + "\nbefore = state()\n" + command + "\nafter = state()");
    int64_t reported = 0;
    for (int64_t first = 0;; ++first) {
        bool failed = false;
        for (int64_t second = 0; second < 3; ++second) {
            for (int64_t third = 0; third < 2; ++third) {
                SCOPED_TRACE("allocations " + std::to_string(first) + ", " + std::to_string(second) + " after it and "
                             + std::to_string(third) + " after that");
                Run(setup);
                bool refused = false;
                bool forWantOfMemory = false;
                bool notWhole = false;
                char message[160] = "";
                int failures = 0;
                {
                    const test::FailingAllocations failing({first, second, third, 0, 0});
                    try {
                        script->RunText(command);
                    } catch (const workbench::ScriptError& error) {
                        refused = true;
                        // Lua itself may run out of memory too.
                        notWhole = std::strncmp(error.what(), "Error: 91", 9) == 0;
                        forWantOfMemory = notWhole || std::strncmp(error.what(), "Error: 18", 9) == 0
                                          || std::strstr(error.what(), "not enough memory") != nullptr;
                        std::strncpy(message, error.what(), sizeof message - 1);
                    } catch (const std::bad_alloc&) {
                        // The workbench's own steps may run out of memory too.
                        refused = forWantOfMemory = true;
                    }
                    failed = failing.HasFailed();
                    failures = failing.CountFailed();
                }
                // A failure that meets the alert of an earlier one, which then doesn't reach the host, may leave a
                // command that changed nothing unreported; but never one that changed something.
                if (!refused
                    && !Checks("local now = state(); "
                               "if now ~= before then expect(now, after, 'an unreported failure') end"))
                    return;
                EXPECT_TRUE(!refused || forWantOfMemory) << message;
                reported += notWhole && failures == 5;
                const bool whole = Checks(R"lua(
                    local now = state()
                    if now ~= before and now ~= after then
                        for row = 1, 4 do
                            local text = zivu.GetCellString(area, 10, row)
                            assert(text == 'b' .. row or text == 'x' .. row, 'cell ' .. row .. ' holds ' .. text)
                        end
                    end
                    local saved = zivu.AreaToBlob(area)
                    zivu.BlobToArea(area, saved)
                    expect(state(), now, 'the document read again')
                )lua");
                if (!whole || HasFailure())
                    return;
            }
        }
        if (!failed)
            break;
    }
    EXPECT_GT(reported, 0);
}

// The range styles that a put-back lays back are the document's own afterwards: a style sheet laid over a range
// style replaces what it held, as it did before the put-back.
TEST_F(PutBackWithoutMemory, RangeStylesPutBackKnowTheirStyleSheets)
{
    const char* const setup = R"lua(
        zivu.BlobToArea(area, document)
        heading = zivu.AddStyleSheet(area, 'heading')
        zivu.SetStyleSheetProperty(area, heading, 20, 18)
        zivu.SetRangeProperty(area, 1, 20, 4, 30, 20, 14)
    )lua";
    const char* const laySheet = "zivu.SetRangeProperty(area, 1, 20, 4, 30, 4, heading); laid = state()";
    Run(setup);
    Run(laySheet);
    Run("expected = laid; assert(zivu.GetCellProperty(area, 2, 25, 20) == 18, 'the sheet gives its size')");
    Run(setup);
    {
        BlockSnapshot snapshot(Sheet(), {VCellRange(1, 18, 3, 22)});
        Run("zivu.SelectRange(area, 1, 18, 3, 22, 0); zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)");
        snapshot.PutBack();
    }
    Run(laySheet);
    Run("expect(laid, expected, 'the style sheet laid after a put-back')");
}

// A copy of the borders that fails between its two directions laid half of them; exchanged, they need no memory. A
// border command fails at each of its allocations, and then at one of those of its putting back.
TEST_F(PutBackWithoutMemory, BordersArePutBackWhole)
{
    Run("zivu.BlobToArea(area, document); before = state()");
    for (int64_t first = 0;; ++first) {
        bool failed = false;
        for (int64_t second = 0; second < 3; ++second) {
            SCOPED_TRACE("allocations " + std::to_string(first) + " and " + std::to_string(second) + " after it");
            Run("zivu.BlobToArea(area, document); zivu.SetBordersStyle(area, 15, 1, 0x00884422)");
            bool done = false;
            {
                const test::FailingAllocations failing(first, second);
                try {
                    script->RunText("zivu.SetRangeBorder(area, 2, 2, 6, 9)");
                    done = true;
                } catch (const workbench::ScriptError&) {
                }
                failed = failing.HasFailed();
            }
            if (!done && !Checks("expect(state(), before, 'the borders were not put back')"))
                return;
        }
        if (!failed)
            break;
    }
    // Laying a copy, as an undo of borders does, over a new area's list, which has no room yet: whole or not at all.
    Run(R"lua(
        area = zivu.NewOffscreenArea()
        before = state()
        zivu.SetBordersStyle(area, 15, 1, 0x00884422)
        for at = 1, 12 do zivu.SetRangeBorder(area, at, at, at + 2, at + 3) end
        changed = state()
    )lua");
    const tbEdgeList edges = Sheet().GetEdgeList();
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt) + " of the copy");
        Run("zivu.DeleteOffscreenArea(area); area = zivu.NewOffscreenArea()");
        tbTabulon& sheet = Sheet();
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                sheet.SetEdgeList(edges);
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        if (!Checks("local now = state(); if now ~= changed then expect(now, before, 'the borders') end") || !failed)
            break;
    }
    EXPECT_GT(failures, 1);
}

// An undo or a redo of formatting exchanges it with the document's, which needs no memory: laid list by list, the
// lists after one that failed were left as they were, and a failure after the last left the others of the group
// undone.
TEST_F(PutBackWithoutMemory, FormattingIsReplayedWhole)
{
    struct Case {
        const char* name;
        const char* change;
        const char* replay;
    };
    const Case cases[] = {
        {"a style sheet",
         "heading = zivu.AddStyleSheet(area, 'heading'); zivu.SetStyleSheetProperty(area, heading, 20, 18)",
         "zivu.ExecuteCommand(area, 1)"},
        {"a style sheet again", "zivu.AddStyleSheet(area, 'heading'); zivu.ExecuteCommand(area, 1)",
         "zivu.ExecuteCommand(area, 2)"},
        {"the default style", "zivu.SetStyleSheetProperty(area, 65535, 20, 14)", "zivu.ExecuteCommand(area, 1)"},
        {"a font", "zivu.AddFontName(area, 'Serif Book')", "zivu.ExecuteCommand(area, 1)"},
        {"a format", "zivu.AddCustomFormat(area, '#,##0')", "zivu.ExecuteCommand(area, 1)"},
        {"a border", "zivu.SelectRange(area, 2, 2, 4, 6, 0); zivu.ExecuteCommand(area, 207)",
         "zivu.ExecuteCommand(area, 1)"},
    };
    for (const auto& [name, change, replay] : cases) {
        SCOPED_TRACE(name);
        const std::string setup = std::string("zivu.BlobToArea(area, document)\n") + change;
        Run(setup + "\nfound = state()\n" + replay + "\nreplayed = state()");
        for (int64_t attempt = 0;; ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            Run(setup);
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    script->RunText(replay);
                } catch (const workbench::ScriptError&) {
                }
                failed = failing.HasFailed();
            }
            if (!Checks("local now = state(); if now ~= replayed then expect(now, found, 'the replay') end") || !failed)
                break;
        }
    }
}

// An undo of a cell that brings back its control lays the content and then the control; when the control can't be
// made, the content goes back, which may meet a failure too. A clear of everything in the cell is undone with the
// own styles of all cells, which are laid whole or not at all.
TEST_F(PutBackWithoutMemory, ACellAndItsControlAreReplayedWhole)
{
    const char* const changes[] = {"zivu.SetCellReal(area, 6, 9, 5)",
                                   "zivu.SelectCell(area, 6, 9, 0); zivu.ExecuteCommand(area, 234)"};
    const std::string replay = "zivu.ExecuteCommand(area, 1)";
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        const std::string setup = std::string("zivu.BlobToArea(area, document); ") + change;
        Run(setup + "\nfound = state()\n" + replay + "\nreplayed = state()");
        bool sound = true;
        for (int64_t first = 0; sound; ++first) {
            bool failed = false;
            for (int64_t second = 0; sound && second < 6; ++second) {
                SCOPED_TRACE("allocations " + std::to_string(first) + " and " + std::to_string(second) + " after it");
                Run(setup);
                {
                    const test::FailingAllocations failing(first, second);
                    try {
                        script->RunText(replay);
                    } catch (const workbench::ScriptError&) {
                    } catch (const std::bad_alloc&) {
                        // The workbench's own steps may run out of memory too.
                    }
                    failed = failing.HasFailed();
                }
                sound = Checks("local now = state(); if now ~= replayed then expect(now, found, 'the replay') end");
            }
            if (!failed)
                break;
        }
    }
}

// The first cell of a column that its list can't take leaves the column without a list, as it was.
TEST_F(PutBackWithoutMemory, AFirstCellThatCannotGoInLeavesNoListBehind)
{
    struct StyledCell : VCell {
        bool HasOwnStyle() const override { return true; }
    };
    for (const bool styled : {false, true}) {
        SCOPED_TRACE(styled ? "with an own style" : "without one");
        int64_t failures = 0;
        for (int64_t attempt = 0;; ++attempt) {
            VCellColumn column;
            std::unique_ptr<VCell> cell = styled ? std::make_unique<StyledCell>() : std::make_unique<VCell>();
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                try {
                    static_cast<void>(column.SetRowVCell(std::move(cell), 70000));
                } catch (const std::bad_alloc&) {
                }
                failed = failing.HasFailed();
            }
            if (cell) {
                EXPECT_EQ(column.GetCellsList(), nullptr) << attempt;
                EXPECT_EQ(column.GetStyledCellsList(), nullptr) << attempt;
                EXPECT_TRUE(column.CanBeDeleted());
            } else {
                EXPECT_EQ(column.GetCellCount(), 1);
                EXPECT_EQ(column.GetStyledCellsList() != nullptr, styled);
            }
            failures += failed;
            if (!failed)
                break;
        }
        EXPECT_GT(failures, styled ? 1 : 0);
    }
}

/// Undoes an action with each allocation in turn failing, until an undo runs without one. Each turn lays what the
/// action is to remember, makes it, and changes what it remembers. A failed undo leaves what the change left, and the
/// undo after it gives back what was remembered; `replayed` checks what else it must. Answers how many undos failed.
template <class Now, class Remember, class Make, class Change, class Replayed>
int64_t UndoWithEachAllocationFailing(tbTabulon& sheet, const Now& now, const Remember& remember, const Make& make,
                                      const Change& change, const Replayed& replayed)
{
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        remember();
        const auto before = now();
        auto action = make();
        change();
        const auto after = now();
        bool failed = false;
        bool thrown = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                action.DoUndo(sheet);
            } catch (const std::bad_alloc&) {
                thrown = true;
            }
            failed = failing.HasFailed();
        }
        // A failure in what follows the undo, such as its drawing, is the view's own.
        if (!thrown) {
            EXPECT_EQ(now(), before);
            if (!failed)
                break;
            continue;
        }
        ++failures;
        EXPECT_EQ(now(), after);
        action.DoUndo(sheet);
        EXPECT_EQ(now(), before) << "the undo after the failure";
        replayed(action, after);
    }
    return failures;
}

} // namespace

// A selection's undo that runs out of memory lays the selection that it remembers all the same, as it is, and the
// next replay gives back the one that it found: laying a selection back needs no memory. It failed before, and a
// failed change whose put-back held it said that the area was not as it was.
TEST_F(PutBackWithoutMemory, ASelectionIsReplayedWhole)
{
    tbTabulon& sheet = Sheet();
    const VCellRangeList remembered{{1, 1, 3, 4}, {6, 2, 7, 9}, {2, 12, 5, 12}};
    const VCellRangeList later{{4, 4, 5, 5}};
    const auto selection = [&] {
        tbCell current;
        sheet.GetCurrentCell(current.fColumn, current.fRow);
        return std::pair(sheet.GetSelection(), current);
    };
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        sheet.SelectCellRanges(remembered, CellSelectionAction::kReplace, 6, 3, false);
        const auto before = selection();
        tbUndoSelection action(sheet, TBUndoName::kSelection);
        sheet.SelectCellRanges(later, CellSelectionAction::kReplace, 5, 5, false);
        const auto after = selection();
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            EXPECT_NO_THROW(action.DoUndo(sheet));
            failed = failing.HasFailed();
        }
        EXPECT_EQ(selection(), before);
        action.DoRedo(sheet);
        EXPECT_EQ(selection(), after) << "the replay after the failure";
        if (!failed)
            break;
        ++failures;
    }
    EXPECT_GT(failures, 0);
}

// Rows that a failed change took their own heights from get them back, which makes their records again: a failure
// there is tried once more, and when that fails too, the view hears of it, so that the command's failure says that the
// area is not as it was. The put-back ignored such a failure, and the rows were left with the standard height.
TEST_F(PutBackWithoutMemory, LineSizesThatCannotBePutBackAreTold)
{
    tbTabulon& sheet = Sheet();
    for (int32_t row = 3; row <= 6; ++row)
        sheet.SetRowHeight(20 + row, row, RedrawMode::kNone);
    const auto heights = [&] {
        std::vector<int32_t> all;
        for (int32_t row = 1; row <= 8; ++row)
            all.push_back(sheet.GetRowHeight(row, false));
        return all;
    };
    const std::vector<int32_t> before = heights();
    for (const bool twice : {false, true}) {
        int told = 0;
        for (int64_t attempt = 0; attempt < 12; ++attempt) {
            SCOPED_TRACE(std::string(twice ? "twice, " : "once, ") + "allocation " + std::to_string(attempt));
            static_cast<void>(sheet.GetUndoManager().TakeNoteOfPartialTakeBack());
            try {
                std::optional<test::FailingAllocations> failing;
                const StKeptLineSizes kept(sheet, false, 1, 8);
                for (int32_t row = 3; row <= 6; ++row)
                    sheet.SetRowHeight(kNoSize, row, RedrawMode::kNone);
                ASSERT_NE(heights(), before);
                twice ? failing.emplace(attempt, 0) : failing.emplace(attempt);
                throw std::bad_alloc();
            } catch (const std::bad_alloc&) {
            }
            if (sheet.GetUndoManager().TakeNoteOfPartialTakeBack()) {
                EXPECT_TRUE(twice);
                ++told;
            } else {
                EXPECT_EQ(heights(), before);
            }
            for (int32_t row = 3; row <= 6; ++row)
                sheet.SetRowHeight(20 + row, row, RedrawMode::kNone);
        }
        EXPECT_EQ(told > 0, twice);
    }
}

// A print area's undo that runs out of memory leaves the print ranges, and what it remembers, as they were: it lost the
// ranges that it was to give back when their copy failed after the change.
TEST_F(PutBackWithoutMemory, PrintRangesAreReplayedWhole)
{
    tbTabulon& sheet = Sheet();
    tbRangeList& ranges = sheet.GetPrinterSettings().GetRanges();
    const auto lay = [&](std::initializer_list<tbRange> list) {
        tbRangeList laid;
        for (const tbRange& range : list)
            laid.Add(range);
        ranges = laid;
    };
    const auto now = [&] {
        std::vector<tbRange> all;
        for (int32_t position = 1; position <= ranges.GetCount(); ++position)
            all.push_back(ranges.GetNth(position));
        return all;
    };
    const int64_t failures = UndoWithEachAllocationFailing(
        sheet, now,
        [&] {
            lay({{1, 1, 3, 4}, {2, 6, 8, 9}, {4, 12, 4, 20}});
        },
        [&] { return tbUndoPrintArea(sheet); },
        [&] {
            lay({{5, 5, 6, 6}});
        },
        [&](tbUndoPrintArea& action, const std::vector<tbRange>& after) {
            action.DoRedo(sheet);
            EXPECT_EQ(now(), after) << "its redo";
        });
    EXPECT_GT(failures, 0);
}
