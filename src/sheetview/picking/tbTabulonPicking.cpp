// Picking references while a formula is typed: a drag over cells or headers writes the reference of what it covered
// at the caret of the editor in use, joined to what precedes it.
#include "core/strings/VString.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/tbEditBox.h"
#include "sheetview/picking/tbFormulaDragger.h"
#include "system/resources/VResourceFile.h"

namespace {

/// The function templates; this item is opened around a range picked just after the equals sign.
constexpr int16_t kFunctionTemplates = 12258;
constexpr int16_t kRangeFunctionItem = 17;

/// After these a reference is an operand already; after anything else it is added with "+".
bool IsOperatorBefore(char16_t character)
{
    switch (character) {
    case u'#':
    case u'%':
    case u'&':
    case u'(':
    case u'*':
    case u'+':
    case u'-':
    case u'/':
    case u':':
    case u';':
    case u'<':
    case u'=':
    case u'>':
    case u'\\':
    case u'^':
    case u'|':
    case u'~':
    case u'\u00AC':
    case u'\u00F7':
    case u'\u2260': return true;
    default: return false;
    }
}

VText CellReference(int32_t column, int32_t row)
{
    VText text;
    VCellView::ColumnNumberToString(text, column);
    text.AppendLong(row);
    return text;
}

} // namespace

void tbTabulon::SelectFormulaCells(VCellScrolledView* strip, int32_t, int32_t, VClic& clic)
{
    VSplittedPane* pane = strip ? strip->GetPane() : nullptr;
    if (!pane)
        return;
    tbFormulaDragger::Kind kind;
    if (strip == GetCellArea(pane))
        kind = tbFormulaDragger::Kind::kCells;
    else if (strip == pane->GetLeftFrame())
        kind = tbFormulaDragger::Kind::kRows;
    else if (strip == pane->GetTopFrame())
        kind = tbFormulaDragger::Kind::kColumns;
    else
        return;

    VCellRange range;
    {
        tbFormulaDragger dragger(*this, *strip, kind, clic);
        dragger.Run();
        dragger.GetTargetRange(range);
    }
    const bool single = range.GetLeft() == range.GetRight() && range.GetTop() == range.GetBottom();

    VTextEditor* editor = nullptr;
    if (IsEntryBarFocused() && IsInputEditorShown())
        editor = fInputEditor;
    else if (fEditBox)
        editor = fEditBox;
    if (!editor)
        return;

    VText text;
    bool closes = false;
    const int32_t caret = editor->GetSelectionStart();
    if (caret >= 3) {
        if (!IsOperatorBefore(editor->GetChar(caret)))
            text += '+';
    } else if (VText whole; !single && (editor->GetText(whole), whole == "=")) {
        text.FromStrListResource(*gResFile, kFunctionTemplates, kRangeFunctionItem);
        if (!text.IsEmpty())
            text.SetLength(text.GetLength() - 1);
        closes = true;
    }
    text += CellReference(range.GetLeft(), range.GetTop());
    if (!single) {
        text += ':';
        text += CellReference(range.GetRight(), range.GetBottom());
    }
    if (closes)
        text += ')';

    editor->SetText(text, false);
    editor->SetChanged(true);
    VText whole;
    editor->GetText(whole);
    if (editor == fEditBox) {
        if (fInputEditor && IsInputEditorShown()) {
            fInputEditor->SetUnfilteredText(whole, true);
            fInputEditor->Redraw(RedrawMode::kNow);
        }
    } else {
        UpdateCurrentCellInput(whole);
    }
}
