// The area's menus, tool bars and keys, as a user and the host's language reach them.
#include "core/values/VArrays.h"
#include "model/UserCommands.h"
#include "model/styles/tbStyle.h"
#include "platform/theme/Theme.h"
#include "tests/support/area/AreaTest.h"
#include "ui/commands/CommandIDs.h"
#include "ui/commands/VCommand.h"
#include "ui/docking/DockTypes.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/docking/VToolBarWindow.h"
#include "workbench/forms/FormScript.h"

#include <chrono>
#include <tuple>
#include <vector>

namespace {

// Drives an area by scripted keys and mouse, by the language's zivu calls, by answered dialogs and
// by direct calls of DoCommand and DoTabulCommand, then checks cells, styles, command switches and
// bars. Scripts find the area in the Lua global `area`, and the C++ checks reach the same one as a
// tbPlugIn reference. What a test has done stays in that area and in Lua globals, so its steps
// build on one another. A selection has to come before the command that acts on it, and the steps
// for a dialog are queued before the command that opens it.
class InterfaceCommands : public AreaTest {
protected:
    // Leaves the area in the Lua global and hands the same one to C++, so that a script's change
    // can be checked directly. Tests that check everything in Lua drop the result.
    tbPlugIn& Open()
    {
        Run("area = qx.window{title = 'Sheet'}");
        return AreaOf("area");
    }

    /// The cell's own style and its range styles, without the defaults.
    static tbStyle StyleOf(tbPlugIn& area, int32_t column, int32_t row)
    {
        tbStyle style;
        // The style is filled in place, and false leaves the defaults out, so a check sees what
        // was put on the cell or its range and not what the sheet gives every cell.
        area.GetTabulon()->GetCellStyle(style, column, row, false);
        return style;
    }

    // Anything but an explicit kFlagOn counts as not bold, so a cell that was never given a face
    // and one whose bold was taken away read alike.
    static bool IsBold(tbPlugIn& area, int32_t column, int32_t row)
    {
        return StyleOf(area, column, row).GetFont().GetFace().GetBold() == kFlagOn;
    }

    /// Whether the menu bar and each of the five tool bars are shown, in that order.
    static std::vector<bool> BarsShown(tbPlugIn& area)
    {
        // The menu bar is entry 0 and the tool bars follow, six entries in all. Tests compare
        // whole vectors, so a bar that changed without being asked to shows up as well.
        std::vector<bool> bars{area.GetMenuBar()->IsVisibleToUser()};
        for (const int16_t bar : {kStandardBarID, kNumberBarID, kStyleBarID, kBorderBarID, kEntryBarID})
            bars.push_back(area.IsToolBarVisibleToUser(bar));
        return bars;
    }

