// A command in which an allocation fails either changes nothing and says so, or is done whole with an undo that
// gives back exactly what was there before, or with no undo at all: the older actions never go on over a state that
// they don't know.
#include "core/strings/VString.h"
#include "model/tbTabulon.h"
#include "platform/events/InputScript.h"
#include "platform/time/Clock.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/WindowWithoutMemory.h"
#include "tests/support/area/AreaTest.h"

#include <iterator>
#include <new>
#include <optional>
#include <string>

namespace {

/// A command of the sweep, as a script runs it after its setup. A command that makes thousands of allocations has every
/// `stride`-th fail, so that its sweep takes seconds and not minutes.
struct Command {
    const char* name;
    const char* setup;
    const char* run;
    int64_t stride = 1;
};

const Command kCommands[] = {
    {"PasteFromABlob",
     "zivu.SelectRange(area, 1, 1, 3, 3, 0); cells = zivu.CopyToBlob(area); zivu.SelectRange(area, 4, 4, 4, 4, 0)",
     "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)"},
    {"PasteTooLargeToUndo",
     "zivu.SelectRange(area, 1, 1, 1, 3, 0); cells = zivu.CopyToBlob(area); zivu.SelectRange(area, 4, 4, 15, 30, 0)",
     "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)"},
    {"PasteFromTheMenu",
     "zivu.SelectRange(area, 1, 1, 2, 3, 0); zivu.ExecuteCommand(area, 4); zivu.SelectCell(area, 2, 5, 0)",
     "zivu.ExecuteCommand(area, 5)"},
    {"FillDown", "zivu.SelectRange(area, 1, 2, 3, 14, 0)", "zivu.ExecuteCommand(area, 134)"},
    {"Clear", "zivu.SelectRange(area, 1, 2, 3, 5, 0)", "zivu.Clear(area, 1, 1, 1, 1)"},
    {"Style", "", "zivu.SetRangeProperty(area, 1, 1, 3, 8, 20, 14)"},
    {"Border", "zivu.SetBordersStyle(area, 15, 3, 255)", "zivu.SetRangeBorder(area, 2, 2, 4, 6)"},
    {"BorderFromTheMenu", "zivu.SelectRange(area, 2, 2, 4, 6, 0)", "zivu.ExecuteCommand(area, 207)"},
    {"Sort", "", "zivu.SortOne(area, 1, 1, 3, 12, 1, 1, 0)"},
    // Cells with own styles and no formula: the rows move a column at a time.
    {"SortWithoutFormulas", "", "zivu.SortOne(area, 1, 1, 2, 12, 1, 2, 1)"},
    {"Formula", "", "zivu.SetCellFormula(area, 4, 4, '=A1+C9')"},
    {"InsertRows", "", "zivu.InsertRows(area, 3, 2)"},
    {"DeleteRows", "", "zivu.DeleteRows(area, 2, 3)"},
    {"InsertColumns", "", "zivu.InsertColumns(area, 2, 2)"},
    {"DeleteColumns", "", "zivu.DeleteColumns(area, 1, 1)"},
    {"InsertRowsFromTheMenu", "zivu.SelectRows(area, 3, 4, 0)", "zivu.ExecuteCommand(area, 156)"},
    {"DeleteRowsFromTheMenu", "zivu.SelectRows(area, 2, 4, 0)", "zivu.ExecuteCommand(area, 136)"},
    {"InsertColumnsFromTheMenu", "zivu.SelectColumns(area, 2, 3, 0)", "zivu.ExecuteCommand(area, 155)"},
    {"DeleteColumnsFromTheMenu", "zivu.SelectColumns(area, 1, 1, 0)", "zivu.ExecuteCommand(area, 136)"},
    // Inserting and deleting cells that shift the rest of their rows or columns. The menu's dialog takes the steps
    // queued before the command; those that an attempt left over are dropped first.
    {"InsertCellsShiftingDown", "", "zivu.InsertCells(area, 1, 3, 2, 1)"},
    {"InsertCellsShiftingRight", "", "zivu.InsertCells(area, 1, 2, 2, 0)"},
    {"DeleteCellsShiftingUp", "", "zivu.DeleteCells(area, 1, 2, 2, 3)"},
    {"DeleteCellsShiftingLeft", "", "zivu.DeleteCells(area, 1, 2, 1, 2)"},
    {"InsertCellsShiftingDownFromTheMenu", "pcall(qx.play, function() end); zivu.SelectRange(area, 1, 3, 2, 4, 0)",
     "qx.form.click('r1'); qx.form.click('bOK'); zivu.ExecuteCommand(area, 154)"},
    {"InsertCellsShiftingRightFromTheMenu", "pcall(qx.play, function() end); zivu.SelectRange(area, 1, 2, 1, 5, 0)",
     "qx.form.click('r2'); qx.form.click('bOK'); zivu.ExecuteCommand(area, 154)"},
    {"DeleteCellsShiftingUpFromTheMenu", "pcall(qx.play, function() end); zivu.SelectRange(area, 1, 2, 2, 3, 0)",
     "qx.form.click('r1'); qx.form.click('bOK'); zivu.ExecuteCommand(area, 136)"},
    {"DeleteCellsShiftingLeftFromTheMenu", "pcall(qx.play, function() end); zivu.SelectRange(area, 1, 2, 1, 5, 0)",
     "qx.form.click('r2'); qx.form.click('bOK'); zivu.ExecuteCommand(area, 136)"},
    // A block moves to the current cell of a second range, apart from it or over part of it.
    {"MoveCells", "zivu.SelectRange(area, 1, 1, 3, 4, 0); zivu.SelectRange(area, 5, 6, 5, 6, 1)",
     "zivu.ExecuteCommand(area, 124)"},
    {"MoveCellsOverThemselves", "zivu.SelectRange(area, 1, 2, 2, 4, 0); zivu.SelectRange(area, 1, 1, 1, 1, 1)",
     "zivu.ExecuteCommand(area, 124)"},
};

class UndoWithoutMemory : public AreaTest, public testing::WithParamInterface<Command> {
protected:
    UndoWithoutMemory()
    {
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            for row = 1, 12 do
                zivu.SetCellReal(area, 1, row, (row * 7) % 5)
                zivu.SetCellString(area, 2, row, "t" .. (row % 4))
            end
            zivu.SetCellFormula(area, 3, 2, "=A2+A3")
            zivu.SetCellFormula(area, 3, 9, "=SUM(A1:A12)")
            zivu.SetCellName(area, 3, 9, "total")
            zivu.SetRangeProperty(area, 1, 2, 2, 4, 22, 1)
            zivu.SetRangeProperty(area, 2, 5, 3, 6, 11, 255)
            zivu.SetBordersStyle(area, 63, 2, 0)
            zivu.SetRangeBorder(area, 1, 1, 2, 3)
            zivu.SetColumnsWidth(area, 2, 2, 90)
            zivu.SetRowsHeight(area, 3, 3, 30)
            zivu.SetRowTitle(area, 3, "third")
            zivu.SetColumnTitle(area, 2, "second")
            document = zivu.AreaToBlob(area)
            -- Each attempt starts with a change of its own in the undo list.
            function reset()
                zivu.BlobToArea(area, document)
                zivu.SetCellReal(area, 6, 2, 99)
            end
            refusals = 0
            function check(done, canUndo)
                local now = state()
                if not done or now == before then
                    expect(now, before, "a refused command changed the document")
                    refusals = refusals + 1
                    zivu.ExecuteCommand(area, 1)
                    assert(state() == original, "a refused command changed the undo list")
                else
                    expect(now, after, "the command was neither refused nor done whole")
                    zivu.ExecuteCommand(area, 1)
                    local undone = state()
                    assert(undone == (canUndo and before or after) or undone == afterUndo,
                           "the undo gives back another state")
                end
            end
        )lua");
        Run(test::kComparing);
        sheet = AreaOf("area").GetTabulon();
    }

