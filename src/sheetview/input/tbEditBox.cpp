// The text editor of a cell. Its text and the entry bar's stay equal while the entry runs: after each key that it
// handles, and each cut, paste or clear, it copies its text into the bar and echoes it into the cell.
#include "sheetview/input/tbEditBox.h"

#include "core/strings/VString.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/InputGeometry.h"
#include "sheetview/input/InputKeys.h"
#include "text/filters/VCompositeInputFilter.h"
#include "ui/commands/CommandIDs.h"
#include "ui/events/VKeySwitch.h"
#include "ui/scrolling/VViewScroller.h"

namespace {

bool IsArrow(KeyCode code)
{
    return code >= kKeyLeft && code <= kKeyDown;
}

/// Whether the arrow-key mode keeps the arrow in the editor when the caret is at the edge that it points to.
bool ModeKeepsArrow(TBArrowKeys mode, KeyCode code)
{
    const bool horizontal = code == kKeyLeft || code == kKeyRight;
    switch (mode) {
    case TBArrowKeys::kLeftRight: return horizontal;
    case TBArrowKeys::kUpDown: return !horizontal;
    case TBArrowKeys::kAll: return true;
    default: return false;
    }
}

} // namespace

tbEditBox::tbEditBox(VViewScroller* scroller, tbTabulon& view)
    : VTextEditor(scroller, true, true, true)
    , fView(view)
{
    fView.SetEditBox(this);
}

void tbEditBox::DoDispose()
{
    if (fView.GetEditBox() == this)
        fView.SetEditBox(nullptr);
    fView.ForgetInputBox(this);
    VTextEditor::DoDispose();
}

VFrame& tbEditBox::Holder() const
{
    return *GetParent();
}

void tbEditBox::SetStyle(const tbStyle& style)
{
    const uint16_t filterID = style.GetInputFilter();
    if (filterID != kNoInputFilter && filterID != kIDUnset) {
        const tbInputFilterList& filters = fView.GetInputFilterList();
        if (const tbInputFilter* filter = filters.LockAndFindInputFilter(filterID)) {
            VText pattern;
            filter->GetName(pattern);
            auto made = std::make_unique<VCompositeInputFilter>(pattern);
            fFilter = made.get();
            SetInputFilter(std::move(made));
            filters.Unlock();
        }
    }
    VText font;
    if (fView.GetFontName(style.GetFont().GetFontID(), font))
        SetFont(font, false);
    SetFontSize(style.GetFont().GetSize() * fView.GetScale(), false, true);
    SetFontFace(style.GetFont().GetFace().GetFaceBlock(), false);
}

bool tbEditBox::HasTemplate() const
{
    const VString* mask = fFilter ? fFilter->_GetInputMask() : nullptr;
    return mask && !mask->IsEmpty();
}

void tbEditBox::SelectFirstEditablePosition()
{
    if (!HasTemplate())
        return;
    if (const int32_t position = fFilter->_GetNextEditablePos(0); position != VInputFilter::kNoPosition)
        Select(position, position + 1);
}

void tbEditBox::SetValue(tbTabulon& view, const tbStyle& style, const VValue& value)
{
    if (value.GetValueKind() == kValueString) {
        VText text;
        value.ToString(text);
        SetText(text, true);
        return;
    }
    tbFormat format = style.GetFormat();
    format.AdjustForInput();
    format.SetTimeFlag(fTimeFlag);
    VText text;
    format.MakeValueString(&view, value, text);
    SetText(text, true);
}

std::unique_ptr<VValue> tbEditBox::GetInput()
{
    if (!HasChanged())
        return nullptr;
    auto text = std::make_unique<VText>();
    GetText(*text);
    return text;
}

bool tbEditBox::TakesKey(VKeySwitch& key, int32_t caret, bool& lineBreak) const
{
    const KeyCode code = key.GetKeyCode();
    if (IsArrow(code)) {
        if (!fView.IsTabulon())
            return true;
        const bool towardsStart = code == kKeyLeft || code == kKeyUp;
        const bool atEdge = (caret & (towardsStart ? kCursorAtStart : kCursorAtEnd)) != 0;
        return !atEdge || ModeKeepsArrow(fView.GetInputAK(), code);
    }
    switch (code) {
    case kKeyHome:
    case kKeyEnd:
    case kKeyBackspace:
    case kKeyForwardDelete: return true;
    case kKeyTab:
    case kKeyEnter: return false;
    case kKeyReturn: lineBreak = ReturnBreaksLine(fView.GetInputCR(), key); return lineBreak;
    default: return !key.GetCtrlKey() && key.GetUniChar() != 0;
    }
}

