// What the menus and tool bars of an area show: each command's state follows the selection, the current cell's style
// and what the language has switched off. A refresh sets about a hundred states, so most changes ask for one a few
// ticks later, and the commands of a hidden tool bar change without a repaint.

#include "area/tbPlugIn.h"

#include "dialogs/tbSearchDialogs.h"
#include "graphics/painters/VPainter.h"
#include "host/VEngine.h"
#include "model/borders/tbEdge.h"
#include "model/names/tbCellNameList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/docking/VStatusBar.h"

#include <utility>

namespace {

constexpr uint32_t kUpdateDelay = 6;

/// Items of kSheetMessages, and the list that names the full-screen switch.
constexpr int16_t kNoStyleSheet = 17;
constexpr int16_t kAddColumnBreak = 38;
constexpr int16_t kRemoveColumnBreak = 39;
constexpr int16_t kAddRowBreak = 40;
constexpr int16_t kRemoveRowBreak = 41;
constexpr int16_t kScreenModeNames = 12264;
constexpr int16_t kGoFullScreen = 1;
constexpr int16_t kBackToForm = 2;

/// The numeric formats that the number tool bar offers, in the order of kUserFormatDecimals and on.
constexpr uint16_t kBarFormats[] = {tbFormat::kTwoDecimals, tbFormat::kPercent, tbFormat::kMoney};

/// Sets the states of a refresh. A command of a hidden tool bar changes without a repaint.
class StateSetter {
public:
    StateSetter(tbPlugIn& area, tbTabulon& view, RedrawMode mode)
        : fArea(area)
        , fView(view)
        , fMode(mode)
    {
    }

    /// What the language allows, and the condition.
    void Enable(int32_t command, bool condition, int16_t gate = 0) const
    {
        if (VCommand* found = fArea.FindCommand(command))
            found->SetEnabled(fView.GetCommandStatus(command) && condition, ModeFor(gate));
    }

    void EnableRange(int32_t first, int32_t last, bool condition, int16_t gate = 0) const
    {
        for (int32_t command = first; command <= last; ++command)
            Enable(command, condition, gate);
    }

    void SetLong(int32_t command, int32_t value, int16_t gate = 0) const
    {
        if (VCommand* found = fArea.FindCommand(command))
            found->SetLong(nullptr, value, ModeFor(gate));
    }

    void SetText(int32_t command, const VString& text, int16_t gate = 0) const
    {
        if (VCommand* found = fArea.FindCommand(command))
            found->SetString(nullptr, text, ModeFor(gate));
    }

    void SetName(int32_t command, int16_t item) const
    {
        VText name;
        gResFile->GetString(name, kSheetMessages, item);
        if (VCommand* found = fArea.FindCommand(command))
            found->SetName(name, fMode);
    }

private:
    RedrawMode ModeFor(int16_t gate) const
    {
        return gate == 0 || fArea.IsToolBarVisibleToUser(gate) ? fMode : RedrawMode::kNone;
    }

    tbPlugIn& fArea;
    tbTabulon& fView;
    RedrawMode fMode;
};

/// Whether the corners of the range keep out of the linked range, so that cells may go in or out there. Whole rows
/// must keep out of the linked rows, whichever columns are linked: the records fill them.
bool IsInsertable(const tbTabulon& view, const VCellRange& range)
{
    if (!view.GetLinkedRange())
        return true;
    if (range.IsWholeRows() && view.HoldsLinkedRows(range.GetTop(), range.GetBottom()))
        return false;
    const bool left = view.IsLinkedRangeColumn(range.GetLeft());
    const bool top = view.IsLinkedRangeRow(range.GetTop());
    const bool right = range.GetRight() == range.GetLeft() ? left : view.IsLinkedRangeColumn(range.GetRight());
    const bool bottom = range.GetBottom() == range.GetTop() ? top : view.IsLinkedRangeRow(range.GetBottom());
    return !((left && top) || (left && bottom) || (right && top) || (right && bottom));
}

int32_t AlignmentChoice(const tbStyle& style)
{
    const uint8_t alignment = style.GetAlignment().GetHAlignment();
    return alignment <= tbAlignment::kRight ? kUserAlignStandard + alignment : 0;
}

int32_t FormatChoice(const tbStyle& style)
{
    const uint16_t format = style.GetFormat().GetNumericFormat();
    for (size_t choice = 0; choice < std::size(kBarFormats); ++choice) {
        if (format == kBarFormats[choice])
            return kUserFormatDecimals + static_cast<int32_t>(choice);
    }
    return 0;
}

} // namespace