    /// A document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    /// False when the command fails.
    bool RunCommand()
    {
        try {
            script->RunText(GetParam().run);
            return true;
        } catch (const workbench::ScriptError&) {
            return false;
        }
    }

    /// Each allocation of the command fails in turn, from the first until the command no longer meets one. Then the
    /// command runs once more, and does what it did before.
    void Sweep()
    {
        const std::string setup = std::string("reset()\n") + GetParam().setup;
        StopClock();
        Run("zivu.BlobToArea(area, document); original = state(); reset(); before = state()");
        Run(setup);
        ASSERT_TRUE(RunCommand());
        StopClock();
        // A change that the older actions don't depend on may leave them to be undone.
        Run("after = state(); zivu.ExecuteCommand(area, 1); afterUndo = state()");

        for (int64_t attempt = 0; !HasFailure(); attempt += GetParam().stride) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            StopClock();
            Run(setup);
            bool done = false;
            bool failed = false;
            {
                const test::FailingAllocations failing(attempt);
                done = RunCommand();
                failed = failing.HasFailed();
            }
            // A dialog that failed before it took its steps leaves them for the next one.
            platform::ClearScript();
            StopClock();
            Run(std::string("check(") + (done ? "true" : "false") + ", "
                + (sheet->GetUndoManager().CanUndo() ? "true" : "false") + ")");
            if (!failed)
                break;
        }
        // A command may need no memory at all, or only for what it can go without, such as bringing the menus up to
        // date: then every attempt saw it done whole, and none refused it.
        StopClock();
        Run(setup);
        EXPECT_TRUE(RunCommand());
        StopClock();
        Run("assert(state() == after, 'the command does something else now')");
    }

    /// A replay that runs out of memory leaves the document as it found it, or does its work whole; the process goes
    /// on. The setup makes the change, and undoes it for a redo. With `then`, the allocation so many after the one
    /// that fails fails too, as what the replay puts back may meet a second failure.
    void Replay(std::optional<int64_t> then = std::nullopt)
    {
        const std::string setup = std::string("reset()\n") + GetParam().setup;
        StopClock();
        Run(setup);
        StopClock();
        Run("found = state()");
        ASSERT_TRUE(RunCommand());
        StopClock();
        Run("replayed = state(); assert(replayed ~= found, 'the replay changes nothing')");

        for (int64_t attempt = 0; !HasFailure(); ++attempt) {
            SCOPED_TRACE("allocation " + std::to_string(attempt));
            StopClock();
            Run(setup);
            bool failed = false;
            {
                std::optional<test::FailingAllocations> failing;
                if (then)
                    failing.emplace(attempt, *then);
                else
                    failing.emplace(attempt);
                try {
                    RunCommand();
                } catch (const std::bad_alloc&) {
                    // The second failure may meet the workbench's own steps, as it reports the first.
                    EXPECT_TRUE(then.has_value());
                }
                failed = failing->HasFailed();
            }
            StopClock();
            Run("local now = state()\n"
                "if now ~= replayed then expect(now, found, 'the replay was left half done') refusals = refusals + 1 "
                "end");
            if (!failed)
                break;
        }
        Run("assert(refusals > 0, 'no allocation made the replay fail')");
    }

    tbTabulon* sheet;
};

