// Cell input: when a cell may be edited, what its editor starts with, how the editor is laid over the cell, and how
// the entry ends. At most one editor is open, and every start of input first commits the one before it. While the
// focus is in one of the view's own editors, the entry stays open.
#include "core/strings/VString.h"
#include "gridview/panes/VCellScrolledView.h"
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/ISheetPackage.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellValue.h"
#include "model/cells/tbCellVariable.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/InputGeometry.h"
#include "sheetview/input/tbEditBox.h"
#include "sheetview/input/tbEditBoxScroller.h"
#include "sheetview/input/tbPictBox.h"
#include "text/spelling/VNLSAPISpellChecker.h"
#include "text/spelling/tbSpellCheckerCom.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"

#include <exception>

namespace {

/// Vertical alignments of a style.
constexpr uint8_t kAlignMiddle = 2;
constexpr uint8_t kAlignBottom = 3;

/// Raises a count of nested activities for a scope, however the scope ends.
class StCounted {
public:
    explicit StCounted(int32_t& count)
        : fCount(count)
    {
        ++fCount;
    }
    ~StCounted() { --fCount; }
    StCounted(const StCounted&) = delete;
    StCounted& operator=(const StCounted&) = delete;

private:
    int32_t& fCount;
};

/// The area takes no events from the host for a scope, however the scope ends.
class StNoReentrance {
public:
    explicit StNoReentrance(ISheetArea& area)
        : fArea(area)
    {
        fArea.StopReentrance();
    }
    ~StNoReentrance() { fArea.AllowReentrance(); }
    StNoReentrance(const StNoReentrance&) = delete;
    StNoReentrance& operator=(const StNoReentrance&) = delete;

private:
    ISheetArea& fArea;
};

/// Gives the entry's editor the keys and the focus, and shows it. False when asking for the focus took it away.
bool OpenInputFrame(tbTabulon& view, VFrame& frame, RedrawMode mode)
{
    frame.SetKeyGrabber(&view);
    const std::weak_ptr<void> life = frame.WatchLife();
    frame.AskFocus();
    if (life.expired())
        return false;
    frame.Redraw(mode);
    view.SetFocusNotify(true);
    return true;
}

} // namespace

bool tbTabulon::IsSelectionEnterable() const
{
    tbStyle common;
    bool first = true;
    for (const VCellRange& range : fSelection) {
        if (GetRangeStyle(range, common, first, true))
            break;
    }
    return common.GetLocked() != kFlagOn;
}

ValueKind tbTabulon::GetCellValueKind(int32_t column, int32_t row)
{
    if (IsLinkedRangeCell(column, row)) {
        const auto value = GetLinkedColumn(column)->GetRowValue(*this, GetLinkedRow(row), *fLinkedRange);
        return value ? value->GetValueKind() : kValueEmpty;
    }
    tbCellData* data = GetCellData(column, row);
    return data ? data->GetValueKind(*this, column, row) : kValueEmpty;
}

std::unique_ptr<VValue> tbTabulon::GetCellEditValue(int32_t column, int32_t row)
{
    if (IsLinkedRangeCell(column, row))
        return GetCellValue(column, row);
    tbCellData* data = GetCellData(column, row);
    if (!data)
        return nullptr;
    if (data->IsAFormula()) {
        auto text = std::make_unique<VText>();
        data->GetEditString(*text, *this, column, row);
        return text;
    }
    if (data->IsAVariable()) {
        const auto& variable = static_cast<const tbCellVariable&>(*data);
        if (!variable.IsAllowedIn(*this))
            return std::make_unique<VText>(variable.GetRefString(false));
    }
    if (data->IsAValue())
        return static_cast<const tbCellValue&>(*data).GetEntryClone(*this, column, row);
    return data->GetValueClone(*this, column, row);
}

void tbTabulon::SelectLinkedRecord()
{
    if (fLinkedRange && fLinkedRange->GetMasterTable() != 0 && IsLinkedRangeRow(fCurrentRow))
        gEngine->GotoRecordInSelection(fLinkedRange->GetMasterTable(), GetLinkedRow(fCurrentRow));
}

