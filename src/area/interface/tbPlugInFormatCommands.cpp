// The area's format commands: alignment, number and text formats, fonts and faces, cell styles, borders and page
// breaks. A style change sets only the fields it changes, with undo, and is what Repeat applies next.

#include "area/tbPlugIn.h"

#include "area/interface/RunViewDialog.h"
#include "dialogs/styles/tbCellBorderDialog.h"
#include "dialogs/styles/tbDefaultStyleDialog.h"
#include "dialogs/styles/tbStyleDialog.h"
#include "dialogs/tbDialogs.h"
#include "host/VEngine.h"
#include "host/language/VEngineCallback.h"
#include "host/requests/VEngineReport.h"
#include "model/borders/tbBorder.h"
#include "model/cells/tbCellData.h"
#include "model/printing/tbPrintSettings.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"
#include "model/undo/FormatUndo.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/tbEditBox.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

namespace {

tbStyle StyleWithAlignment(uint8_t alignment)
{
    tbStyle style;
    style.GetAlignment().SetHAlignment(alignment);
    return style;
}

constexpr int32_t kLargestFontSize = 127;

} // namespace

// ---- Styles

void tbPlugIn::ApplyStyle(const tbStyle& style, int32_t repeatCommand)
{
    tbTabulon& view = *GetTabulon();
    view.RecordUndo<tbUndoStyle>();
    view.AddSelectedCellsStyle(style);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    view.SetRepeatCommand(repeatCommand, std::make_unique<tbStyleObject>(style));
}

void tbPlugIn::ApplyFontToEditBox(const tbStyle& change)
{
    tbTabulon& view = *GetTabulon();
    tbEditBox* editor = view.GetEditBox();
    if (!editor)
        return;
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    tbStyle style = change;
    tbStyle current;
    view.GetCellStyle(current, column, row, true);
    style.Merge(current);
    editor->SetStyle(style);
    editor->AskFocus();
}

bool tbPlugIn::_DoSetAlignment(intptr_t choice)
{
    const auto alignment = static_cast<uint8_t>(choice - kUserAlignStandard);
    ApplyStyle(StyleWithAlignment(alignment), static_cast<int32_t>(choice));
    return true;
}

bool tbPlugIn::_DoFormatNumber(intptr_t choice)
{
    tbStyle style;
    switch (choice) {
    case kUserFormatDecimals: style.GetFormat().SetNumericFormat(tbFormat::kTwoDecimals); break;
    case kUserFormatPercent: style.GetFormat().SetNumericFormat(tbFormat::kPercent); break;
    case kUserFormatThousands: style.GetFormat().SetNumericFormat(tbFormat::kMoney); break;
    default: break;
    }
    ApplyStyle(style, static_cast<int32_t>(choice));
    return true;
}

bool tbPlugIn::_DoFormatString(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCommand* command = FindCommand(kUserFormatString);
    if (!command)
        return true;
    if (tbEditBox* editor = view.GetEditBox())
        editor->AskFocus();
    int32_t format = command->FindValueInChoiceList();
    if (format < 1) {
        VText pattern;
        command->GetString(pattern);
        format = view.AddCustomFormat(pattern);
    }
    tbStyle style;
    style.GetFormat().SetNumericFormat(static_cast<uint16_t>(format));
    ApplyStyle(style, kUserFormatString);
    return true;
}

bool tbPlugIn::_DoCellShowHide(bool show)
{
    tbStyle style;
    style.SetHidden(show ? kFlagOff : kFlagOn);
    // Each records itself, so that Repeat does what the user did last.
    ApplyStyle(style, show ? kUserShowCells : kUserHideCells);
    GetTabulon()->UpdateInputEditor(RedrawMode::kNow);
    return true;
}

bool tbPlugIn::_DoCellLockUnlock(bool lock)
{
    tbStyle style;
    style.SetLocked(lock ? kFlagOn : kFlagOff);
    ApplyStyle(style, lock ? kUserLockCells : kUserUnlockCells);
    GetTabulon()->UpdateInputEditor(RedrawMode::kNow);
    return true;
}

bool tbPlugIn::_DoCellsStyle(intptr_t)
{
    return RunViewDialog<tbStyleDialog>();
}

bool tbPlugIn::_DoDefaultStyle(intptr_t)
{
    return RunViewDialog<tbDefaultStyleDialog>();
}