    // An id that the area doesn't have reads as disabled, and the pointer is tested before it is
    // used. That the valid ids are all present is checked separately, by the first test below.
    static bool IsEnabled(tbPlugIn& area, int32_t command)
    {
        const VCommand* found = area.FindCommand(command);
        return found && found->IsEnabled();
    }
};

TEST_F(InterfaceCommands, EveryCommandThatTheLanguageMayNameIsInTheInterface)
{
    tbPlugIn& area = Open();
    for (int32_t id = 1; id <= kUserLastCommand; ++id) {
        // The range up to the last id isn't taken to be solid: only ids that the check accepts
        // have to be found, and the one that is missing is printed.
        if (IsValidUserCommand(id)) {
            EXPECT_TRUE(area.FindCommand(id)) << id;
        }
    }
    for (const int16_t bar : {kStandardBarID, kNumberBarID, kStyleBarID, kBorderBarID, kEntryBarID})
        EXPECT_TRUE(area.IsToolBarVisibleToUser(bar)) << bar;
    EXPECT_TRUE(area.GetMenuBar());
}

// The tool bars show the look of the current cell after each key's command as after a click; after a key's undo, the
// bold button stayed down over a plain cell.
TEST_F(InterfaceCommands, KeysRunTheirCommandsAndUndoTakesThemBack)
{
    tbPlugIn& area = Open();
    // Reads the command's value afresh at each call. The bold button shows this value, so it has
    // to follow undo and redo, not only the command itself.
    const auto boldShown = [&] { return area.FindCommand(kUserFontBold)->GetLong() != 0; };
    // The text stands in cell 1,1, but the checks look at 2,2, the far corner of the selection. A
    // command that reached the current cell alone would fail there.
    Run(R"(zivu.SetCellString(area, 1, 1, "a"); zivu.SelectRange(area, 1, 1, 2, 2, 0); qx.key("ctrl+b"))");
    EXPECT_TRUE(IsBold(area, 2, 2));
    EXPECT_TRUE(boldShown());
    Run(R"(qx.key("ctrl+z"))");
    EXPECT_FALSE(IsBold(area, 2, 2));
    EXPECT_FALSE(boldShown());
    Run(R"(qx.key("ctrl+shift+z"))");
    EXPECT_TRUE(IsBold(area, 2, 2));
    EXPECT_TRUE(boldShown());
    // Bold is a switch: over cells that redo has just made bold again, the same key takes it away.
    Run(R"(qx.key("ctrl+b"))");
    EXPECT_FALSE(IsBold(area, 2, 2));
    EXPECT_FALSE(boldShown());
}

// The method gets the area, the command's id and the modifier keys, so ctrl+b arrives as 196 with
// 0x100. ExecuteCommand from a script goes past the method, which is why the count of calls stays
// at 1 in the second half.
TEST_F(InterfaceCommands, AMethodTakesACommandOverOnlyOutsideALanguageCall)
{
    tbPlugIn& area = Open();
    Run(R"(
        calls = {}
        qx.method("OnCommand", function(a, id, keys) calls[#calls + 1] = {a, id, keys} end)
        zivu.SetCommandCallback(area, 196, "OnCommand")
        equal(zivu.GetCommandCallBack(area, 196), "OnCommand")
        zivu.SelectCell(area, 1, 1, 0)
        qx.key("ctrl+b")
        equal(#calls, 1)
        equal(calls[1][1], area) equal(calls[1][2], 196) equal(calls[1][3], 0x100)
    )");
    // Still plain after the key: the method ran in place of the command, not in addition to it.
    EXPECT_FALSE(IsBold(area, 1, 1));
    // Run by the language, the command itself runs: the switch turns over.
    Run(R"(
        zivu.ExecuteCommand(area, 196)
        equal(#calls, 1)
        zivu.SetCommandCallback(area, 196, "")
        equal(zivu.GetCommandCallBack(area, 196), "")
    )");
    EXPECT_TRUE(IsBold(area, 1, 1));
}

// One name serves as command, event and error callback, so the count tells which of them ran.
// "Long" nine times and "ends" make 36 + 4 = 40 characters; with "and more" it would be 48, and
// the first 40 are kept. The key calls the event method first and, as that answers nothing, the
// command's method second, so calls[2] holds the command. The refused write to column 0 makes the
// third call.
TEST_F(InterfaceCommands, MethodNamesAreKeptAsLongAsTheHostNamesThemAndAnUnknownOneTakesNothingOver)
{
    tbPlugIn& area = Open();
    Run(R"(
        long = ("Long"):rep(9) .. "ends"
        equal(#long, 40)
        calls = {}
        qx.method(long, function(...) calls[#calls + 1] = {...} end)
        zivu.SetCommandCallback(area, 196, long)
        zivu.SetEventCallBack(area, 6, long)
        zivu.SetErrorCallback(long)
        equal({zivu.GetCommandCallBack(area, 196), zivu.GetEventCallBack(area, 6), zivu.GetErrorCallback()},
              {long, long, long})
        zivu.SelectCell(area, 1, 1, 0)
        qx.key("ctrl+b")
        equal(#calls, 2)
        equal(calls[2], {area, 196, 0x100})
        zivu.SetCellReal(area, 0, 1, 5)
        equal(#calls, 3)

        -- A longer name is cut where the host would cut it; one that no method has leaves the command to itself.
        zivu.SetCommandCallback(0, 197, long .. "and more")
        equal(zivu.GetCommandCallBack(0, 197), long)
        zivu.SetEventCallBack(area, 6, "")
        zivu.SetCommandCallback(area, 196, "Nobody")
        qx.key("ctrl+b")
    )");
    // The face is noted after the first key under the unknown name, and the next key has to turn
    // it over. That shows the command itself running, and the count of 3 shows that no method did.
    const bool bold = IsBold(area, 1, 1);
    Run(R"(qx.key("ctrl+b"); equal(#calls, 3))");
    EXPECT_NE(IsBold(area, 1, 1), bold);
}

TEST_F(InterfaceCommands, AMethodReplacesSaveInTheMenuButNotWhenTheLanguageSaves)
{
    tbPlugIn& area = Open();
    // The method is set for area 0, the package, and still takes over in this area, which has none
    // of its own for the command. The play holds the button from the menu's title to the line and
    // lets go there; with no modifier key down, the third argument is 0.
    Run(R"(
        calls = {}
        qx.method("OnSave", function(a, id, keys) calls[#calls + 1] = {a, id, keys} end)
        zivu.SetCommandCallback(0, 102, "OnSave")
        zivu.SetCellReal(area, 1, 1, 1)
        -- Save is the third line of the File menu.
        qx.play(function() qx.move(25, 8) qx.press() qx.wait(10) qx.move(60, 79) qx.wait(5) qx.release() end)
        equal(#calls, 1)
        equal(calls[1][1], area) equal(calls[1][2], 102) equal(calls[1][3], 0)
    )");
    // The method only records its call, so the change made above is still unsaved: Save itself did
    // not run.
    EXPECT_TRUE(area.GetTabulon()->IsDirtyDocument());
    Run("zivu.ExecuteCommand(area, 102); equal(#calls, 1)");
}

TEST_F(InterfaceCommands, IdsAreCheckedAsTheLanguageNamesThem)
{
    Open();
    // The calls don't accept the same ids: 8 can be given a method though it can't be executed,
    // while 9 can't even be given a method. Each refusal here is error 2, and the area keeps the
    // code of the last one for GetLastError.
    Run(R"(
        zivu.SetCommandCallback(0, 8, "Anything")
        equal(zivu.GetCommandCallBack(0, 8), "Anything")
        fails(2, zivu.SetCommandCallback, 0, 9, "Anything")
        fails(2, zivu.ExecuteCommand, area, 8)
        fails(2, zivu.ExecuteCommand, area, 236)
        fails(2, zivu.SetCommandStatus, area, 216, 0)
        equal(zivu.GetLastError(area), 2)
    )");
}

TEST_F(InterfaceCommands, StatusZeroSwitchesEveryValidCommandAndTheLanguageKeepsIt)
{
    tbPlugIn& area = Open();
    // Id 0 stands for every valid command at once. The ids checked below are a sample from the
    // whole range, not a complete list.
    Run("zivu.SetCommandStatus(area, 0, 0)");
    for (const int32_t id : {1, 7, 10, 20, 33, 102, 157, 170, 215, 223, 235})
        EXPECT_FALSE(IsEnabled(area, id)) << id;
    // The refresh keeps what the language has switched off, and brings the rest back.
    Run("zivu.SetCommandStatus(area, 0, 256 + 1); zivu.SetCommandStatus(area, 144, 0); zivu.Redraw(area)");
    // Command 102 is on again, so the call for id 0 took effect; 144 is therefore off because of
    // its own later call, not as a remainder of the first one.
    EXPECT_FALSE(IsEnabled(area, 144));
    EXPECT_TRUE(IsEnabled(area, 102));
    // Switching a command off changes only the first of the three results. Its value, here 1, and
    // its name stay readable.
    Run(R"(
        local enabled, value, name = zivu.GetCommandStatus(area, 144)
        equal(enabled, 0) equal(value, 1) equal(name, "Grid")
    )");
}

TEST_F(InterfaceCommands, UndoRightAfterALanguageChangeTakesItBackUnlessTheLanguageSwitchedUndoOff)
{
    for (const char* open : {"area = qx.window{title = 'Sheet'}", "area = zivu.NewOffscreenArea()"}) {
        SCOPED_TRACE(open);
        Run(open);
        // Undo, command 1, empties the cell, and redo, command 2, brings the 5 back. With undo
        // switched off the 6 has to survive two attempts, one at once and one after a wait, so
        // that a refresh in between can't quietly turn the command on again.
        Run(R"(
            zivu.SetCellReal(area, 1, 1, 5)
            zivu.ExecuteCommand(area, 1)
            equal(zivu.GetCellValueKind(area, 1, 1), 0)
            zivu.ExecuteCommand(area, 2)
            equal(zivu.GetCellReal(area, 1, 1), 5)

            zivu.SetCommandStatus(area, 1, 0)
            zivu.SetCellReal(area, 1, 1, 6)
            zivu.ExecuteCommand(area, 1)
            qx.wait(10)
            zivu.ExecuteCommand(area, 1)
            equal(zivu.GetCellReal(area, 1, 1), 6)
            equal(zivu.GetCommandStatus(area, 1), 0)
        )");
    }
}

TEST_F(InterfaceCommands, TheLanguageOpensTheToolBarsForm)
{
    tbPlugIn& area = Open();
    const auto shown = [&] { return BarsShown(area); };
    const std::vector<bool> before = shown();
    // The steps are queued first, because ExecuteCommand comes back only when the dialog has
    // closed. The point 10, 8 lies on the tick of the first row.
    workbench::FormScript().ClickAt("vCheckList", 10, 8).Click("bOK");
    Run("zivu.ExecuteCommand(area, 33)");
    EXPECT_NE(shown(), before);
}

// Run by the language, a choice of the alignment or number tool bar goes to its tool bar's command, and a face switch
// turns over, as the menu item does. Before, the choices reached no handler, and a switch set the face that the current
// cell had already; each was reported as done, and nothing changed.
TEST_F(InterfaceCommands, TheLanguageChoosesAlignmentsFormatsAndFacesAsTheMenuDoes)
{
    for (const char* open : {"area = qx.window{title = 'Sheet'}", "area = zivu.NewOffscreenArea()"}) {
        SCOPED_TRACE(open);
        Run(open);
        // The checks read cell 2,3, the corner furthest from the current cell, so a choice has to
        // reach the whole selection. The faces add up as 196 gives 1, 197 makes it 1 + 2 = 3, 198
        // makes it 3 + 4 = 7, and 196 again takes its own 1 away, leaving 6. Each comparison
        // carries the command's number, so a failure names the command.
        Run(R"(
            zivu.SetCellString(area, 1, 1, "a")
            zivu.SelectRange(area, 1, 1, 2, 3, 0)
            -- The command, the style property that it sets, and what that reads afterwards.
            local choices = {{192, 29, 3}, {190, 29, 1}, {191, 29, 2}, {189, 29, 0},
                             {199, 7, 3}, {200, 7, 7}, {201, 7, 5}}
            for _, choice in ipairs(choices) do
                local command, property, expected = table.unpack(choice)
                zivu.ExecuteCommand(area, command)
                equal({command, zivu.GetCellProperty(area, 2, 3, property)}, {command, expected})
            end
            -- Faces as a sum: bold 1, italic 2, underline 4.
            local function face() return zivu.GetCellProperty(area, 2, 3, 21) end
            for _, step in ipairs{{196, 1}, {197, 3}, {198, 7}, {196, 6}} do
                zivu.ExecuteCommand(area, step[1])
                equal({step[1], face()}, step)
            end
            -- A face that the language has set is the one that the switch turns over.
            zivu.SetRangeProperty(area, 1, 1, 2, 3, 21, 2)
            zivu.ExecuteCommand(area, 197)
            equal(face(), 0)
            zivu.ExecuteCommand(area, 1)
            equal(face(), 2)
        )");
    }
}

TEST_F(InterfaceCommands, StatesFollowTheSelection)
{
    tbPlugIn& area = Open();
    // Redraw brings the switches up to date with the new selection before they are read; the
    // selections below are followed by it for the same reason.
    Run("zivu.SelectAll(area, 1); zivu.Redraw(area)");
    EXPECT_FALSE(IsEnabled(area, kUserColumnWidth));
    EXPECT_FALSE(IsEnabled(area, kUserCellsStyle));
    EXPECT_TRUE(IsEnabled(area, kUserHideColumns));

    // The last argument 1 adds the second range to the first instead of replacing it. Moving cells
    // needs that second range as its target, while sorting and inserting are offered only for a
    // single one; the single cell further down shows the reverse.
    Run("zivu.SelectRange(area, 1, 1, 2, 2, 0); zivu.SelectRange(area, 4, 4, 4, 4, 1); zivu.Redraw(area)");
    EXPECT_TRUE(IsEnabled(area, kUserMoveCells));
    EXPECT_FALSE(IsEnabled(area, kUserSortUp));
    EXPECT_FALSE(IsEnabled(area, kUserInsertCells));

    Run("zivu.SelectCell(area, 1, 1, 0); zivu.Redraw(area)");
    EXPECT_TRUE(IsEnabled(area, kUserSortUp));
    EXPECT_FALSE(IsEnabled(area, kUserMoveCells));
}

// Copied cells can be pasted in an area with or without a window, even empty ones, which paste as a clearing.
TEST_F(InterfaceCommands, CopiedEmptyCellsPasteWithOrWithoutAWindow)
{
    // Without a window first: a window's area makes the kind known for every area while it is there.
    for (const char* open : {"area = zivu.NewOffscreenArea()", "area = qx.window{title = 'Sheet'}"}) {
        SCOPED_TRACE(open);
        // The 5 is there to be lost: a paste that was skipped because the copied cells are empty
        // would leave it standing. Reading 0 afterwards shows that the empty cells were really
        // pasted.
        Run(std::string(open) + R"(
            zivu.SetCellReal(area, 1, 1, 5)
            zivu.SelectRange(area, 5, 5, 7, 7, 0)
            zivu.ExecuteCommand(area, 4)
            zivu.SelectCell(area, 1, 1, 0)
            zivu.ExecuteCommand(area, 5)
            equal({zivu.GetCommandStatus(area, 5)}, {1, 0, "Paste"})
            equal(zivu.GetCellReal(area, 1, 1), 0)
        )");
    }
}

TEST_F(InterfaceCommands, FillDownCopiesTheTopCellAndFormulasThatReadTheCellsFollow)
{
    Open();
    // C1 adds A3 and B2, at first 0 + 9 = 9. Filling A1:B3 down puts 4 into A3 and empties B2, so
    // C1 becomes 4 + 0 = 4 without being touched itself. A single undo restores both columns, and
    // C1 is 9 again.
    Run(R"(
        zivu.SetCellReal(area, 1, 1, 4)
        zivu.SetCellReal(area, 2, 2, 9)
        zivu.SetCellFormula(area, 3, 1, "=A3+B2")
        equal(zivu.GetCellReal(area, 3, 1), 9)
        zivu.SelectRange(area, 1, 1, 2, 3, 0)
        zivu.ExecuteCommand(area, 134)
        equal(zivu.GetCellReal(area, 1, 3), 4)
        -- The empty top cell of column B empties the cells below it.
        equal(zivu.GetCellValueKind(area, 2, 2), 0)
        equal(zivu.GetCellReal(area, 3, 1), 4)
        zivu.ExecuteCommand(area, 1)
        equal(zivu.GetCellReal(area, 2, 2), 9)
        equal(zivu.GetCellValueKind(area, 1, 3), 0)
        equal(zivu.GetCellReal(area, 3, 1), 9)
    )");
}

TEST_F(InterfaceCommands, ACancelledInsertionChangesNothing)
{
    tbPlugIn& area = Open();
    Run("zivu.SetCellReal(area, 2, 2, 7); zivu.SelectRange(area, 2, 2, 3, 3, 0)");
    tbTabulon& view = *area.GetTabulon();
    // The setup has changed the document, so the flag is cleared by hand; otherwise it would be
    // set whatever the cancelled command did.
    view.SetDirtyDocument(false);
    // The setup may have left something to undo, so the state is noted and compared later, rather
    // than expected to be off.
    const bool couldUndo = view.GetEditCommandsStatus() & kCanUndo;
    workbench::FormScript().Click("bCancel");
    Run("zivu.ExecuteCommand(area, 154); equal(zivu.GetCellReal(area, 2, 2), 7)");
    EXPECT_FALSE(view.IsDirtyDocument());
    EXPECT_EQ(bool(view.GetEditCommandsStatus() & kCanUndo), couldUndo);

    // The same command, accepted, is the counterpart: the selection is two rows high, so the 7
    // moves from row 2 to row 2 + 2 = 4. Without it, a command that never did anything would pass
    // the cancelled half as well.
    workbench::FormScript().Click("bOK");
    Run("zivu.ExecuteCommand(area, 154); equal(zivu.GetCellReal(area, 2, 4), 7)");
    EXPECT_TRUE(view.IsDirtyDocument());
}

TEST_F(InterfaceCommands, ADialogLeftWithoutStepsIsCancelledAndTheNextInputIsItsOwn)
{
    Open();
    // The active cell tells who received the input. It goes from 1,1 to 1,2 after the cancelled
    // search, to 3,4 when the search is finished, and to 3,3 after the play that failed. Had a
    // dialog been left open, the arrow keys would have gone to it and the cell would have stayed.
    // pcall keeps the failed play from ending the script.
    Run(R"(
        zivu.SetCellString(area, 1, 1, "pear")
        zivu.SetCellString(area, 3, 4, "pear")
        -- The steps end before the dialog does: it is cancelled, and the command returns.
        qx.form.enter("vToFind", "pear")
        zivu.ExecuteCommand(area, 125)
        equal(qx.get("OK"), 0)
        qx.play(function() qx.key("down") end)
        equal({zivu.GetActiveCell(area)}, {1, 2})
        -- Steps that finish it find the next cell.
        qx.form.enter("vToFind", "pear")
        qx.form.click("bReplace")
        zivu.ExecuteCommand(area, 125)
        equal({qx.get("OK"), zivu.GetActiveCell(area)}, {1, 3, 4})
        -- Input that leaves the dialog waiting fails the play that opened it, and that play alone.
        local ok, message = pcall(qx.play, function() qx.key("ctrl+f") end)
        equal(ok, false)
        assert(message:find("left waiting"), message)
        qx.play(function() qx.key("up") end)
        equal({zivu.GetActiveCell(area)}, {3, 3})
    )");
}

TEST_F(InterfaceCommands, AnEnteredWidthStaysWithinWhatTheGridKeeps)
{
    Open();
    Run("zivu.SelectColumns(area, 2, 2, 0)");
    // 70000 is above the limit of 32000 and also above what 16 bits hold. A width that was merely
    // cut to 16 bits would read 70000 - 65536 = 4464, so 32000 shows that the entry is limited and
    // doesn't wrap round.
    workbench::FormScript().Enter("vValue", "70000").Click("bOK");
    Run("zivu.ExecuteCommand(area, 173); equal(zivu.GetColumnWidth(area, 2), 32000)");
}

TEST_F(InterfaceCommands, ToolBarChoicesRangesAndMovesActOnTheSelection)
{
    tbPlugIn& area = Open();
    tbTabulon& view = *area.GetTabulon();
    Run("zivu.SelectCell(area, 2, 2, 0)");
    // The tool bar sends its choice as the parameter of its parent command.
    const struct {
        int32_t choice;
        uint8_t alignment;
    } alignments[] = {{kUserAlignStandard, 0}, {kUserAlignStandard + 1, 1}, {kUserAlignStandard + 3, 3}};
    // The choices are numbered in the order of the alignments, so the value expected is the
    // distance from kUserAlignStandard: the choice 3 above it gives 3.
    for (const auto& [choice, alignment] : alignments) {
        EXPECT_TRUE(area.DoTabulCommand(nullptr, kUserAlignment, choice));
        EXPECT_EQ(StyleOf(area, 2, 2).GetAlignment().GetHAlignment(), alignment) << choice;
    }
    // The number formats don't follow the order of their commands, so each choice is listed with
    // the format it has to set.
    const struct {
        int32_t choice;
        uint16_t format;
    } formats[] = {{kUserFormatDecimals, 3}, {kUserFormatPercent, 7}, {kUserFormatThousands, 5}};
    for (const auto& [choice, format] : formats) {
        EXPECT_TRUE(area.DoTabulCommand(nullptr, kUserFormatNumber, choice));
        EXPECT_EQ(StyleOf(area, 2, 2).GetFormat().GetNumericFormat(), format) << choice;
    }

    // The print and export ranges take the selection, show selects them again, and a cleared print range comes back
    // with undo.
    const auto selection = [&] {
        // The count is checked first, because the one range that is read speaks for the selection
        // only when there is no other. Ranges are numbered from 1.
        VCellRange range;
        EXPECT_EQ(view.GetSelRangesCount(), 1);
        view.GetNthSelRange(range, 1);
        return std::tuple(range.GetLeft(), range.GetTop(), range.GetRight(), range.GetBottom());
    };
    // The print range is taken from 2,3 to 4,5 and the export range from 6,1 to 6,2. Selecting 9,9
    // afterwards makes sure that what is selected at the end was put there by the show command and
    // isn't left over.
    Run(R"(
        zivu.SelectRange(area, 2, 3, 4, 5, 0)
        zivu.ExecuteCommand(area, 115)
        zivu.SelectRange(area, 6, 1, 6, 2, 0)
        zivu.ExecuteCommand(area, 106)
        zivu.SelectCell(area, 9, 9, 0)
        zivu.ExecuteCommand(area, 117)
    )");
    EXPECT_EQ(selection(), std::tuple(2, 3, 4, 5));
    Run("zivu.ExecuteCommand(area, 108)");
    EXPECT_EQ(selection(), std::tuple(6, 1, 6, 2));
    Run("zivu.ExecuteCommand(area, 116); zivu.ExecuteCommand(area, 107)");
    EXPECT_TRUE(view.IsPrintRangesEmpty());
    EXPECT_TRUE(view.IsExportRangesEmpty());
    // The export ranges were cleared after the print ranges, yet one undo is enough to bring the
    // print ranges back: clearing the export ranges doesn't stand in between as an undo step of
    // its own.
    Run("zivu.ExecuteCommand(area, 1)");
    EXPECT_FALSE(view.IsPrintRangesEmpty());

    // With two ranges, the one without the current cell moves there.
    Run(R"(
        zivu.SetCellReal(area, 1, 1, 5)
        zivu.SetCellReal(area, 1, 2, 6)
        zivu.SelectRange(area, 4, 4, 4, 4, 0)
        zivu.SelectRange(area, 1, 1, 1, 2, 1)
        zivu.ExecuteCommand(area, 124)
        equal(zivu.GetCellReal(area, 4, 4), 5)
        equal(zivu.GetCellReal(area, 4, 5), 6)
        equal(zivu.GetCellValueKind(area, 1, 1), 0)
    )");
}

TEST_F(InterfaceCommands, HiddenColumnsPageBreaksAndFontsComeBackWithUndoAndGoAgainWithRedo)
{
    tbPlugIn& area = Open();
    tbTabulon& view = *area.GetTabulon();
    // Column 3, then the page break, then the font go through the same round: do it, undo with
    // command 1, redo with command 2. Redo has to give exactly the state that the command gave,
    // not just any change.
    Run("zivu.SelectColumns(area, 3, 3, 0); zivu.ExecuteCommand(area, 179)");
    EXPECT_FALSE(view.IsColVisible(3));
    Run("zivu.ExecuteCommand(area, 1)");
    EXPECT_TRUE(view.IsColVisible(3));
    Run("zivu.ExecuteCommand(area, 2)");
    EXPECT_FALSE(view.IsColVisible(3));

    Run("zivu.SelectCell(area, 1, 5, 0); zivu.ExecuteCommand(area, 212)");
    EXPECT_TRUE(view.IsRowPageBreak(5));
    Run("zivu.ExecuteCommand(area, 1)");
    EXPECT_FALSE(view.IsRowPageBreak(5));

    Run("zivu.SelectCell(area, 2, 2, 0)");
    // The font's id is compared with the ones read here, before and after, so the test doesn't
    // depend on the number that a font happens to get.
    const uint16_t before = StyleOf(area, 2, 2).GetFont().GetFontID();
    // ExecuteCommand takes no font name, so the name is put into the command first, without a
    // redraw; command 193 then applies what the command holds.
    area.FindCommand(kUserFontName)->SetString(nullptr, VText("Courier"), RedrawMode::kNone);
    Run("zivu.ExecuteCommand(area, 193)");
    const uint16_t courier = StyleOf(area, 2, 2).GetFont().GetFontID();
    EXPECT_NE(courier, before);
    Run("zivu.ExecuteCommand(area, 1)");
    EXPECT_EQ(StyleOf(area, 2, 2).GetFont().GetFontID(), before);
    Run("zivu.ExecuteCommand(area, 2)");
    EXPECT_EQ(StyleOf(area, 2, 2).GetFont().GetFontID(), courier);
}

TEST_F(InterfaceCommands, ShowingLinesOverTheLargestSheetCostsTheHiddenOnes)
{
    tbPlugIn& area = Open();
    tbTabulon& view = *area.GetTabulon();
    // This is 268,435,455, the largest number of rows that a sheet takes.
    constexpr int32_t kLast = 0x0FFFFFFF;
    Run("zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)");
    // One hidden row lies near each end of the sheet, so a search that went from row to row would
    // have to cross nearly all of it.
    Run("zivu.SelectRows(area, 7, 7, 0); zivu.SelectRows(area, 0x0FFFFFFE, 0x0FFFFFFE, 1); zivu.ExecuteCommand(area, "
        "181)");
    Run("zivu.SelectColumns(area, 4, 4, 0); zivu.ExecuteCommand(area, 179)");
    // The timing below proves something only if there are hidden rows to bring back, so the test
    // stops here if there are none.
    ASSERT_FALSE(view.IsRowVisible(kLast - 1));

    // Selected before the clock starts, so that only the two commands that show the lines are
    // timed.
    Run("zivu.SelectAll(area, 0)");
    const auto start = std::chrono::steady_clock::now();
    Run("zivu.ExecuteCommand(area, 182); zivu.ExecuteCommand(area, 180)");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // A walk over every row took seconds; the two hidden rows take nothing.
    EXPECT_LT(took.count(), 2.0);
    EXPECT_TRUE(view.IsRowVisible(7) && view.IsRowVisible(kLast - 1) && view.IsColVisible(4));

    // Rows and columns were shown by two commands, so it takes two undos to hide them again, and
    // two redos below to bring them back.
    Run("zivu.ExecuteCommand(area, 1); zivu.ExecuteCommand(area, 1)");
    EXPECT_FALSE(view.IsRowVisible(7) || view.IsRowVisible(kLast - 1) || view.IsColVisible(4));
    EXPECT_TRUE(view.IsRowVisible(8) && view.IsRowVisible(kLast) && view.IsColVisible(5))
        << "only what was shown hides";
    Run("zivu.ExecuteCommand(area, 2); zivu.ExecuteCommand(area, 2)");
    EXPECT_TRUE(view.IsRowVisible(7) && view.IsRowVisible(kLast - 1) && view.IsColVisible(4));
}

// The size dialogs propose what the selected lines share, from the lines with a size or a visibility of their own and
// the default for the rest, however far the selection reaches. The row height over column A of the largest sheet read
// each of its rows, 1.9 s before the dialog opened.
TEST_F(InterfaceCommands, TheSizeDialogsProposeFromTheLinesWithARecordOfTheirOwn)
{
    tbPlugIn& area = Open();
    tbTabulon& view = *area.GetTabulon();
    Run("last = 0x0FFFFFFF; zivu.SetDocumentProperty(area, 0, last); zivu.SetDocumentProperty(area, 1, last)");
    // The defaults are read from the view and not written as numbers, so the cases hold whatever
    // sizes a sheet starts with.
    const int32_t height = view.GetRowHeight(kDefaultLine, true);
    const int32_t width = view.GetColWidth(kDefaultLine, true);
    // The cases share one sheet and must stay in this order, since later ones count on the sizes
    // and hidden rows of earlier ones: the 30 of rows 5 and 6 is set in the fifth case and
    // expected in the sixth. A proposal is the size that the selected lines share, 0 when all of
    // them are hidden, and -1 when they differ.
    const struct {
        const char* selection;
        bool columns;
        int32_t proposed;
    } cases[] = {
        {"zivu.SelectColumns(area, 1, 1, 0)", false, height},
        {"zivu.SelectRange(area, 2, 2, last, last, 0)", false, height},
        {"zivu.SelectAll(area, 0)", false, height},
        {"zivu.SelectRows(area, 2, last, 0)", true, width},
        {"zivu.SetRowsHeight(area, 5, 6, 30); zivu.SelectRange(area, 2, 2, 3, last, 0)", false, -1},
        {"zivu.SelectRows(area, 5, 6, 0)", false, 30},
        {"zivu.SelectRows(area, 5, 6, 0); zivu.SelectRows(area, last, last, 1)", false, -1},
        {"zivu.SelectRows(area, 7, last, 0)", false, height},
        {"zivu.SetRowsHeight(area, last, last, 30); zivu.SelectRows(area, 5, 6, 0); zivu.SelectRows(area, last, last, "
         "1)",
         false, 30},
        {"zivu.SelectRows(area, 8, 9, 0); zivu.ExecuteCommand(area, 181); zivu.SelectRows(area, 7, 9, 0)", false, -1},
        {"zivu.SelectRows(area, 8, 9, 0)", false, 0},
        {"zivu.SetColumnsWidth(area, last - 1, last, 90); zivu.SelectColumns(area, last - 1, last, 0)", true, 90},
        {"zivu.SelectRows(area, 3, 3, 0)", true, -1},
        {"zivu.SelectAll(area, 0)", true, width},
    };
    for (const auto& [selection, columns, proposed] : cases) {
        Run(selection);
        int64_t read = 0;
        EXPECT_EQ(view.GetSelectedLinesSize(columns, true, &read), proposed) << selection;
        // Each recorded line at most, and the default once for each range.
        EXPECT_LE(read, 6) << selection;
        // The entry leaves a size of 0, that of hidden lines, empty as it does a mixed one.
        const std::string shown = proposed <= 0 ? "" : std::to_string(proposed);
        // The entry is read while the dialog is open, and the dialog is then cancelled, so that a
        // case leaves no size behind for the next one to find.
        workbench::FormScript()
            .Do([&](workbench::Form& form) { EXPECT_EQ(form["vValue"].Text(), shown) << selection; })
            .Cancel();
        Run(columns ? "zivu.ExecuteCommand(area, 173)" : "zivu.ExecuteCommand(area, 176)");
    }
    // Over whole columns the height is the default one; over the rest of the sheet the rows take it as one run.
    Run(R"(
        zivu.SelectColumns(area, 1, 1, 0)
        qx.form.enter("vValue", "40"); qx.form.click("bOK")
        zivu.ExecuteCommand(area, 176)
        equal({zivu.GetRowHeight(area, 0), zivu.GetRowHeight(area, last - 1)}, {40, 40})
        zivu.SelectRange(area, 2, 2, 3, last, 0)
        qx.form.enter("vValue", "50"); qx.form.click("bOK")
        zivu.ExecuteCommand(area, 176)
        equal({zivu.GetRowHeight(area, 0), zivu.GetRowHeight(area, 1), zivu.GetRowHeight(area, 2)}, {40, 40, 50})
        equal(zivu.GetRowHeight(area, last), 50)
    )");
    // Over whole rows the standard width is the default one, which only the columns with a record of their own take
    // back. It looked for a record at each of the columns, 0.43 s in the release build.
    Run("zivu.SelectRows(area, 3, 3, 0)");
    // The clock starts after the selection and covers only the command that gives the columns
    // their standard width.
    const auto start = std::chrono::steady_clock::now();
    Run("zivu.ExecuteCommand(area, 175)");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 0.5);
    // The last two columns were set to 90 by a case above, so finding the default there shows that
    // a record of their own was really taken back.
    Run("equal({zivu.GetColumnWidth(area, last - 1), zivu.GetColumnWidth(area, last)}, {" + std::to_string(width) + ", "
        + std::to_string(width) + "})");
}

// A line command that the sheet can't carry out changes nothing and says why: the language's execute command fails with
// the code of the language's own command for the same change, and from the menu a person is told. An insertion past
// the largest sheet only beeped, or did nothing, and the deletion of cells in the last row or column did nothing; the
// execute command reported each as done.
TEST_F(InterfaceCommands, ALineCommandThatTheSheetRefusesSaysWhy)
{
    tbPlugIn& area = Open();
    // Each case starts from a blank document and puts values into the last row and column, so a
    // command that pushed cells off the sheet would lose something. The blob is compared before
    // and after, and the language's own command has to fail with the same code. With one row to
    // spare, inserting two still fails: 268,435,454 + 2 is one more than the largest sheet. The
    // index is part of the comparison, so a failure names its case.
    Run(R"lua(
        local last = 0x0FFFFFFF
        local function rows(count) return function() zivu.SetDocumentProperty(area, 1, count) end end
        local function columns(count) return function() zivu.SetDocumentProperty(area, 0, count) end end
        local function standard() end
        local up, left = "r1", "r2"
        local function select(how, ...)
            local bounds = {...}
            return function() zivu[how](area, table.unpack(bounds)) end
        end
        local function language(command, ...)
            local arguments = {...}
            return function() zivu[command](area, table.unpack(arguments)) end
        end
        local cases = {
            -- the sheet, the selection, the command, the choice in its dialog, the code, the language's own command
            {rows(last), select("SelectRows", 3, 4, 0), 156, nil, 64, language("InsertRows", 3, 2)},
            {rows(last - 1), select("SelectRows", 3, 4, 0), 156, nil, 64, language("InsertRows", 3, 2)},
            {rows(last), select("SelectRows", 3, 4, 0), 154, nil, 64, language("InsertRows", 3, 2)},
            {rows(last), select("SelectRange", 2, 3, 2, 4, 0), 156, nil, 64, language("InsertRows", 3, 2)},
            {columns(last), select("SelectColumns", 3, 4, 0), 155, nil, 64, language("InsertColumns", 3, 2)},
            {columns(last), select("SelectColumns", 3, 4, 0), 154, nil, 64, language("InsertColumns", 3, 2)},
            {standard, select("SelectColumns", 1, 1, 0), 156, nil, 64, language("InsertRows", 1, 0x7FFFFFFF)},
            {standard, select("SelectRows", 2, 2, 0), 155, nil, 64, language("InsertColumns", 1, 0x7FFFFFFF)},
            {standard, select("SelectAll", 0), 156, nil, 64, language("InsertRows", 1, 0x7FFFFFFF)},
            {standard, select("SelectAll", 0), 155, nil, 64, language("InsertColumns", 1, 0x7FFFFFFF)},
            {standard, select("SelectAll", 0), 154, nil, 64, language("InsertRows", 1, 0x7FFFFFFF)},
            {standard, select("SelectRange", 2, 65535, 3, 65535, 0), 136, up, 61, language("DeleteCells", 2, 65535, 1, 3)},
            {rows(last), select("SelectRange", 2, last, 3, last, 0), 136, up, 61, language("DeleteCells", 2, last, 1, 3)},
            {standard, select("SelectRange", 2048, 2, 2048, 3, 0), 136, left, 60, language("DeleteCells", 2048, 2, 1, 2)},
        }
        for index, case in ipairs(cases) do
            local sheet, selection, command, choice, code, own = table.unpack(case)
            zivu.BlobToArea(area, zivu.AreaToBlob(zivu.NewOffscreenArea()))
            sheet()
            zivu.SetCellReal(area, 2, zivu.GetDocumentProperty(area, 1), 7)
            zivu.SetCellReal(area, zivu.GetDocumentProperty(area, 0), 2, 8)
            selection()
            local before = zivu.AreaToBlob(area)
            if choice then qx.form.click(choice); qx.form.click("bOK") end
            local done, why = pcall(zivu.ExecuteCommand, area, command)
            equal({index, done, why and why:match("^Error: (%d+)")}, {index, false, tostring(code)})
            assert(zivu.AreaToBlob(area) == before, "refused command " .. index .. " changed the document")
            fails(code, own)
        end
    )lua");
    // The item stays available, so that the execute command can say why; from the menu, a person reads it.
    Run("zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF); zivu.SelectRows(area, 3, 4, 0); zivu.Redraw(area); "
        "qx.alerts()");
    EXPECT_TRUE(IsEnabled(area, kUserInsertRows));
    // DoCommand takes the menu's road: no script is waiting for an error, so the refusal has to
    // reach the person as an alert.
    area.DoCommand(nullptr, kUserInsertRows, 0);
    Run("zivu.SelectRange(area, 2, 0x0FFFFFFF, 2, 0x0FFFFFFF, 0)");
    // Accepted as it opens, the dialog moves cells up, which the last row can't do, as nothing
    // lies below it.
    workbench::FormScript().Click("bOK");
    area.DoCommand(nullptr, kUserDeleteColRows, 0);
    // Reading the alerts also empties the list. These two belong to the two commands since the
    // last reading, and the check further down finds only its own four.
    Run(R"(equal(qx.alerts(), {
        "The sheet has no room for this many more rows or columns: it holds 268,435,455 of each at most.",
        "The cells of the sheet's last row have no cells below them to move up into their place."}))");
    // A selection that runs to the sheet's end is told as what the person selected. Before, Select All and Insert Rows
    // told that the sheet held 268,435,455 rows at most, on a sheet of 65,535.
    Run("zivu.SetDocumentProperty(area, 1, 65535); zivu.SelectAll(area, 0)");
    // Inserting cells over the whole sheet is refused in the words used for rows. The messages
    // therefore come as rows, columns, rows, and once more rows for the selected columns below.
    for (const int32_t command : {kUserInsertRows, kUserInsertColumns, kUserInsertCells})
        area.DoCommand(nullptr, command, 0);
    // Whole columns reach down to the last row, so inserting rows over them asks for as many rows
    // as the sheet has, just as selecting everything does.
    Run("zivu.SelectColumns(area, 2, 3, 0)");
    area.DoCommand(nullptr, kUserInsertRows, 0);
    Run(R"(
        local rows = "Rows go in above the selection, as many as it has: a selection that reaches the sheet's last row "
                     .. "has more than the sheet can take."
        equal(qx.alerts(), {rows, "Columns go in left of the selection, as many as it has: a selection that reaches "
                                  .. "the sheet's last column has more than the sheet can take.", rows, rows}))");
}

TEST_F(InterfaceCommands, RepeatDoesWhatWasDoneLastOnTheNewSelection)
{
    tbPlugIn& area = Open();
    VText name;
    Run(R"(
        zivu.SelectCell(area, 1, 1, 0)
        zivu.ExecuteCommand(area, 183)
        zivu.SelectCell(area, 2, 2, 0)
    )");
    // The item's name is put together from the command that it would repeat, so it has to be read
    // after that command has run.
    area.FindCommand(kUserRepeat)->GetName(name);
    EXPECT_EQ(name.ToUTF8(), "Repeat Hide Cell Contents");
    Run("zivu.ExecuteCommand(area, 122)");
    EXPECT_EQ(StyleOf(area, 2, 2).GetHidden(), kFlagOn);
    // Unlocking records itself too, and so unlocks the next selection.
    tbStyle locked;
    // The cells are locked explicitly, over a range that holds both 3,3 and 4,4. The kFlagOff read
    // later must then come from the unlocking and its repetition.
    locked.SetLocked(kFlagOn);
    area.GetTabulon()->AddRangeStyle(tbRange(3, 3, 4, 4), locked);
    Run("zivu.SelectCell(area, 3, 3, 0); zivu.ExecuteCommand(area, 186)");
    EXPECT_EQ(StyleOf(area, 3, 3).GetLocked(), kFlagOff);
    Run("zivu.SelectCell(area, 4, 4, 0); zivu.ExecuteCommand(area, 122)");
    EXPECT_EQ(StyleOf(area, 4, 4).GetLocked(), kFlagOff);
    // Any other command makes Repeat unavailable, even one without a handler.
    Run("zivu.ExecuteCommand(area, 11)");
    EXPECT_FALSE(IsEnabled(area, kUserRepeat));
}

TEST_F(InterfaceCommands, LeavingFullScreenGivesTheMenuSwitchBackAsTheLanguageLeftIt)
{
    tbPlugIn& area = Open();
    // Switched off before full screen begins: leaving it has to restore the state found on entry,
    // not simply turn the command on.
    Run("zivu.SetCommandStatus(area, 140, 0)");
    area.DoInitFullScreenMode();
    area.DoDeInitFullScreenMode();
    EXPECT_FALSE(IsEnabled(area, kUserShowHideMenus));
    Run("zivu.SetCommandStatus(area, 140, 1)");
    area.DoInitFullScreenMode();
    // Full screen itself turns the command off, even when the language had left it on; that is
    // what leaving has to take back.
    EXPECT_FALSE(IsEnabled(area, kUserShowHideMenus));
    area.DoDeInitFullScreenMode();
    EXPECT_TRUE(IsEnabled(area, kUserShowHideMenus));
}

TEST_F(InterfaceCommands, ToolBarsShowAndHideAndTheirSwitchesFollow)
{
    tbPlugIn& area = Open();
    Run("zivu.ExecuteCommand(area, 152)");
    EXPECT_FALSE(area.IsToolBarVisibleToUser(kStyleBarID));
    // The switch's value follows the bar only when the menu's display is updated, so this call
    // comes before the value is read.
    area.UpdateDisplayMenuInterface();
    EXPECT_EQ(area.FindCommand(kUserShowHideToolbarStyle)->GetLong(), 0);
    // The close message turns the bar over: the bar is hidden at this point, so the message shows
    // it again.
    area.DoTabulCommand(nullptr, kMsgClose, kStyleBarID);
    EXPECT_TRUE(area.IsToolBarVisibleToUser(kStyleBarID));
    Run("zivu.ExecuteCommand(area, 140)");
    EXPECT_FALSE(area.GetMenuBar()->IsVisibleToUser());
}

// The menu bar floats by its grip as the tool bars do, and its window's close box hides it as theirs hide them.
TEST_F(InterfaceCommands, TheCloseBoxOfTheFloatingMenuBarHidesItUntilItsSwitchShowsIt)
{
    tbPlugIn& area = Open();
    VMenuToolBar& menus = *area.GetMenuBar();
    int32_t x = 0;
    int32_t y = 0;
    menus.GetPosInDesktop(x, y);
    // The drag starts 4 right of and 8 below the bar's corner, on its grip, and lets go well
    // inside the window, away from the edges where a bar docks. The start is worked out from the
    // bar's real place.
    Run("qx.play(function() qx.drag(" + std::to_string(x + 4) + ", " + std::to_string(y + 8)
        + ", 300, 300) qx.wait(10) end)");
    const VToolBarWindow* window = menus.GetFloater();
    // The window is used in the next lines, so the test has to stop here if the drag did not make
    // the bar float.
    ASSERT_NE(window, nullptr);
    // x and y now hold the window's place instead of the bar's. It is read before the click, since
    // the window is gone once the bar is closed.
    window->GetPosInDesktop(x, y);
    const auto started = std::chrono::steady_clock::now();
    // The point is 10 in from the right edge and 8 above the window's content, in the title bar
    // where the close box sits.
    Run("qx.click(" + std::to_string(x + window->GetWidth() - 10) + ", " + std::to_string(y - 8) + ") qx.wait(10)");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(menus.GetFloater(), nullptr);
    EXPECT_FALSE(menus.IsVisibleToUser());
    area.UpdateDisplayMenuInterface();
    EXPECT_EQ(area.FindCommand(kUserShowHideMenus)->GetLong(), 0);
    Run("zivu.ExecuteCommand(area, 140)");
    EXPECT_TRUE(menus.IsVisibleToUser());
    // The bar doesn't float again where it was closed: its switch brings it back docked at the
    // top.
    EXPECT_EQ(menus.GetDocking(), Docking::kTop);
    // A close that names no bar goes up to the area's window, which hands it back: it is answered there.
    EXPECT_FALSE(area.DoTabulCommand(nullptr, kMsgClose, 0));
}

TEST_F(InterfaceCommands, TheToolBarsFormShowsAndHidesWhatIsTicked)
{
    tbPlugIn& area = Open();
    const auto shown = [&] { return BarsShown(area); };
    const std::vector<bool> before = shown();
    // A tick that is cancelled changes nothing.
    workbench::FormScript().ClickAt("vCheckList", 10, 8).Cancel();
    EXPECT_TRUE(area.DoCommand(nullptr, kCustomizeToolBarsCommand, 0));
    EXPECT_EQ(shown(), before);
    // The first row's tick, accepted, hides that bar alone.
    workbench::FormScript().ClickAt("vCheckList", 10, 8).Click("bOK");
    EXPECT_TRUE(area.DoCommand(nullptr, kCustomizeToolBarsCommand, 0));
    const std::vector<bool> after = shown();
    int32_t changed = 0;
    for (size_t bar = 0; bar < after.size(); ++bar) {
        changed += after[bar] != before[bar];
        // A bar may go from shown to hidden but not the other way. Together with the count of
        // changes being 1, this means that exactly one bar was hidden.
        EXPECT_TRUE(before[bar] || !after[bar]) << bar;
    }
    EXPECT_EQ(changed, 1);

    // Its rows are as tall as those of the host's own lists: the middle of the third is the style bar's.
    const int32_t row = platform::GetThemeMetric(platform::kThemeMetricListRowHeight);
    const bool styleShown = area.IsToolBarVisibleToUser(kStyleBarID);
    workbench::FormScript().ClickAt("vCheckList", 10, 2 * row + row / 2).Click("bOK");
    EXPECT_TRUE(area.DoCommand(nullptr, kCustomizeToolBarsCommand, 0));
    EXPECT_EQ(area.IsToolBarVisibleToUser(kStyleBarID), !styleShown);
}

TEST_F(InterfaceCommands, OptionsComeBackAsStored)
{
    // Options don't all keep their numbers alike. Option 4 comes back as a signed 16-bit value,
    // 40000 - 65536 = -25536, while option 3 reads as 65535, and option 0 is a switch that turns 7
    // into 1. The numbers 7 and -1 name no option and fail with 28.
    Run(R"(
        equal(zivu.GetOption(3), 65535)
        equal(zivu.GetOption(2), 2048)
        zivu.SetOption(4, 40000)
        equal(zivu.GetOption(4), 40000 - 65536)
        zivu.SetOption(0, 7)
        equal(zivu.GetOption(0), 1)
        fails(28, zivu.SetOption, 7, 1)
        fails(28, zivu.GetOption, -1)
    )");
}

TEST_F(InterfaceCommands, CallbacksOfThePackageServeAreasWithoutTheirOwn)
{
    Open();
    // An area reports only its own method: the package's "Keys" serves it, but doesn't appear as
    // the area's. Asking for the last error of a number that belongs to no area gives 14 instead
    // of failing.
    Run(R"(
        zivu.SetEventCallBack(0, 6, "Keys")
        equal(zivu.GetEventCallBack(0, 6), "Keys")
        equal(zivu.GetEventCallBack(area, 6), "")
        fails(5, zivu.SetEventCallBack, 0, 16, "Keys")
        zivu.SetEventCallBack(0, 6, "")
        equal(zivu.GetEventCallBack(0, 6), "")
        zivu.SetErrorCallback("OnError")
        equal(zivu.GetErrorCallback(), "OnError")
        zivu.SetErrorCallback("")
        local code, text = zivu.GetLastError(123456)
        equal(code, 14)
    )");
}

TEST_F(InterfaceCommands, AKeyMethodThatAnswersTrueKeepsTheKey)
{
    Open();
    // The method reads the global `answer` at each key, so changing the variable is enough and the
    // method needn't be set again. Only true keeps a key: x and the return after it never reach
    // the cell, while the number 1 lets y through.
    Run(R"(
        answer = true
        qx.method("Keys", function() return answer end)
        zivu.SetEventCallBack(area, 6, "Keys")
        zivu.SelectCell(area, 1, 1, 0)
        qx.key("x") qx.key("return")
        equal(zivu.GetCellValueKind(area, 1, 1), 0)
        answer = 1
        zivu.SelectCell(area, 1, 1, 0)
        qx.key("y") qx.key("return")
        equal(zivu.GetCellString(area, 1, 1), "y")
    )");
}

TEST_F(InterfaceCommands, AMisspeltCommandNameAllowsNothing)
{
    tbPlugIn& area = Open();
    Run(R"(zivu.SetAllowedCommands(area, {"No Such Command"}))");
    const VArrayWord* allowed = area.GetTabulon()->GetAllowedCommands();
    // A list that is there but empty differs from no list at all: the unknown name is dropped, and
    // the restriction itself stays.
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->GetCount(), 0);
}

// The numbers go in from 20000 down to 1, the reverse of the order in which they are kept, and the
// methods are one name repeated. The counts are still 20000 each, so equal entries are kept and
// not merged.
TEST_F(InterfaceCommands, LongAllowedListsAreSortedOnce)
{
    tbPlugIn& area = Open();
    // Each element used to sort the whole list again: 20,000 took 22 s in the release build.
    Run(R"(
        qx.method("Known", function() return 0 end)
        local numbers, methods = {}, {}
        for i = 1, 20000 do numbers[i], methods[i] = 20001 - i, "Known" end
        started = os.clock()
        zivu.SetAllowedCommands(area, numbers)
        zivu.SetAllowedMethods(area, methods)
        local took = os.clock() - started
        assert(took < 5, took .. " s")
    )");
    const tbTabulon& view = *area.GetTabulon();
    const VArrayWord* commands = view.GetAllowedCommands();
    const VArrayWord* methods = view.GetAllowedMethods();
    ASSERT_TRUE(commands && methods);
    ASSERT_EQ(commands->GetCount(), 20000);
    EXPECT_EQ(methods->GetCount(), 20000);
    // Positions count from 1, so the first pair compared is 1 and 2. The first pair out of order
    // ends the test, which spares it thousands of further messages.
    for (int32_t position = 2; position <= commands->GetCount(); ++position)
        ASSERT_LE(commands->GetWord(position - 1), commands->GetWord(position)) << position;
    // Find gives a position counted from 1, so anything above 0 means that the number is in the
    // list.
    EXPECT_GT(commands->Find(int16_t(1234)), 0);
}

} // namespace