bool tbTabulon::InitInput(bool fill)
{
    fSkipCell = false;
    SelectLinkedRecord();
    return BuildInputBox(fill);
}

bool tbTabulon::BuildInputBox(bool fill)
{
    // The editor asks for the focus, and the frame that holds it commits what it holds as it lets go: a zoom typed in
    // the tool bar does, and a zoom ends the entry, with the editor just built. By then the holder has let go, so the
    // editor is built once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!HasCurrentCell())
            return false;
        ShowCurrentCell(ShowCellKind::kNearest, true, RedrawMode::kNow);
        std::unique_ptr<VValue> value = GetCellEditValue(fCurrentColumn, fCurrentRow);
        const bool hadValue = value != nullptr;
        std::unique_ptr<VValue> shown = fill && value ? value->Clone() : nullptr;
        tbInputBox* box = _BuildInputBox(fCurrentColumn, fCurrentRow, std::move(shown), value.get());
        fInputBox = box;
        fInputOpen = true;
        if (OpenInputFrame(*this, box->GetFrame(), RedrawMode::kNow))
            return hadValue;
    }
    return false;
}

tbInputBox* tbTabulon::_BuildInputBox(int32_t column, int32_t row, std::unique_ptr<VValue> value,
                                      const VValue* measured)
{
    tbStyle style;
    GetCellStyle(style, column, row, true);

    // A picture that an entry kept goes back to a picture editor, whatever the cell holds meanwhile.
    if (GetCellValueKind(column, row) == kValueImage || (value && value->GetValueKind() == kValueImage)) {
        auto* box = new tbPictBox(this, *this);
        if (value)
            box->SetValue(*this, style, *value);
        SetCellFrame(column, row, box, true, true);
        return box;
    }

    auto* scroller = new tbEditBoxScroller(this);
    SetCellFrame(column, row, scroller, true, true);

    int16_t ascent = 0;
    const int32_t lineHeight = MeasureLineHeight(*this, style, &ascent);
    const int32_t roomRight = GetRoomRight(*this, *scroller);
    const int32_t roomBelow = GetRoomBelow(*this, *scroller);
    const bool wraps = style.GetWordWrap() == kFlagOn;

    int32_t frameWidth = scroller->GetWidth();
    const int32_t frameHeight = scroller->GetHeight();
    int32_t textHeight = lineHeight;
    VText measuredText;
    if (measured)
        measured->ToString(measuredText);
    if (!measuredText.IsEmpty()) {
        int32_t textWidth = wraps ? GetColWidth(column, true) : 0;
        MeasureText(*this, style, measuredText, wraps, textWidth, textHeight);
        for (int32_t next = column + 1; textWidth > frameWidth && next <= GetCellColCount(); ++next) {
            const int32_t added = GetColWidth(next, true);
            if (frameWidth + added > roomRight) {
                frameWidth = roomRight;
                break;
            }
            frameWidth += added;
        }
    }

    int32_t offset = 0;
    switch (style.GetAlignment().GetRealVAlignment(this)) {
    case kAlignBottom: offset = frameHeight - textHeight - 2; break;
    case kAlignMiddle: offset = static_cast<int32_t>(std::floor((frameHeight - textHeight) / 2.0)) - 1; break;
    default: break;
    }
    int32_t top = scroller->GetY();
    int32_t height = textHeight;
    if (textHeight <= GetRowHeight(row, true))
        top += offset;
    else
        height = std::min(textHeight, roomBelow);
    scroller->SetCoords(scroller->GetX(), top, frameWidth - 1, height, RedrawMode::kNone);

    auto* editor = new tbEditBox(scroller, *this);
    scroller->SetUserFrame(editor, true);
    editor->SetMargins(1, 0);
    editor->AdjustLineHeight(static_cast<int16_t>(lineHeight - 1), ascent);
    editor->UseNativeFontSize(true);
    // The filter comes before the value, so that a template shows with the value in it.
    editor->SetStyle(style);
    if (value)
        editor->SetValue(*this, style, *value);
    else if (editor->HasTemplate())
        editor->SetText(VText(), true);
    editor->SetChanged(false);
    editor->SelectFirstEditablePosition();
    return editor;
}