void tbPlugIn::InitInterface()
{
    // The stored properties of a new area reach it before its bars exist.
    fInterfaceBuilt = true;
    for (const auto& [bar, shown] : std::exchange(fPendingBars, {}))
        ShowBarForUser(bar, shown);
    tbTabulon* view = GetTabulon();
    if (!IsTabulon() || !view)
        return;
    view->UpdateStyleSheetList();
    if (VCommand* sheets = FindCommand(kUserStyleSheet); sheets && sheets->GetChoiceList())
        sheets->SetValueFromChoiceList(nullptr, 1, RedrawMode::kNone);
    const tbEdge& edge = view->GetLastEdge();
    if (VCommand* kind = FindCommand(kUserBorderKind))
        kind->SetLong(nullptr, static_cast<int32_t>(edge.GetStyle()), RedrawMode::kNone);
    if (VCommand* color = FindCommand(kUserBorderColor))
        color->SetLong(nullptr, static_cast<int32_t>(edge.GetColor()), RedrawMode::kNone);
}

void tbPlugIn::UpdateInterface(RedrawMode mode)
{
    _UpdateTabulInterface(mode);
    fInterfaceUpdateDue.reset();
}

void tbPlugIn::UpdateInterface(bool now)
{
    if (!now) {
        fInterfaceUpdateDue = VSystem::GetCurrentTicks() + kUpdateDelay;
        return;
    }
    if (IsTabulon())
        _UpdateTabulInterface(RedrawMode::kNow);
    fInterfaceUpdateDue.reset();
}

int32_t tbPlugIn::GetAllowedEditCommands() const
{
    const tbTabulon* view = GetTabulon();
    if (!view || !IsTabulon())
        return VPlugIn::GetAllowedEditCommands();
    int32_t allowed = 0;
    for (int32_t command = kUndoCommand; command <= kSelectAllCommand; ++command) {
        if (view->GetCommandStatus(command))
            allowed |= 1 << (command - kUndoCommand);
    }
    return allowed;
}