TEST_P(UndoWithoutMemory, IsRefusedOrDoneWithAnExactUndo)
{
    Sweep();
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoWithoutMemory, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

/// The commands of the lists that styles refer to, of names, pictures, controls, settings and the host's data, over a
/// document that holds some of each.
const Command kDocumentCommands[] = {
    {"StyleSheetProperty", "", "zivu.SetStyleSheetProperty(area, heading, 22, 1)"},
    {"DefaultStyleProperty", "", "zivu.SetStyleSheetProperty(area, 65535, 20, 14)"},
    {"AddStyleSheet", "", "zivu.AddStyleSheet(area, 'note')"},
    {"RemoveStyleSheet", "", "zivu.RemoveStyleSheet(area, heading)"},
    {"StyleSheetName", "", "zivu.SetStyleSheetName(area, heading, 'title')"},
    {"AddFontName", "", "zivu.AddFontName(area, 'Serif Book')"},
    {"RemoveFontName", "", "zivu.RemoveFontName(area, font)"},
    {"AddCustomFormat", "", "zivu.AddCustomFormat(area, '#,##0')"},
    {"RemoveCustomFormat", "", "zivu.RemoveCustomFormat(area, format)"},
    {"CustomFormatString", "", "zivu.SetCustomFormatString(area, format, '0.0')"},
    {"AddInputFilter", "", "zivu.AddInputFilter(area, '&A')"},
    {"RemoveInputFilter", "", "zivu.RemoveInputFilter(area, filter)"},
    {"InputFilterString", "", "zivu.SetInputFilterString(area, filter, '&A')"},
    {"CellProperty", "", "zivu.SetCellProperty(area, 2, 3, 13, 255)"},
    {"CellName", "", "zivu.SetCellName(area, 5, 5, 'far', 1)"},
    {"AddedCellName", "", "zivu.SetCellName(area, 3, 9, 'sum', 0)"},
    {"RenamedCell", "", "zivu.SetCellName(area, 3, 9, 'sum', 1)"},
    // A document read in place never lifts a restriction that is in force.
    {"NoExternalCall", "zivu.SetDocumentProperty(area, 3, 0)", "zivu.SetDocumentProperty(area, 3, 1)"},
    {"CellString", "", "zivu.SetCellString(area, 1, 3, 'new')"},
    {"CellReal", "", "zivu.SetCellReal(area, 1, 3, 8)"},
    {"CellDate", "", "zivu.SetCellDate(area, 1, 3, {year = 2024, month = 3, day = 1})"},
    {"CellTime", "", "zivu.SetCellTime(area, 2, 4, 3600)"},
    {"CellDateTime", "", "zivu.SetCellDateTime(area, 1, 2, {year = 2024, month = 3, day = 1}, 60)"},
    {"CellBoolean", "", "zivu.SetCellBoolean(area, 1, 3, 1)"},
    {"CellVariable", "", "zivu.SetCellVariable(area, 1, 3, '<>rate')"},
    {"CellField", "", "zivu.SetCellField(area, 1, 3, sales, 2)"},
    {"NoCellControl", "", "zivu.SetCellControl(area, 7, 1, 0, '', '', '')"},
    {"ArrayToCells", "", "zivu.ArrayToCells(area, 1, 1, 3, 1, {5, '=A1*2', 'text'})"},
    {"ReportOne", "", "zivu.ReportOne(area, 1, 3, sales, sales, 1, 0, sales, 2, 0, 0, '')"},
    {"ReportMany", "", "zivu.ReportMany(area, 1, 3, sales, sales, 1, {0, -1}, {sales, sales}, {2, 3}, 0, 1, 'Sales')"},
    {"InsertSylkData", "zivu.SelectCell(area, 2, 3, 0)",
     "zivu.InsertSylkData(area, 'ID;P\\r\\nC;Y1;X1;K5\\r\\nC;Y2;X2;K\"s\"\\r\\nC;Y1;X2;K3;EA1*2\\r\\nE\\r\\n')"},
    {"SortMany", "", "zivu.SortMany(area, 1, 1, 3, 12, 1, {2, 1}, {0, 1})"},
    {"Cut", "zivu.SelectRange(area, 1, 2, 3, 4, 0)", "zivu.Cut(area, 1, 1, 1, 1)"},
    {"AddPicture", "zivu.SelectCell(area, 3, 4, 0)", "zivu.AddPicture(area, image, '', 0, 0)"},
    {"RemovePicture", "", "zivu.RemovePicture(area, 1)"},
    {"PictureProperty", "", "zivu.SetPictureProperty(area, 1, 6, 200)"},
    {"PrintHeader", "", "zivu.SetPrintHeader(area, 1, 'Page #p')"},
    {"PrintProperty", "", "zivu.SetPrintProperty(area, 19, 1, '')"},
    {"PrintSettings", "", "zivu.BlobToPrintSettings(area, landscape)"},
    {"RemovePaneRow", "", "zivu.RemovePaneRow(area, 2)"},
    {"PaneColumnProperty", "", "zivu.SetPaneColumnProperty(area, 1, 4, 3)"},
    {"AreaProperty", "", "zivu.SetAreaProperty(area, 31, 0)"},
    {"EventCallBack", "", "zivu.SetEventCallBack(area, 6, 'OnChange')"},
    {"AllowedMethods", "", "zivu.SetAllowedMethods(area, {'Rate', 'Total'})"},
    {"DragSignatures", "", "zivu.SetDragSignatures(area, {'cells', 'rows'})"},
    {"ClearFormats", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 232)"},
    {"Bold", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 196)"},
    {"HideColumns", "zivu.SelectColumns(area, 2, 3, 0)", "zivu.ExecuteCommand(area, 179)"},
    {"FitColumnWidth", "zivu.SelectColumns(area, 1, 3, 0)", "zivu.ExecuteCommand(area, 174)"},
    {"InsertSum", "zivu.SelectCell(area, 1, 13, 0)", "zivu.ExecuteCommand(area, 157)"},
    {"RowBreak", "zivu.SelectCell(area, 1, 5, 0)", "zivu.ExecuteCommand(area, 212)"},
    {"Title", "", "zivu.SetTitle(area, 'Budget')"},
    {"CommandCallback", "", "zivu.SetCommandCallback(area, 102, 'OnSave')"},
    {"AllowedVariables", "", "zivu.SetAllowedVariables(area, {'rate', 'total'})"},
    {"AllowedCommands", "", "zivu.SetAllowedCommands(area, {1, 2, 3})"},
    {"DropSignatures", "", "zivu.SetDropSignatures(area, {'cells'})"},
    {"PaneRowProperty", "", "zivu.SetPaneRowProperty(area, 1, 0, 1)"},
    {"PasteFromTheLanguage",
     "zivu.SelectRange(area, 1, 1, 2, 3, 0); zivu.ExecuteCommand(area, 4); zivu.SelectCell(area, 4, 5, 0)",
     "zivu.Paste(area, 1, 1, 1, 1)"},
    {"ClearAll", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 234)"},
    {"ColumnBreak", "zivu.SelectCell(area, 3, 1, 0)", "zivu.ExecuteCommand(area, 211)"},
    {"LockCells", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 185)"},
    {"HideRows", "zivu.SelectRows(area, 2, 4, 0)", "zivu.ExecuteCommand(area, 181)"},
    {"AlignRight", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 192)"},
    {"TwoDecimals", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 199)"},
    {"OutlineBorder", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 204)"},
    {"NoBorders", "zivu.SelectRange(area, 1, 1, 3, 6, 0)", "zivu.ExecuteCommand(area, 208)"},
    {"ExitActiveCell", "", "zivu.ExitActiveCell(area)"},
    {"StandardColumnWidth", "zivu.SelectColumns(area, 2, 2, 0)", "zivu.ExecuteCommand(area, 175)"},
    {"FillRight", "zivu.SelectRange(area, 1, 1, 4, 3, 0)", "zivu.ExecuteCommand(area, 135)"},
    {"ReplaceOne", "", "zivu.ReplaceOne(area, 't1', 'u1', 1, 0, 2, 1)"},
    {"ReplaceAll", "", "zivu.ReplaceAll(area, 't1', 'u1', 1, 0)"},
    // The dialog's form holds a hundred objects and the lists of fonts, sizes, colours and formats.
    {"DefaultStyles", "", "qx.form.check('chkBold', true) qx.form.click('bOK') zivu.ExecuteCommand(area, 188)", 11},
    {"AddPaneColumn", "", "zivu.AddPaneColumn(area, 1, 120, 0)"},
    {"AddPaneRow", "", "zivu.AddPaneRow(area, 1, 30, 0)"},
    {"CellControl", "", "zivu.SetCellControl(area, 4, 4, 3, '<>other', '', 'Other')"},
    {"ReplacedCellControl", "", "zivu.SetCellControl(area, 7, 1, 4, '<>other', '', 'Other')"},
    {"CellControlOverAValue", "", "zivu.SetCellControl(area, 1, 3, 1, '<>other', 'Rate', 'Go')"},
};

class UndoWithoutMemoryOfTheDocument : public UndoWithoutMemory {
protected:
    UndoWithoutMemoryOfTheDocument()
    {
        Run(R"lua(
            heading = zivu.AddStyleSheet(area, "heading")
            zivu.SetStyleSheetProperty(area, heading, 20, 18)
            zivu.SetRangeProperty(area, 1, 1, 2, 1, 4, heading)
            -- Entered again, the cells grow their row to the heading's larger type, as any entry in it does.
            zivu.SetCellReal(area, 1, 1, zivu.GetCellReal(area, 1, 1))
            zivu.SetCellString(area, 2, 1, zivu.GetCellString(area, 2, 1))
            format = zivu.AddCustomFormat(area, "0.00 kg")
            zivu.SetRangeProperty(area, 1, 5, 1, 6, 7, format)
            font = zivu.AddFontName(area, "Liberation Serif")
            zivu.SetCellProperty(area, 2, 7, 19, font)
            filter = zivu.AddInputFilter(area, "&9")
            zivu.SetCellProperty(area, 2, 8, 5, filter)
            image = zivu.CreatePicture(area, 1, 1, 2, 2, 0)
            zivu.SelectCell(area, 5, 2, 0)
            zivu.AddPicture(area, image, "", 0, 0)
            zivu.SetCellControl(area, 7, 1, 3, "<>flag", "", "Flag")
            zivu.AddPaneRow(area, 1, 60, 0)
            qx.sql[[CREATE TABLE Sales (Region VARCHAR(10), Amount REAL, Rep VARCHAR(10));
                    INSERT INTO Sales VALUES ('East', 10, 'a'), ('West', 5, 'b'), ('East', 20, 'c')]]
            sales = qx.table("Sales")
            qx.select("Sales")
            zivu.SetPrintProperty(area, 19, 1, "")
            landscape = zivu.PrintSettingsToBlob(area)
            zivu.SetPrintProperty(area, 19, 0, "")
            document = zivu.AreaToBlob(area)
        )lua");
    }
};

TEST_P(UndoWithoutMemoryOfTheDocument, IsRefusedOrDoneWithAnExactUndo)
{
    Sweep();
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoWithoutMemoryOfTheDocument, testing::ValuesIn(kDocumentCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

/// Undo and redo of changes of a cell that holds a control, which the undo makes again.
const Command kControlReplays[] = {
    {"UndoAValueOverAControl", "zivu.SetCellReal(area, 7, 1, 5)", "zivu.ExecuteCommand(area, 1)"},
    {"UndoAClearOfAControl", "zivu.SelectCell(area, 7, 1, 0); zivu.ExecuteCommand(area, 234)",
     "zivu.ExecuteCommand(area, 1)"},
    {"RedoAValueOverAControl", "zivu.SetCellReal(area, 7, 1, 5); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
};

using ReplayWithoutMemoryOfTheDocument = UndoWithoutMemoryOfTheDocument;

TEST_P(ReplayWithoutMemoryOfTheDocument, LeavesTheDocumentWhole)
{
    Replay();
}

INSTANTIATE_TEST_SUITE_P(Controls, ReplayWithoutMemoryOfTheDocument, testing::ValuesIn(kControlReplays),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

/// Undo and redo of a block rewritten whole, over formulas, texts, own and range styles, a name and a control: a sort
/// by rows and one by columns, and a paste with its formats, from the language and from the menu.
const Command kBlockReplays[] = {
    {"UndoSort", "zivu.SortOne(area, 1, 1, 7, 12, 1, 1, 0)", "zivu.ExecuteCommand(area, 1)"},
    {"RedoSort", "zivu.SortOne(area, 1, 1, 7, 12, 1, 1, 0); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"UndoSortByTwoKeys", "zivu.SortMany(area, 1, 1, 3, 12, 1, {2, 1}, {1, 0})", "zivu.ExecuteCommand(area, 1)"},
    {"UndoSortOfColumns", "zivu.SortOne(area, 1, 2, 3, 6, 0, 2, 1)", "zivu.ExecuteCommand(area, 1)"},
    {"RedoSortOfColumns", "zivu.SortOne(area, 1, 2, 3, 6, 0, 2, 1); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"UndoPaste",
     "zivu.SelectRange(area, 1, 1, 3, 3, 0); cells = zivu.CopyToBlob(area); zivu.SelectRange(area, 2, 8, 2, 8, 0); "
     "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1)",
     "zivu.ExecuteCommand(area, 1)"},
    {"RedoPaste",
     "zivu.SelectRange(area, 1, 1, 3, 3, 0); cells = zivu.CopyToBlob(area); zivu.SelectRange(area, 2, 8, 2, 8, 0); "
     "zivu.PasteFromBlob(area, cells, 1, 1, 1, 1); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"UndoPasteFromTheMenu",
     "zivu.SelectRange(area, 1, 1, 2, 3, 0); zivu.ExecuteCommand(area, 4); zivu.SelectCell(area, 2, 9, 0); "
     "zivu.ExecuteCommand(area, 5)",
     "zivu.ExecuteCommand(area, 1)"},
    {"RedoPasteFromTheMenu",
     "zivu.SelectRange(area, 1, 1, 2, 3, 0); zivu.ExecuteCommand(area, 4); zivu.SelectCell(area, 2, 9, 0); "
     "zivu.ExecuteCommand(area, 5); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
};

INSTANTIATE_TEST_SUITE_P(Blocks, ReplayWithoutMemoryOfTheDocument, testing::ValuesIn(kBlockReplays),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

/// The undo and redo of sorts when a second allocation fails soon after the first: the block is as the replay found it
/// or as it leaves it, never short of a cell.
using ReplayFailingTwice = UndoWithoutMemoryOfTheDocument;

TEST_P(ReplayFailingTwice, LeavesTheDocumentWhole)
{
    for (const int64_t then : {0, 1, 4}) {
        SCOPED_TRACE("and the allocation " + std::to_string(then) + " after it");
        Replay(then);
        if (HasFailure())
            return;
    }
}

constexpr size_t kSortReplays = 5;

INSTANTIATE_TEST_SUITE_P(Sorts, ReplayFailingTwice,
                         testing::ValuesIn(std::begin(kBlockReplays), std::begin(kBlockReplays) + kSortReplays),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

// ---- Linked columns

/// The commands that bind columns to the host's data, unbind them or freeze them, over a sheet whose rows 14 to 18
/// show two fields of five records, with a cell bound to a field and one to a variable.
const Command kLinkedCommands[] = {
    {"FreezeReferences", "", "zivu.ExecuteCommand(area, 121)"},
    {"ArraysInPlaceOfFields", "", "zivu.AddLinkedArrayColumns(area, {'names', 'scores'})"},
    {"AddLinkedFieldColumns", "", "zivu.AddLinkedFieldColumns(area, orders, {orders, 0}, {2, 1}, {'', 'Doubled'})"},
    {"InsertLinkedFieldColumns", "",
     "zivu.InsertLinkedFieldColumns(area, 5, 14, orders, {orders, 0}, {2, 1}, "
     "{'', 'Doubled'})"},
    {"InsertLinkedArrayColumns", "", "zivu.InsertLinkedArrayColumns(area, 6, 14, {'scores'})"},
    {"ClearALinkedColumn", "", "zivu.ClearLinkedColumns(area, 5, 1)"},
    {"ClearTheLinkedColumns", "", "zivu.ClearLinkedColumns(area, 1, 20)"},
    {"DeleteALinkedColumn", "", "zivu.DeleteColumns(area, 4, 2)"},
    {"DeleteTheLinkedColumns", "", "zivu.DeleteColumns(area, 4, 3)"},
    {"DeleteLinkedColumnsFromTheMenu", "zivu.SelectColumns(area, 5, 6, 0)", "zivu.ExecuteCommand(area, 136)"},
    {"InsertRowsAboveTheLinkedRows", "", "zivu.InsertRows(area, 3, 2)"},
    {"DeleteRowsAboveTheLinkedRows", "", "zivu.DeleteRows(area, 2, 3)"},
    // The rows below them, with the formula that reads them and the cells bound to the host.
    {"DeleteRowsOfBoundCells", "", "zivu.DeleteRows(area, 20, 3)"},
    {"DeleteColumnsOfBoundCells", "", "zivu.DeleteColumns(area, 1, 2)"},
    {"InsertColumnsBeforeTheLinkedColumns", "", "zivu.InsertColumns(area, 2, 2)"},
};

class UndoWithoutMemoryOfLinkedColumns : public UndoWithoutMemory {
protected:
    UndoWithoutMemoryOfLinkedColumns()
    {
        Run(R"lua(
            qx.sql[[CREATE TABLE Orders (Customer VARCHAR(20), Total REAL);
                    INSERT INTO Orders VALUES ('Ada', 10), ('Bob', 20), ('Cy', 30), ('Di', 40), ('Ed', 50)]]
            orders = qx.table("Orders")
            qx.select("Orders")
            qx.set("names", {"p", "q", "r", "s", "t"})
            qx.set("scores", {1.0, 2.0, 3.0, 4.0, 5.0})
            qx.set("rate", 3)
            qx.method("Doubled", function(area, column, kind, array, first, count)
                local values = {}
                for i = 1, count do values[i] = (first + i - 1) * 2.0 end
                qx.set(array, values)
            end)
            zivu.InsertLinkedFieldColumns(area, 5, 14, orders, {orders, orders}, {1, 2}, {})
            zivu.SetCellString(area, 4, 15, "beside")
            zivu.SetCellString(area, 5, 20, "below")
            zivu.SetCellFormula(area, 4, 21, "=SUM(F14:F18)")
            zivu.SetCellVariable(area, 1, 22, "rate")
            qx.record("Orders", 2)
            zivu.SetCellField(area, 2, 22, orders, 1)
            document = zivu.AreaToBlob(area)
        )lua");
    }
};

TEST_P(UndoWithoutMemoryOfLinkedColumns, IsRefusedOrDoneWithAnExactUndo)
{
    Sweep();
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoWithoutMemoryOfLinkedColumns, testing::ValuesIn(kLinkedCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

// ---- Lines of formulas

/// The commands that take away lines or cells of formulas, or the lines that formulas read.
const Command kFormulaLineCommands[] = {
    {"DeleteRowsOfFormulas", "", "zivu.DeleteRows(area, 2, 4)"},
    {"DeleteRowsOfFormulasFromTheMenu", "zivu.SelectRows(area, 3, 5, 0)", "zivu.ExecuteCommand(area, 136)"},
    {"DeleteRowsToTheEnd", "", "zivu.DeleteRows(area, 11, 65525)"},
    {"DeleteColumnsOfFormulas", "", "zivu.DeleteColumns(area, 4, 2)"},
    {"DeleteColumnsThatFormulasRead", "zivu.SelectColumns(area, 1, 1, 0)", "zivu.ExecuteCommand(area, 136)"},
    {"ClearRowsOfFormulas", "zivu.SelectRows(area, 2, 5, 0)", "zivu.Clear(area, 1, 1, 1, 1)"},
    {"CutFormulas", "zivu.SelectRange(area, 3, 2, 8, 6, 0)", "zivu.Cut(area, 1, 1, 1, 1)"},
};

/// The document of the sweep with columns of copied formulas, formulas that read across the lines that the commands
/// take away or stand in them, and formulas that follow every change by a name. Their ranges have as many shapes of
/// tile as the index of what formulas read makes room for at first, so that the next formula that goes may ask for
/// more.
class UndoWithoutMemoryOfFormulas : public UndoWithoutMemory {
protected:
    UndoWithoutMemoryOfFormulas()
    {
        Run(R"lua(
            for row = 1, 12 do
                zivu.SetCellFormula(area, 4, row, "=A" .. row .. "*2")
            end
            zivu.SetCellFormula(area, 5, 1, "=SUM(A2:A6)")
            zivu.SetCellFormula(area, 5, 12, "=A3+D4")
            zivu.SetCellFormula(area, 6, 3, "=total*2")
            zivu.SetCellFormula(area, 6, 11, "=total+A4")
            for shape, height in ipairs({2, 3, 5, 17, 33, 65, 129, 257, 513, 1025, 2049, 4097}) do
                zivu.SetCellFormula(area, 7, shape, "=SUM($A$1:$A$" .. height .. ")")
            end
            for shape, width in ipairs({"B", "D", "H", "P"}) do
                zivu.SetCellFormula(area, 8, shape, "=SUM($A$1:$" .. width .. "$1)")
            end
            document = zivu.AreaToBlob(area)
        )lua");
    }
};

TEST_P(UndoWithoutMemoryOfFormulas, IsRefusedOrDoneWithAnExactUndo)
{
    Sweep();
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoWithoutMemoryOfFormulas, testing::ValuesIn(kFormulaLineCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

/// Undo and redo of the line commands over the same document.
const Command kFormulaLineReplays[] = {
    {"UndoInsertRowsAmongFormulas", "zivu.SelectRows(area, 3, 4, 0); zivu.ExecuteCommand(area, 156)",
     "zivu.ExecuteCommand(area, 1)"},
    {"UndoInsertColumnsAmongFormulas", "zivu.SelectColumns(area, 4, 5, 0); zivu.ExecuteCommand(area, 155)",
     "zivu.ExecuteCommand(area, 1)"},
    {"UndoDeleteRowsOfFormulas", "zivu.DeleteRows(area, 2, 4)", "zivu.ExecuteCommand(area, 1)"},
    {"RedoDeleteRowsOfFormulas", "zivu.DeleteRows(area, 2, 4); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"RedoDeleteColumnsOfFormulas", "zivu.DeleteColumns(area, 4, 2); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
};

using ReplayWithoutMemoryOfFormulas = UndoWithoutMemoryOfFormulas;

TEST_P(ReplayWithoutMemoryOfFormulas, LeavesTheDocumentWhole)
{
    Replay();
}

INSTANTIATE_TEST_SUITE_P(Lines, ReplayWithoutMemoryOfFormulas, testing::ValuesIn(kFormulaLineReplays),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

// ---- Sizes and visibility of lines

/// The commands that size, fit, hide or show many lines at once, from the language and the menus, over lines that have
/// sizes of their own, hidden ones and plain ones. The language's sizes record no undo, so they put back what they
/// changed themselves.
const Command kLineSizeCommands[] = {
    {"RangeColumnWidths", "", "zivu.SetRangeProperty(area, 1, 1, 5, 1, 100, 50)"},
    {"RangeRowHeights", "", "zivu.SetRangeProperty(area, 1, 2, 1, 9, 101, 26)"},
    {"RangeWidthsToTheDefault", "", "zivu.SetRangeProperty(area, 1, 1, 6, 4, 100, 80)"},
    {"RangeDefaultHeight", "", "zivu.SetRangeProperty(area, 1, 1, 0x7FFFFFFF, 0x7FFFFFFF, 101, 24)"},
    {"WrappedRows", "", "zivu.SetRangeProperty(area, 2, 1, 2, 12, 33, 1)"},
    {"ColumnsWidth", "", "zivu.SetColumnsWidth(area, 1, 5, 50)"},
    {"RowsHeight", "", "zivu.SetRowsHeight(area, 2, 9, 26)"},
    {"RowsToTheDefaultHeight", "", "zivu.SetRowsHeight(area, 1, 9, 20)"},
    {"DefaultColumnWidth", "", "zivu.SetColumnsWidth(area, 0, 0, 70)"},
    {"ShowColumns", "zivu.SelectColumns(area, 2, 6, 0)", "zivu.ExecuteCommand(area, 180)"},
    {"ShowRows", "zivu.SelectRows(area, 4, 9, 0)", "zivu.ExecuteCommand(area, 182)"},
    {"HideColumnsOfTwoRanges", "zivu.SelectColumns(area, 1, 1, 0); zivu.SelectColumns(area, 5, 6, 1)",
     "zivu.ExecuteCommand(area, 179)"},
    {"HideRowsOfTwoRanges", "zivu.SelectRows(area, 1, 2, 0); zivu.SelectRows(area, 5, 8, 1)",
     "zivu.ExecuteCommand(area, 181)"},
    {"FitRowHeight", "zivu.SelectRows(area, 1, 8, 0)", "zivu.ExecuteCommand(area, 177)"},
    {"StandardRowHeight", "zivu.SelectRows(area, 1, 8, 0)", "zivu.ExecuteCommand(area, 178)"},
};

/// The document of the sweep with two columns and two rows hidden, in a sheet that fits its rows to what they hold.
class LineSizesWithoutMemory : public UndoWithoutMemoryOfTheDocument {
protected:
    LineSizesWithoutMemory()
    {
        sheet->SetAutoRowsHeight(true);
        Run(R"lua(
            zivu.SelectColumns(area, 3, 4, 0)
            zivu.ExecuteCommand(area, 179)
            zivu.SelectRows(area, 5, 6, 0)
            zivu.ExecuteCommand(area, 181)
            zivu.SelectCell(area, 1, 1, 0)
            document = zivu.AreaToBlob(area)
        )lua");
    }
};

TEST_P(LineSizesWithoutMemory, IsRefusedOrDoneWithAnExactUndo)
{
    Sweep();
}

// With undo switched off, a command that fails part-way has nothing to take it back but itself.
TEST_P(LineSizesWithoutMemory, IsRefusedOrDoneWholeWithoutUndo)
{
    const std::string setup = "reset(); zivu.SetAreaProperty(area, 39, 0); " + std::string(GetParam().setup);
    StopClock();
    Run(setup);
    Run("before = state()");
    Run(setup);
    ASSERT_TRUE(RunCommand());
    StopClock();
    Run("after = state()");
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        StopClock();
        Run(setup);
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            RunCommand();
            failed = failing.HasFailed();
        }
        StopClock();
        Run("local now = state() if now ~= after then expect(now, before, 'the command was left half done') end");
        if (!failed)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LineSizesWithoutMemory, testing::ValuesIn(kLineSizeCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

/// Undo and redo of changes of lines: the setup makes the change, and undoes it for a redo.
const Command kReplays[] = {
    {"UndoInsertRows", "zivu.SelectRows(area, 3, 4, 0); zivu.ExecuteCommand(area, 156)",
     "zivu.ExecuteCommand(area, 1)"},
    {"UndoDeleteRows", "zivu.DeleteRows(area, 2, 3)", "zivu.ExecuteCommand(area, 1)"},
    {"UndoInsertColumns", "zivu.SelectColumns(area, 2, 3, 0); zivu.ExecuteCommand(area, 155)",
     "zivu.ExecuteCommand(area, 1)"},
    {"UndoDeleteColumns", "zivu.DeleteColumns(area, 1, 1)", "zivu.ExecuteCommand(area, 1)"},
    {"RedoInsertRows", "zivu.SelectRows(area, 3, 4, 0); zivu.ExecuteCommand(area, 156); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"RedoDeleteRows", "zivu.DeleteRows(area, 2, 3); zivu.ExecuteCommand(area, 1)", "zivu.ExecuteCommand(area, 2)"},
    // Cells that shift the rest of their rows or columns.
    {"UndoInsertCellsShiftingDown", "zivu.InsertCells(area, 1, 3, 2, 1)", "zivu.ExecuteCommand(area, 1)"},
    {"UndoInsertCellsShiftingRight", "zivu.InsertCells(area, 1, 2, 2, 0)", "zivu.ExecuteCommand(area, 1)"},
    {"UndoDeleteCellsShiftingUp", "zivu.DeleteCells(area, 1, 2, 2, 3)", "zivu.ExecuteCommand(area, 1)"},
    {"UndoDeleteCellsShiftingLeft", "zivu.DeleteCells(area, 1, 2, 1, 2)", "zivu.ExecuteCommand(area, 1)"},
    {"UndoInsertCellsFromTheMenu",
     "zivu.SelectRange(area, 1, 3, 2, 4, 0); qx.form.click('r1'); qx.form.click('bOK'); zivu.ExecuteCommand(area, 154)",
     "zivu.ExecuteCommand(area, 1)"},
    {"UndoDeleteCellsFromTheMenu",
     "zivu.SelectRange(area, 1, 2, 1, 5, 0); qx.form.click('r2'); qx.form.click('bOK'); zivu.ExecuteCommand(area, 136)",
     "zivu.ExecuteCommand(area, 1)"},
    {"RedoInsertCellsShiftingDown", "zivu.InsertCells(area, 1, 3, 2, 1); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"RedoInsertCellsShiftingRight", "zivu.InsertCells(area, 1, 2, 2, 0); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"RedoDeleteCellsShiftingUp", "zivu.DeleteCells(area, 1, 2, 2, 3); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"RedoDeleteCellsShiftingLeft", "zivu.DeleteCells(area, 1, 2, 1, 2); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"UndoMoveCells",
     "zivu.SelectRange(area, 1, 1, 3, 4, 0); zivu.SelectRange(area, 2, 9, 2, 9, 1); zivu.ExecuteCommand(area, 124)",
     "zivu.ExecuteCommand(area, 1)"},
    {"RedoMoveCells",
     "zivu.SelectRange(area, 1, 1, 3, 4, 0); zivu.SelectRange(area, 2, 9, 2, 9, 1); zivu.ExecuteCommand(area, 124); "
     "zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
};

using ReplayWithoutMemory = UndoWithoutMemory;

TEST_P(ReplayWithoutMemory, LeavesTheDocumentWhole)
{
    Replay();
}

INSTANTIATE_TEST_SUITE_P(Lines, ReplayWithoutMemory, testing::ValuesIn(kReplays),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

/// Undo and redo of sizes and of hidden lines.
const Command kLineSizeReplays[] = {
    {"UndoHideRows", "zivu.SelectRows(area, 2, 6, 0); zivu.ExecuteCommand(area, 181)", "zivu.ExecuteCommand(area, 1)"},
    {"RedoHideColumns",
     "zivu.SelectColumns(area, 1, 3, 0); zivu.ExecuteCommand(area, 179); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"UndoShowRows",
     "zivu.SelectRows(area, 2, 6, 0); zivu.ExecuteCommand(area, 181); zivu.SelectRows(area, 1, 8, 0); "
     "zivu.ExecuteCommand(area, 182)",
     "zivu.ExecuteCommand(area, 1)"},
    {"UndoFitColumnWidth", "zivu.SelectColumns(area, 1, 3, 0); zivu.ExecuteCommand(area, 174)",
     "zivu.ExecuteCommand(area, 1)"},
    {"RedoFitRowHeight", "zivu.SelectRows(area, 1, 9, 0); zivu.ExecuteCommand(area, 177); zivu.ExecuteCommand(area, 1)",
     "zivu.ExecuteCommand(area, 2)"},
    {"UndoStandardColumnWidth", "zivu.SelectColumns(area, 1, 3, 0); zivu.ExecuteCommand(area, 175)",
     "zivu.ExecuteCommand(area, 1)"},
};

INSTANTIATE_TEST_SUITE_P(LineSizes, ReplayWithoutMemory, testing::ValuesIn(kLineSizeReplays),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

/// What is typed, and into which cell of a small sheet.
struct Entry {
    const char* name;
    int32_t column;
    int32_t row;
    const char* typed;
    bool inTheBar = false; ///< Typed into the entry bar, with the cell current.
};

const Entry kEntries[] = {
    {"ATextThatWrapsInAGrowingRow", 3, 4, "ab cd"},
    {"ATextTypedInTheEntryBar", 3, 4, "ab cd", true},
};

class TypingWithoutMemory : public AreaTest, public testing::WithParamInterface<Entry> {
protected:
    TypingWithoutMemory()
    {
        StopClock();
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            for row = 1, 6 do
                zivu.SetCellReal(area, 1, row, row * 3)
                zivu.SetCellReal(area, 2, row, row)
            end
            zivu.SetCellFormula(area, 5, 5, "=SUM(B1:B6)")
            -- Word wrap in column 3, in a sheet that fits its rows to what they hold.
            zivu.SetRangeProperty(area, 3, 1, 3, 8, 33, 1)
            zivu.SetColumnsWidth(area, 3, 3, 20)
            zivu.SetRowsHeight(area, 6, 6, 30)
        )lua");
        Run(test::kComparing);
        sheet = AreaOf("area").GetTabulon();
        sheet->SetAutoRowsHeight(true);
        Run("document = zivu.AreaToBlob(area)");
        const Entry& entry = GetParam();
        std::string bar;
        if (entry.inTheBar) {
            const VFrame& editor = *sheet->GetInputEditor();
            int32_t x = 0;
            int32_t y = 0;
            editor.GetPosInDesktop(x, y);
            bar = " qx.click(" + MiddleForScript(VRect(x, y, editor.GetWidth(), editor.GetHeight())) + ")";
        }
        Run("typing = function() qx.click(" + CellOnScreen(*sheet, entry.column, entry.row) + ")" + bar + " qx.type('"
            + entry.typed + "') end");
    }

    /// A document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    /// The document as it was, scrolled back to its start, with the entry's editor open and the text typed into it.
    void StartEntry()
    {
        StopClock();
        Run("zivu.BlobToArea(area, document); zivu.GoToCell(area, 1, 1); zivu.SelectCell(area, 6, 6, 0); "
            "qx.play(typing)");
        Run("equal({zivu.GetActiveCell(area)}, {" + std::to_string(GetParam().column) + ", "
            + std::to_string(GetParam().row) + "})");
    }

    tbTabulon* sheet;
};

// A value typed into a cell, whose entry runs out of memory anywhere from the key that ends it to the repaint that
// shows it, leaves the document as it was or holds the value whole. Each allocation from that key fails in turn, until
// the entry no longer meets one; then the window takes the entry as ever.
TEST_P(TypingWithoutMemory, LeavesTheDocumentAsItWasOrTheValueWhole)
{
    StartEntry();
    StopClock();
    Run("before = (function() zivu.BlobToArea(area, document) return state() end)()");
    StartEntry();
    Run("qx.play(function() qx.key('return') end)");
    StopClock();
    Run("after = state(); assert(after ~= before, 'the entry changed nothing')");

    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        StartEntry();
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText("qx.play(function() qx.key('return') end)");
            } catch (const workbench::ScriptError&) {
            } catch (const std::bad_alloc&) {
                // The workbench's own steps may run out of memory too.
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        StopClock();
        // A refused entry keeps what was typed in its editor, and Return then stores it.
        if (sheet->IsInputOpen() || sheet->IsEntryBarFocused()) {
            VText text;
            sheet->GetTextBeingEdited(text);
            EXPECT_EQ(text.ToUTF8(), GetParam().typed);
            Run("qx.play(function() qx.key('return') end)");
            StopClock();
        }
        Run("expect(state(), after, 'the entry was neither done whole nor kept open')");
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    StartEntry();
    Run("qx.play(function() qx.key('return') end)");
    StopClock();
    Run("expect(state(), after, 'the entry does something else now')");
    // Its undo gives back the row as it was, with the cell.
    Run("zivu.ExecuteCommand(area, 1)");
    StopClock();
    Run("expect(state(), before, 'the undo gives back another state')");
}

INSTANTIATE_TEST_SUITE_P(Entries, TypingWithoutMemory, testing::ValuesIn(kEntries),
                         [](const testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

} // namespace