void tbTabulon::BeginInput(int32_t column, int32_t row, VKeySwitch& key)
{
    EndInput(false);
    if (!IsCellEnterable(column, row) || fSkipCell)
        return;
    InitInput(key.GetKeyCode() == kKeyEnter);
    if (fInputBox && key.GetUniChar() != 0) {
        if (IsTabulon())
            AllowEventCallBack(TBEvent::kKeyDown, false);
        fInputBox->GetFrame().DoKey(key);
    }
}

void tbTabulon::BeginInput(int32_t column, int32_t row, VCellScrolledView* strip, VClic& clic)
{
    EndInput(false);
    if (!IsCellEnterable(column, row) || fSkipCell)
        return;
    if (!InitInput(true) || !fInputBox || !fEditBox)
        return;
    int32_t stripX = 0;
    int32_t stripY = 0;
    strip->GetPosInWindow(stripX, stripY);
    int32_t editorX = 0;
    int32_t editorY = 0;
    fEditBox->GetPosInWindow(editorX, editorY);
    VClic inEditor = clic;
    inEditor.SetPosByOffset(stripX - editorX, stripY - editorY);
    const StNoReentrance held(*fArea);
    fEditBox->DoLeftMouse(inEditor);
}

void tbTabulon::EndInput(bool cancel)
{
    const StUndoGroup group(*this);
    if (fInputBox)
        CommitBoxInput(cancel);
    else if (IsEntryBarFocused())
        CommitEntryBarInput(cancel);
}

void tbTabulon::EndTypedEntry(int exceptions) noexcept
{
    if (!fTypedEntry)
        return;
    const std::unique_ptr<VValue> typed = std::move(fTypedEntry);
    if (std::uncaught_exceptions() <= exceptions)
        return;
    if (!fTypedInBar) {
        if (!fInputBox)
            ReopenInputBox(fTypedColumn, fTypedRow, *typed);
        return;
    }
    // The bar shows what was typed again, still to be stored, while its cell is current.
    if (!fInputEditor || fTypedColumn != fCurrentColumn || fTypedRow != fCurrentRow)
        return;
    try {
        VText text;
        typed->ToString(text);
        fInputEditor->SetText(text, true);
        fInputEditor->SetChanged(true);
        fInputEditor->AskFocus();
    } catch (...) {
    }
}

void tbTabulon::ForgetInputBox(const tbInputBox* box)
{
    if (box != fInputBox)
        return;
    fInputBox = nullptr;
    fInputOpen = false;
    fEditingFormula = false;
}

void tbTabulon::SpellCheck(VTextEditor& editor)
{
    if (!VNLSAPISpellChecker::IsSpellerAvailable())
        return;
    tbStyle style;
    GetCellStyle(style, fCurrentColumn, fCurrentRow, true);
    if (style.GetSpellCheck() != kFlagOn)
        return;
    const StCounted checking(fSpellChecks);
    tbSpellCheckerCom bridge(&editor);
    VNLSAPISpellChecker(&bridge).Spell();
}