void tbPlugIn::_UpdateTabulInterface(RedrawMode mode)
{
    tbTabulon* viewPointer = GetTabulon();
    if (!viewPointer || !IsTabulon())
        return;
    tbTabulon& view = *viewPointer;
    const StateSetter state(*this, view, mode);

    state.Enable(kUserFileSave, true, kStandardBarID);
    state.EnableRange(kUserClearExportRange, kUserShowExportRange, !view.IsExportRangesEmpty());
    state.EnableRange(kUserClearPrintRange, kUserShowPrintRange, view.GetPrinterSettings().GetRanges().GetCount() > 0);
    state.SetLong(kUserComputeMode, view.GetComputeNow());
    state.Enable(kUserSearchNext, tbSearchDialog::CanSearchNext());
    state.Enable(kUserReplaceNext, tbReplaceDialog::CanReplaceNext());
    state.Enable(kUserGotoNamedCell, view.GetCellNamesList().GetCount() > 0);

    const int32_t ranges = view.GetSelRangesCount();
    const bool selection = ranges > 0;
    state.Enable(kUserSetExportRange, selection);
    state.Enable(kUserSetPrintRange, selection);
    for (const int32_t command : {kUserClearFormula, kUserClearFormat, kUserClearBorder, kUserClearDialog})
        state.Enable(command, selection);
    state.EnableRange(kUserColumnWidth, kUserCellsStyle, selection);
    state.EnableRange(kUserAlignStandard, kUserAlignRight, selection, kNumberBarID);
    state.EnableRange(kUserFontName, kUserFontUnderline, selection, kStyleBarID);
    state.EnableRange(kUserFormatDecimals, kUserFormatThousands, selection, kNumberBarID);
    state.Enable(kUserFormatString, selection, kNumberBarID);
    state.Enable(kUserBorderDialog, selection);
    state.EnableRange(kUserBorderBottom, kUserBorderNone, selection, kBorderBarID);
    state.Enable(kUserImportFields, selection);

    const bool fillable = selection && !view.IsSelectionMoreThanSingleLinkedCell();
    for (const int32_t command : {kUserClearValue, kUserClearAll, kUserCopyBottom, kUserCopyRight})
        state.Enable(command, fillable);
    if (view.CountSelectedPictures() > 0)
        state.Enable(kUserClearAll, true);

    const bool one = ranges == 1;
    VCellRange first;
    const bool sortable = one && view.GetNthSelRange(first, 1) && !view.HoldsLinkedCells(first);
    state.Enable(kUserSortUp, sortable, kStandardBarID);
    state.Enable(kUserSortDown, sortable, kStandardBarID);
    state.Enable(kUserSortDialog, sortable);
    const bool insertable = one && view.GetNthSelRange(first, 1) && IsInsertable(view, first);
    for (const int32_t command : {kUserInsertCells, kUserInsertColumns, kUserDeleteColRows})
        state.Enable(command, insertable);
    // Rows go in across the whole sheet: among the linked rows they would part the records from the cells beside them,
    // whichever columns are selected.
    state.Enable(kUserInsertRows, insertable && !view.IsLinkedRangeRow(first.GetTop()));
    state.Enable(kUserMoveCells, ranges == 2);

    state.SetLong(kUserShowHideColHeaders, view.IsColHeadersVisibleToUser());
    state.SetLong(kUserShowHideRowHeaders, view.IsRowHeadersVisibleToUser());
    state.SetLong(kUserShowHideGrid, view.IsGridVisible());
    state.SetLong(kUserShowHideVScrollBar, view.IsVScrollBarsVisibleToUser());
    state.SetLong(kUserShowHideHScrollBar, view.IsHScrollBarsVisibleToUser());
    state.SetLong(kUserShowHidePageBreaks, view.IsPageBreaksVisible());
    state.SetLong(kUserShowHideRefs, view.IsRefsVisible());
    state.SetLong(kUserShowHidePictures, view.IsGraphicsVisible());
    state.SetLong(kUserZoom, view.GetZoom());
    state.SetLong(kUserLinkFieldColumns, view.GetLinkedRangeKind() == tbTabulon::kLinkedFields);
    state.SetLong(kUserLinkArrayColumns, view.GetLinkedRangeKind() == tbTabulon::kLinkedArrays);
    state.Enable(kUserInsertSum, view.IsEditingFormula());

    tbStyle common;
    view.GetSelectedCellsStyle(common, false);
    state.SetLong(kUserAlignment, AlignmentChoice(common), kNumberBarID);
    state.SetLong(kUserFormatNumber, FormatChoice(common), kNumberBarID);
    const uint16_t format = common.GetFormat().GetNumericFormat();
    if (VCommand* formats = FindCommand(kUserFormatString)) {
        const RedrawMode formatMode = IsToolBarVisibleToUser(kNumberBarID) ? mode : RedrawMode::kNone;
        VText pattern;
        if (format >= 1 && format <= 255 && formats->GetChoiceList())
            formats->SetValueFromChoiceList(nullptr, format, formatMode);
        else {
            if (format >= tbFormat::kFirstCustom && format != kIDUnset)
                view.FindCustomFormat(format, pattern);
            formats->SetString(nullptr, pattern, formatMode);
        }
    }

    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    tbStyle current;
    view.GetCellStyle(current, column, row, true);
    const tbFont& font = current.GetFont();
    VText text;
    if (font.GetFontID() != kIDUnset)
        view.FindFontName(font.GetFontID(), text);
    state.SetText(kUserFontName, text, kStyleBarID);
    text.Clear();
    if (font.GetSize() != kCodeUnset)
        text.FromLong(font.GetSize());
    state.SetText(kUserFontSize, text, kStyleBarID);
    if (current.GetBaseStyle() == kIDUnset || !view.GetStyleSheetName(current.GetBaseStyle(), text))
        gResFile->GetString(text, kSheetMessages, kNoStyleSheet);
    state.SetText(kUserStyleSheet, text, kStyleBarID);
    state.SetLong(kUserFontBold, font.GetFace().GetBold() == kFlagOn, kStyleBarID);
    state.SetLong(kUserFontItalic, font.GetFace().GetItalic() == kFlagOn, kStyleBarID);
    state.SetLong(kUserFontUnderline, font.GetFace().GetUnderline() == kFlagOn, kStyleBarID);

    const bool locked = current.GetLocked() == kFlagOn;
    const bool hidden = current.GetHidden() == kFlagOn;
    state.Enable(kUserLockCells, !locked);
    state.Enable(kUserUnlockCells, locked);
    state.Enable(kUserShowCells, hidden);
    state.Enable(kUserHideCells, !hidden);
    state.EnableRange(kUserHideColumns, kUserShowRows, true);

    state.SetName(kUserPageBreakColumn,
                  column > 0 && view.IsColumnPageBreak(column) ? kRemoveColumnBreak : kAddColumnBreak);
    state.SetName(kUserPageBreakRow, row > 0 && view.IsRowPageBreak(row) ? kRemoveRowBreak : kAddRowBreak);
    view.UpdateUndoCommands(mode);
}

