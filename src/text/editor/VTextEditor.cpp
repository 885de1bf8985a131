// The editor's life, text, selection and style.
#include "text/editor/VTextEditor.h"

#include "core/strings/VString.h"
#include "platform/base/Saturate.h"
#include "platform/textedit/ClassicText.h"
#include "system/services/VSystem.h"
#include "text/filters/VInputFilter.h"
#include "ui/scrolling/VViewScroller.h"

#include <utility>

namespace {

// Runs the editor's text, selection and style on top of a ClassicText engine. A string goes
// through the filter, if any, or else through the unfiltered methods down to ReplaceText; style
// changes meet in SetStyle. Both act on the range that GetRange picks, and the virtual size is
// brought up to date afterwards. The selection exists twice: the engine's own, and the kept one,
// which Select records even when it leaves the engine's alone.
constexpr platform::CharStyle kFirstStyle{.size = 9};

} // namespace

VTextEditor::VTextEditor(VViewScroller* scroller, bool editable, bool selectable, bool plain)
    : VScrolledView(scroller)
    , fText(std::make_unique<platform::ClassicText>(platform::Box{}, kFirstStyle, plain))
    , fInlineInput(std::make_unique<VTSMTEDoc>(true))
{
    // The engine calls it from its own frames, which nothing may unwind through: a repaint that can't be had now is
    // asked for later, and one that can't be asked for either leaves the screen as it was until the next.
    fText->SetRedrawHandler([this]() noexcept {
        // A hidden editor asks for no repaint.
        if (!VFrame::IsVisible())
            return;
        try {
            Redraw(fTextRedraw);
        } catch (...) {
            try {
                Redraw(RedrawMode::kLater);
            } catch (...) {
            }
        }
    });
    PlaceText();
    VScrolledView::BindVirtualWidth(true);
    // With neither flag, the editor can't take the focus and keeps its ordinary cursor.
    if (editable || selectable) {
        VFrame::SetFocusable(true);
        fCursor = kCursorIBeam;
    }
}

// It is defined here because the header only declares the classes that its unique_ptr members
// delete.
VTextEditor::~VTextEditor() = default;

void VTextEditor::ChangeParentWindow(VWindow* window)
{
    // The engine draws wherever the painter does, so only its place can be out of date.
    if (window)
        PlaceText();
}

void VTextEditor::SetInputFilter(std::unique_ptr<VInputFilter> filter)
{
    fInputFilter = std::move(filter);
}

platform::TextRange VTextEditor::GetRange(bool selectionOnly) const
{
    return selectionOnly ? fText->GetSelection() : platform::TextRange{0, fText->GetLength()};
}

void VTextEditor::SetText(const VString& text, bool whole)
{
    if (!fInputFilter)
        return SetUnfilteredText(text, whole);
    if (whole) {
        // The filter isn't told about `whole`. With everything selected beforehand, a filter that
        // replaces the selection replaces the whole text.
        fText->SelectAll();
        SetVirtualPos(0, 0, true, RedrawMode::kInvalidate);
    }
    fInputFilter->FilterInputString(text, *this);
}

void VTextEditor::SetUnfilteredText(const VString& text, bool whole)
{
    // An empty text takes its own way, since SetNullText also marks the editor changed.
    if (text.IsEmpty())
        return SetNullText(whole);
    const std::string bytes = text.ToBytes();
    SetText(bytes.data(), int32_t(bytes.size()), whole);
}

void VTextEditor::ReplaceText(std::string_view bytes, bool whole)
{
    // GetRange asks the opposite question, selection only, hence the negation.
    fText->ReplaceBytes(GetRange(!whole), bytes);
    // A new text is shown from its top, as the old scroll position may lie beyond its end.
    if (whole)
        SetVirtualPos(0, 0, true, RedrawMode::kInvalidate);
}

void VTextEditor::SetText(const char* bytes, int32_t length, bool whole)
{
    // A negative length counts as 0; cast directly to size_t, -1 would become a huge length.
    ReplaceText({bytes, size_t(std::max(length, 0))}, whole);
    // Lines can only be counted once the new text is in.
    _CheckForWordBreaking();
    UpdateVSize(false);
}

void VTextEditor::SetNullText(bool whole)
{
    ReplaceText({}, whole);
    UpdateVSize(false);
    fChanged = true;
}

void VTextEditor::GetText(VString& text, bool selectionOnly) const
{
    if (fInputFilter)
        fInputFilter->FilterOutputString(text, *this);
    else
        GetUnfilteredText(text, selectionOnly);
}

void VTextEditor::GetUnfilteredText(VString& text, bool selectionOnly) const
{
    text.FromMacBytes(fText->GetBytes(GetRange(selectionOnly)));
}