void tbTabulon::CommitBoxInput(bool cancel)
{
    if (fEditBox && !cancel)
        SpellCheck(*fEditBox);
    fEditingFormula = false;
    SetFocusNotify(false);

    std::unique_ptr<VValue> value = fInputBox->GetInput();
    if (value && IsEntryBarFocused()) {
        VText text;
        fInputEditor->GetText(text);
        value->Clear();
        value->FromString(text, -1);
        fInputEditor->SetChanged(false);
    }
    if (cancel)
        value.reset();
    KeepTypedEntry(value.get(), false);
    if (fInputBox->CanBeDeleted()) {
        // The view takes the focus back before the editor goes, so that no frame keeps it.
        if (!IsFocused())
            AskFocus();
        fInputBox = nullptr;
        fInputOpen = false;
        SetCellFrame(fCurrentColumn, fCurrentRow, nullptr, false, true);
    }
    if (value && HasCurrentCell()) {
        const int32_t rowHeight = GetRowHeight(fCurrentRow, false);
        StSkipReset batch(*this);
        SetCellValue(fCurrentColumn, fCurrentRow, std::move(value), IsTextForced(fCurrentColumn, fCurrentRow));
        batch.Close();
        if (GetRowHeight(fCurrentRow, false) != rowHeight)
            DoRowsHeightChanged(RedrawMode::kInvalidate);
    }
    Redraw(RedrawMode::kNow);
    AskFocus();
    // After a cancel too, the bar shows the cell again rather than what was typed.
    UpdateInputEditor(RedrawMode::kNow);
}

void tbTabulon::KeepTypedEntry(const VValue* typed, bool inBar)
{
    fTypedEntry = typed ? typed->Clone() : nullptr;
    fTypedColumn = fCurrentColumn;
    fTypedRow = fCurrentRow;
    fTypedInBar = inBar;
}

/// As the entry had it, with the text changed, so that the next end of the entry stores it. A failure to open it loses
/// the text, since nothing else holds it then.
void tbTabulon::ReopenInputBox(int32_t column, int32_t row, const VValue& typed) noexcept
{
    try {
        if (column != fCurrentColumn || row != fCurrentRow || !IsCellEnterable(column, row))
            return;
        tbInputBox* box = _BuildInputBox(column, row, typed.Clone(), &typed);
        fInputBox = box;
        fInputOpen = true;
        box->MarkChanged();
        if (fEditBox)
            fEditBox->Select(VTextEditor::kEndOfText, VTextEditor::kEndOfText);
        // As when an entry begins, the focus's holder can end the entry as it lets go; the entry then stored the text.
        OpenInputFrame(*this, box->GetFrame(), RedrawMode::kInvalidate);
    } catch (...) {
    }
}

void tbTabulon::CommitEntryBarInput(bool cancel)
{
    if (!cancel && fInputEditor->HasChanged()) {
        SpellCheck(*fInputEditor);
        auto text = std::make_unique<VText>();
        fInputEditor->GetText(*text);
        KeepTypedEntry(text.get(), true);
        fInputEditor->SetChanged(false);
        SetCurrentCellFromInput(std::move(text));
    }
    // What a cancel drops would otherwise stay in the bar, changed, for the next end of an entry to store.
    if (cancel)
        fInputEditor->SetChanged(false);
    fEditingFormula = false;
    AskFocus();
    Redraw(RedrawMode::kNow);
    if (cancel)
        UpdateInputEditor(RedrawMode::kNow);
}

void tbTabulon::UpdateCurrentCellInput(const VString& text)
{
    if (!HasCurrentCell())
        return;
    const VCellRange cell(fCurrentColumn, fCurrentRow, fCurrentColumn, fCurrentRow);
    const bool barFocused = IsEntryBarFocused();
    if (barFocused && fEditBox) {
        DoPaintRange(cell, true, false, false, false, ESplittedPaneDrawMode::kOtherPanes);
        int32_t start = 0;
        int32_t end = 0;
        fEditBox->GetSelectionPos(start, end);
        fEditBox->SetText(text, true);
        fEditBox->Select(start, end);
        fEditBox->SetChanged(true);
        fEditBox->Redraw(RedrawMode::kNow);
    } else if (barFocused) {
        DoPaintRange(cell, true, false, false, false, ESplittedPaneDrawMode::kAllPanes);
    } else if (fEditBox) {
        DoPaintRange(cell, true, false, false, false, ESplittedPaneDrawMode::kOtherPanes);
    }
}