void tbPlugIn::UpdateDisplayMenuInterface()
{
    const auto show = [&](int32_t command, int16_t bar, RedrawMode mode) {
        if (VCommand* found = FindCommand(command))
            found->SetLong(nullptr, IsToolBarVisibleToUser(bar), mode);
    };
    if (VCommand* menus = FindCommand(kUserShowHideMenus))
        menus->SetLong(nullptr, GetMenuBar() && GetMenuBar()->IsVisibleToUser(), RedrawMode::kNow);
    show(kUserShowHideToolbarStandard, kStandardBarID, RedrawMode::kNow);
    show(kUserShowHideToolbarNumber, kNumberBarID, RedrawMode::kNow);
    show(kUserShowHideToolbarStyle, kStyleBarID, RedrawMode::kNow);
    show(kUserShowHideToolbarBorder, kBorderBarID, RedrawMode::kNow);
    show(kUserShowHideToolbarFormula, kEntryBarID, RedrawMode::kInvalidate);
}

bool tbPlugIn::IsStandardToolBarVisible() const
{
    return IsToolBarVisibleToUser(kStandardBarID);
}

void tbPlugIn::ShowBarAndDock(VToolBar& bar, bool shown)
{
    bar.SetVisibleToUser(shown);
    bar.SetVisible(shown);
    if (bar.GetResID() == kEntryBarID && GetTabulon()) {
        if (tbInputEditor* editor = GetTabulon()->GetInputEditor()) {
            editor->SetVisible(shown);
            editor->SetVisibleToUser(shown);
        }
        if (shown)
            GetTabulon()->UpdateInputEditor(RedrawMode::kNow);
    }
    DockToolbars();
}

void tbPlugIn::ShowBarForUser(int16_t bar, bool shown)
{
    VToolBar* found = bar == kMenuBarID ? GetMenuBar() : GetToolBar(bar);
    if (found)
        ShowBarAndDock(*found, shown);
    else if (!fInterfaceBuilt)
        fPendingBars[bar] = shown;
}