void VTextEditor::GetText(char* buffer, int32_t size, bool selectionOnly) const
{
    // Copies the smaller of `size` and the range's length; a negative size copies nothing.
    fText->GetBytes(GetRange(selectionOnly)).copy(buffer, std::max(size, 0));
}

int32_t VTextEditor::GetTextLength(bool selectionOnly) const
{
    return GetRange(selectionOnly).Length();
}

char16_t VTextEditor::GetChar(int32_t position) const
{
    // In "abc", position 1 gives 'a' and 3 gives 'c', while 0 and 4 give 0.
    return position >= 1 && position <= fText->GetLength() ? fText->GetText()[position - 1] : u'\0';
}

void VTextEditor::Select(int32_t start, int32_t end)
{
    // Clamping lets kEndOfText stand for the end: in a text of 10 characters, 0 to kEndOfText is
    // kept as 0 to 10.
    fKeptStart = std::clamp(start, 0, fText->GetLength());
    fKeptEnd = std::clamp(end, 0, fText->GetLength());
    // The test uses the offsets as passed. Without the focus, 3 to 7 reaches the engine at once,
    // but 0 to 5 is only kept, as is any pair with a 0 in it.
    if (IsEditing() || (start != 0 && end != 0))
        fText->Select(fKeptStart, fKeptEnd);
}

void VTextEditor::SelectCharacter(int32_t offset)
{
    Select(offset, fText->NextOffset(offset));
    // Without the focus, Select would only keep a selection at offset 0, so the engine is told
    // directly.
    fText->Select(fKeptStart, fKeptEnd);
}

void VTextEditor::GetSelectionPos(int32_t& start, int32_t& end) const
{
    start = fText->GetSelection().start;
    end = fText->GetSelection().end;
}

int32_t VTextEditor::GetSelectionStart() const
{
    return fText->GetSelection().start;
}

int32_t VTextEditor::GetTextCursorPos() const
{
    const int32_t end = fText->GetSelection().end;
    // An empty text gives both bits, 1 + 16 = 17; a selection that ends inside the text gives 0.
    return (end == 0 ? kCursorAtStart : 0) | (end == fText->GetLength() ? kCursorAtEnd : 0);
}

void VTextEditor::SetStyle(uint8_t parts, const platform::CharStyle& style, bool selectionOnly)
{
    fText->SetStyle(GetRange(selectionOnly), parts, style);
    // The size comes first, as a new style can change the text's height and so where the selection
    // must be scrolled to.
    UpdateVSize(true);
    ShowSelection();
    Redraw(RedrawMode::kLater);
}

void VTextEditor::SetFont(const VString& name, bool selectionOnly)
{
    SetStyle(platform::kStyleFont, {.font = gSystem->MacGetFontNum(name)}, selectionOnly);
    fChanged = true;
}

void VTextEditor::SetFont(const uint8_t* countedName, bool selectionOnly)
{
    VText name;
    name.FromMacPString(countedName);
    SetFont(name, selectionOnly);
}

void VTextEditor::SetFontSize(double size, bool selectionOnly, bool)
{
    // Adding a half rounds to the nearest whole size: 9.6 becomes 10.1 and so 10.
    SetStyle(platform::kStyleSize, {.size = Saturate<int16_t>(size + 0.5)}, selectionOnly);
    fChanged = true;
}

void VTextEditor::SetFontBold(bool on, bool selectionOnly)
{
    ApplyFace(FaceBlock::kBold, on, selectionOnly);
    fChanged = true;
}

void VTextEditor::SetFontItalic(bool on, bool selectionOnly)
{
    ApplyFace(FaceBlock::kItalic, on, selectionOnly);
    fChanged = true;
}

void VTextEditor::SetFontUnderline(bool on, bool selectionOnly)
{
    ApplyFace(FaceBlock::kUnderline, on, selectionOnly);
    fChanged = true;
}

void VTextEditor::ApplyFace(uint8_t faceBit, bool on, bool selectionOnly)
{
    // Only the one bit is added or removed, so turning italic on leaves bold as it was;
    // SetFontFace sets the whole face instead.
    SetStyle(on ? platform::kStyleAddFace : platform::kStyleRemoveFace, {.face = faceBit}, selectionOnly);
}

void VTextEditor::SetFontFace(FaceBlock face, bool selectionOnly)
{
    SetStyle(platform::kStyleFace, {.face = face.fBits}, selectionOnly);
}

void VTextEditor::_CheckForWordBreaking()
{
    const int32_t count = fText->CountLines();
    // If the count goes from 1 to 3, DoWordBreak gets 1 and 3. fLineCount is already 3 by then, so
    // an override that changes the text and comes back here compares with the new count. A count
    // of 0 is ignored, and the last one stays.
    if (count > 0 && count != fLineCount)
        DoWordBreak(std::exchange(fLineCount, count), count);
}