void tbTabulon::DoChangeCurrentCell(int32_t column, int32_t row)
{
    fLastCell = {fCurrentColumn, fCurrentRow};
    VCellView::DoChangeCurrentCell(column, row);
    // Whoever holds the painting shows the entry bar once, for the cell that ends current.
    if (!IsPaintingHeld())
        UpdateInputEditor(RedrawMode::kNow);
    if (IsTabulon())
        CallEventCallBack(TBEvent::kCurrentCellChanged, column, row);
}

// ---- The focus. The view's editors are frames of other kinds; while one of them has the focus the entry stays open.

void tbTabulon::DoLoseFocus(VFrame* next)
{
    VCellView::DoLoseFocus(next);
    CheckRedraw();
    if (next && next->GetKind() != GetKind()) {
        fLentFocus = true;
        return;
    }
    EndInput(false);
    if (IsTabulon())
        CallEventCallBack(TBEvent::kDeactivated, 0, 0);
}

void tbTabulon::DoTakeFocus()
{
    VCellView::DoTakeFocus();
    if (!fLentFocus) {
        if (IsTabulon())
            CallEventCallBack(TBEvent::kActivated, 0, 0);
        Redraw(RedrawMode::kInvalidate);
    }
    fLentFocus = false;
}

void tbTabulon::DoFocusNotify(VFrame*, VFrame* next)
{
    if (next && next->GetKind() != GetKind())
        return;
    fLentFocus = false;
    Redraw(RedrawMode::kNow);
}

void tbTabulon::DoForeGround(bool inFront)
{
    VCellView::DoForeGround(inFront);
    if (IsTabulon())
        CallEventCallBack(inFront ? TBEvent::kActivated : TBEvent::kDeactivated, 0, 0);
}

void tbTabulon::DoDispose()
{
    // The editor goes with the grid's frames, so its entry is dropped first.
    if (fInputBox)
        EndInput(true);
    // The records go at once, rather than formula by formula as the cells leave.
    ForgetDependencies();
    VCellView::DoDispose();
    if (fInputEditor)
        std::exchange(fInputEditor, nullptr)->ForgetTabulon();
    if (fLinkedRange)
        std::exchange(fLinkedRange, nullptr)->DoDispose(*this);
}

// ---- The entry bar

bool tbTabulon::IsInputEditorShown() const
{
    return fInputEditor && fInputEditor->IsShownToUser();
}

bool tbTabulon::IsEntryBarFocused() const
{
    return fInputEditor && fInputEditor->IsFocused();
}

void tbTabulon::GetTextBeingEdited(VString& text) const
{
    if (IsEntryBarFocused())
        fInputEditor->GetText(text);
    else if (fEditBox)
        fEditBox->GetText(text);
    else
        text.Clear();
}

void tbTabulon::UpdateInputEditor(RedrawMode mode)
{
    if (!fInputEditor || !fInputEditor->IsShownToUser() || fArea->IsLanguageCall() || IsEntryBarFocused())
        return;
    VText text;
    if (fEditBox && fEditBox->IsFocused()) {
        fEditBox->GetText(text);
    } else if (tbStyle style;
               HasCurrentCell()
               && (GetCellStyle(style, fCurrentColumn, fCurrentRow, true), style.GetHidden() != kFlagOn)) {
        if (const auto value = GetCellEditValue(fCurrentColumn, fCurrentRow)) {
            if (value->GetValueKind() == kValueString) {
                value->ToString(text);
            } else {
                tbFormat format = style.GetFormat();
                format.AdjustForInput();
                format.SetTimeFlag(false);
                format.MakeValueString(this, *value, text);
            }
        } else if (fEditBox) {
            fEditBox->GetText(text);
        }
    } else if (fEditBox) {
        fEditBox->GetText(text);
    }
    fInputEditor->SetUnfilteredText(text, true);
    fInputEditor->SetChanged(false);
    fInputEditor->Redraw(mode);
    fInputEditor->SetLocked(!IsCurrentCellEnterable());
}