void tbPlugIn::_ShowHideToolBar(int16_t bar)
{
    if (VToolBar* found = GetToolBar(bar))
        ShowBarAndDock(*found, !found->IsVisibleToUser());
}

void tbPlugIn::ShowNumaMenuBar(bool shown)
{
    VMenuToolBar* menus = GetMenuBar();
    if (!menus)
        return;
    menus->SetVisibleToUser(shown);
    menus->SetVisible(shown);
    if (VToolBar* companion = GetToolBar(kMenuBarCompanionID)) {
        companion->SetVisibleToUser(shown);
        companion->SetVisible(shown);
    }
    DockToolbars();
}

void tbPlugIn::HideMenuBar()
{
    VMenuToolBar* menus = GetMenuBar();
    if (menus && menus->IsVisible())
        ShowBarAndDock(*menus, false);
}

void tbPlugIn::ShowStatusBar(bool shown)
{
    VStatusBar* bar = GetStatusBar();
    if (!bar || bar->IsVisible() == shown)
        return;
    bar->SetVisible(shown);
    DockToolbars();
}

namespace {

constexpr uint8_t kShownToUser = 1;
constexpr uint8_t kShownWhereItIs = 2;

uint8_t ShownState(const VFrame* bar)
{
    return bar ? uint8_t((bar->IsVisibleToUser() ? kShownToUser : 0) | (bar->IsVisible() ? kShownWhereItIs : 0)) : 0;
}

bool Reshow(VFrame* bar, uint8_t state)
{
    if (!bar || ShownState(bar) == state)
        return false;
    bar->SetVisibleToUser((state & kShownToUser) != 0);
    bar->SetVisible((state & kShownWhereItIs) != 0);
    return true;
}

} // namespace

ISheetArea::DocumentBars tbPlugIn::GetDocumentBars() const
{
    return {ShownState(GetMenuBar()), ShownState(GetToolBar(kMenuBarCompanionID)), ShownState(GetStatusBar())};
}

void tbPlugIn::SetDocumentBars(const DocumentBars& bars)
{
    bool changed = Reshow(GetMenuBar(), bars.menuBar);
    changed = Reshow(GetToolBar(kMenuBarCompanionID), bars.companion) || changed;
    changed = Reshow(GetStatusBar(), bars.statusBar) || changed;
    if (changed)
        DockToolbars();
}

void tbPlugIn::DoPaintMinimized(VPainter* painter)
{
    VText name;
    if (fInterprocess)
        gEngine->GetLocalizedString(EngineLocalizedString::kInterprocessPrefix, name);
    name += fVariableName;
    painter->SetStdFont(StdFont::kButton);
    painter->DrawTextBox(name, AlignStyle::kCenter, AlignStyle::kCenter, 0, 0, fWidth, fHeight);
}

tbTabulon* tbPlugIn::FollowScreenMode(int16_t swapName)
{
    VText name;
    gResFile->GetString(name, kScreenModeNames, swapName);
    if (VCommand* swap = FindCommand(kUserSwapScreenMode))
        swap->SetName(name, RedrawMode::kInvalidate);
    tbTabulon* view = GetTabulon();
    if (!view || !IsTabulon())
        return nullptr;
    view->EndInput(false);
    if (tbInputEditor* editor = view->GetInputEditor())
        editor->ChangeParentWindow(GetParentWindow());
    return view;
}

void tbPlugIn::DoInitFullScreenMode()
{
    if (!FollowScreenMode(kBackToForm))
        return;
    if (VCommand* menus = FindCommand(kUserShowHideMenus))
        menus->SetEnabled(false, RedrawMode::kInvalidate);
}

void tbPlugIn::DoDeInitFullScreenMode()
{
    tbTabulon* view = FollowScreenMode(kGoFullScreen);
    if (!view)
        return;
    // The switch comes back as the language last left it.
    if (VCommand* menus = FindCommand(kUserShowHideMenus))
        menus->SetEnabled(view->GetCommandStatus(kUserShowHideMenus), RedrawMode::kInvalidate);
}