KeyResult tbEditBox::DoKey(VKeySwitch& key)
{
    // The key's callback, and the redraws on the way, may run host methods that end the input, and this box with it:
    // then the key has nothing left to edit.
    tbTabulon& view = fView;
    const auto gone = [&view, this] { return view.GetEditBox() != this || !view.IsInputOpen(); };
    if (view.IsTabulon() && (RaiseKeyEvent(view, key) || gone()))
        return KeyResult::kHandled;
    const int32_t caret = GetTextCursorPos();
    view.ShowCurrentCell(ShowCellKind::kNearest, true, RedrawMode::kNow);
    if (gone())
        return KeyResult::kHandled;

    bool lineBreak = false;
    if (!TakesKey(key, caret, lineBreak)) {
        NoteKeyEventRaised(view);
        return KeyResult::kNotHandled;
    }
    VKeySwitch taken = lineBreak ? WithoutCtrl(key) : key;
    const KeyResult result = VTextEditor::DoKey(taken);
    if (gone())
        return KeyResult::kHandled;
    if (taken.GetKeyCode() == kKeyReturn)
        SetChanged(true);
    if (lineBreak && result == KeyResult::kHandled)
        GrowByLine();
    if (result == KeyResult::kHandled)
        FollowText();
    else if (result == KeyResult::kNotHandled)
        NoteKeyEventRaised(view);
    return result;
}

bool tbEditBox::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    tbTabulon& view = fView;
    const bool handled = VTextEditor::DoCommand(sender, command, parameter);
    // Otherwise the bar keeps the old text, and an edit made there next would put it back over the cell's.
    const bool edits = command == kCutCommand || command == kPasteCommand || command == kClearCommand;
    if (handled && edits && view.GetEditBox() == this && view.IsInputOpen())
        FollowText();
    return handled;
}

/// The entry bar and the cell show what the editor holds.
void tbEditBox::FollowText()
{
    VText text;
    GetText(text);
    if (tbInputEditor* bar = fView.GetInputEditor(); bar && fView.IsInputEditorShown()) {
        bar->SetUnfilteredText(text, true);
        bar->Redraw(RedrawMode::kNow);
    }
    fView.SetFormulaMode(text[1] == u'=');
    fView.UpdateCurrentCellInput(text);
}

void tbEditBox::GrowByLine()
{
    int32_t column = 0;
    int32_t row = 0;
    fView.GetCurrentCell(column, row);
    tbStyle style;
    fView.GetCellStyle(style, column, row, true);
    const int32_t grown = Holder().GetHeight() + MeasureLineHeight(fView, style);
    if (grown <= GetRoomBelow(fView, Holder()))
        Holder().SetSize(Holder().GetWidth(), grown, RedrawMode::kNow);
}

void tbEditBox::DoWordBreak(int32_t oldCount, int32_t newCount)
{
    int32_t column = 0;
    int32_t row = 0;
    fView.GetCurrentCell(column, row);
    tbStyle style;
    fView.GetCellStyle(style, column, row, true);
    VFrame& holder = Holder();
    const int32_t lines = newCount - oldCount;

    if (style.GetWordWrap() == kFlagOn) {
        const int32_t lineHeight = MeasureLineHeight(fView, style);
        int32_t growth = lineHeight * lines;
        if (holder.GetHeight() + growth > GetRoomBelow(fView, holder))
            return;
        if (growth > 0) {
            VText text;
            GetUnfilteredText(text);
            int32_t width = holder.GetWidth();
            int32_t height = 0;
            MeasureText(fView, style, text, true, width, height);
            const int32_t needed = (height - holder.GetHeight()) / std::max(lineHeight, 1) + 1;
            if (needed < lines)
                growth = lineHeight * (needed - 1);
        }
        holder.SetSize(holder.GetWidth(), holder.GetHeight() + growth, RedrawMode::kNow);
        return;
    }
    if (lines <= 0)
        return;
    VText text;
    GetUnfilteredText(text);
    int32_t width = 0;
    int32_t height = 0;
    MeasureText(fView, style, text, false, width, height);
    if (width < holder.GetWidth())
        return;
    // The holder stands in its strip's content, which counts from the strip's origin.
    const StGridOrigin origin(fView, dynamic_cast<const VCellScrolledView*>(holder.GetParent()));
    const int32_t next = fView.FindCol(holder.GetX() + width, true);
    if (next <= 0)
        return;
    const int32_t widened = holder.GetWidth() + fView.GetColWidth(next, true);
    if (widened <= GetRoomRight(fView, holder))
        holder.SetSize(widened, holder.GetHeight(), RedrawMode::kNow);
}