bool tbPlugIn::_DoFontName(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCommand* command = FindCommand(kUserFontName);
    if (!command)
        return true;
    VText name;
    command->GetString(name);
    tbStyle style;
    {
        const StUndoGroup group(view);
        view.RecordUndo<tbUndoStyle>();
        view.RecordUndo<tbUndoFontName>();
        style.GetFont().SetFontID(view.AddFontName(name));
        ApplyFontToEditBox(style);
        view.AddSelectedCellsStyle(style);
        if (view.IsAutoRowsHeight())
            view.AdjustSelectedRowsHeight();
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    view.SetRepeatCommand(kUserFontName, std::make_unique<tbStyleObject>(style));
    return true;
}

bool tbPlugIn::_DoFontSize(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCommand* command = FindCommand(kUserFontSize);
    const int32_t size = command ? command->GetLong() : 0;
    if (size < 1 || size > kLargestFontSize) {
        VSystem::Beep();
        return true;
    }
    tbStyle style;
    style.GetFont().SetSize(static_cast<uint8_t>(size));
    ApplyFontToEditBox(style);
    {
        const StUndoGroup group(view);
        view.RecordUndo<tbUndoStyle>();
        view.AddSelectedCellsStyle(style);
        if (view.IsAutoRowsHeight())
            view.AdjustSelectedRowsHeight();
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    view.SetRepeatCommand(kUserFontSize, std::make_unique<tbStyleObject>(style));
    return true;
}

bool tbPlugIn::_DoStyleSheet(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCommand* command = FindCommand(kUserStyleSheet);
    if (!command)
        return true;
    if (tbEditBox* editor = view.GetEditBox())
        editor->AskFocus();
    VText name;
    command->GetString(name);
    const uint16_t sheet = view.FindStyleSheet(name);
    tbStyle style;
    {
        const StUndoGroup group(view);
        view.RecordUndo<tbUndoStyle>();
        if (sheet != kIDUnset) {
            style.SetBaseStyle(sheet);
            view.AddSelectedCellsStyle(style);
        } else {
            // The entry for no style sheet takes the styles away.
            view.ClearSelectedCellsStyle();
        }
        if (view.IsAutoRowsHeight())
            view.AdjustSelectedRowsHeight();
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    view.SetRepeatCommand(kUserStyleSheet, std::make_unique<tbStyleObject>(style));
    return true;
}

namespace {

/// The face that a switch of the style tool bar sets, from the switch's value.
template <class Set>
tbStyle FaceStyle(const VCommand* command, Set set)
{
    tbStyle style;
    set(style.GetFont().GetFace(), command && command->GetLong() != 0 ? kFlagOn : kFlagOff);
    return style;
}

} // namespace

bool tbPlugIn::_DoFontBold(intptr_t)
{
    const tbStyle style = FaceStyle(FindCommand(kUserFontBold), [](tbFace& face, uint8_t flag) { face.SetBold(flag); });
    ApplyFontToEditBox(style);
    ApplyStyle(style, kUserFontBold);
    return true;
}

bool tbPlugIn::_DoFontItalic(intptr_t)
{
    const tbStyle style =
        FaceStyle(FindCommand(kUserFontItalic), [](tbFace& face, uint8_t flag) { face.SetItalic(flag); });
    ApplyFontToEditBox(style);
    ApplyStyle(style, kUserFontItalic);
    return true;
}

bool tbPlugIn::_DoFontUnderline(intptr_t)
{
    const tbStyle style =
        FaceStyle(FindCommand(kUserFontUnderline), [](tbFace& face, uint8_t flag) { face.SetUnderline(flag); });
    ApplyFontToEditBox(style);
    ApplyStyle(style, kUserFontUnderline);
    return true;
}

// ---- Borders and page breaks

bool tbPlugIn::QuickBorder(int32_t command)
{
    tbTabulon& view = *GetTabulon();
    const tbEdge edge = view.GetLastEdge();
    tbBorder border;
    const bool outline = command != kUserBorderBottom;
    if (command == kUserBorderNone) {
        border = tbBorder(tbEdge(TBEdgeStyle::kNone, 0));
    } else {
        border.SetBottom(edge);
        if (outline) {
            border.SetLeft(edge);
            border.SetRight(edge);
            border.SetTop(edge);
        }
        if (command == kUserBorderColumns || command == kUserBorderAll)
            border.SetVInner(edge);
        if (command == kUserBorderRows || command == kUserBorderAll)
            border.SetHInner(edge);
    }
    view.SetSelectedCellsBorder(border, true);
    return true;
}

bool tbPlugIn::_DoBorderBottom(intptr_t)
{
    return QuickBorder(kUserBorderBottom);
}
bool tbPlugIn::_DoBorderFrame(intptr_t)
{
    return QuickBorder(kUserBorderFrame);
}
bool tbPlugIn::_DoBorderColumns(intptr_t)
{
    return QuickBorder(kUserBorderColumns);
}
bool tbPlugIn::_DoBorderRows(intptr_t)
{
    return QuickBorder(kUserBorderRows);
}
bool tbPlugIn::_DoBorderAll(intptr_t)
{
    return QuickBorder(kUserBorderAll);
}
bool tbPlugIn::_DoBorderNone(intptr_t)
{
    return QuickBorder(kUserBorderNone);
}

bool tbPlugIn::_DoBorderDialog(intptr_t)
{
    return RunViewDialog<tbCellBorderDialog>();
}

bool tbPlugIn::_DoBorderKind(intptr_t style)
{
    if (style < 0 || style > static_cast<intptr_t>(TBEdgeStyle::kLast))
        return true;
    tbEdge edge = GetTabulon()->GetLastEdge();
    edge.SetStyle(static_cast<TBEdgeStyle>(style));
    GetTabulon()->SetLastEdge(edge);
    if (VCommand* kind = FindCommand(kUserBorderKind))
        kind->SetLong(nullptr, static_cast<int32_t>(style), RedrawMode::kInvalidate);
    return true;
}

bool tbPlugIn::_DoBorderColor(intptr_t)
{
    const VCommand* color = FindCommand(kUserBorderColor);
    if (!color)
        return true;
    tbEdge edge = GetTabulon()->GetLastEdge();
    edge.SetColor(static_cast<RGBLong>(color->GetLong()));
    GetTabulon()->SetLastEdge(edge);
    return true;
}

bool tbPlugIn::_DoPageBreakColumn(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    view.ToggleColumnPageBreak(column);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoPageBreakRow(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    view.ToggleRowPageBreak(row);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}
