#include "platform/textedit/MultilingualText.h"

namespace platform {

namespace {

constexpr size_t kMostUndoSteps = 64;
/// Each step keeps the whole text as it was, so the steps of a long text are fewer: together they keep about this
/// many characters, or else the last step alone.
constexpr int64_t kMostUndoCharacters = int64_t{4} << 20;

template <class Steps>
void KeepFewSteps(Steps& steps)
{
    int64_t kept = 0;
    auto oldest = steps.end();
    while (oldest != steps.begin() && steps.end() - oldest < std::ptrdiff_t(kMostUndoSteps)) {
        kept += std::prev(oldest)->text.GetLength();
        if (kept > kMostUndoCharacters && oldest != steps.end())
            break;
        --oldest;
    }
    steps.erase(steps.begin(), oldest);
}

} // namespace

MultilingualText::MultilingualText(const Box& view, Lines lines, const CharStyle& style)
    : TextEngine(view, style)
    , fSingleLine(lines == Lines::kSingle)
{
    SetWrap(!fSingleLine);
}

std::u16string_view MultilingualText::Accepted(std::u16string_view text) const
{
    return fSingleLine ? text.substr(0, text.find_first_of(u"\r\n")) : text;
}

void MultilingualText::SetText(std::u16string_view text)
{
    fUndo.clear();
    fRedo.clear();
    fTypingEnd.reset();
    TextEngine::Replace(kWholeText, Accepted(text));
    Select(0, 0);
    Scroll(INT32_MIN, INT32_MIN);
}

void MultilingualText::Replace(TextRange range, std::u16string_view text)
{
    range = Pin(range);
    text = Accepted(text);
    if (!WillEdit(range, text))
        return;
    TextEngine::Replace(range, text);
    DidEdit(text.size() == 1);
}

void MultilingualText::PasteText(std::u16string&& text)
{
    const TextRange range = Pin(GetSelection());
    text.resize(Accepted(text).size());
    if (!WillEdit(range, text))
        return;
    const bool typed = text.size() == 1;
    ReplaceWith(range, std::move(text));
    DidEdit(typed);
}

bool MultilingualText::WillEdit(TextRange range, std::u16string_view text)
{
    if (fReadOnly || (range.IsEmpty() && text.empty()))
        return false;
    const bool typed = text.size() == 1;
    if (!typed || !range.IsEmpty() || fTypingEnd != range.start) {
        fUndo.push_back(GetContent());
        KeepFewSteps(fUndo);
    }
    fRedo.clear();
    return true;
}

void MultilingualText::DidEdit(bool typed)
{
    fTypingEnd = typed ? std::optional(GetCaret()) : std::nullopt;
    ShowCaret();
}

bool MultilingualText::ComposeText()
{
    if (fReadOnly || !TextEngine::ComposeText())
        return false;
    fTypingEnd.reset();
    return true;
}

void MultilingualText::Revert(std::vector<Content>& from, std::vector<Content>& to)
{
    if (fReadOnly || from.empty())
        return;
    to.push_back(GetContent());
    KeepFewSteps(to);
    Content content = std::move(from.back());
    from.pop_back();
    fTypingEnd.reset();
    SetContent(std::move(content));
    ShowCaret();
}

int32_t MultilingualText::WordStartBefore(int32_t offset) const
{
    while (offset > 0 && GetText()[offset - 1] == u' ')
        --offset;
    return FindWord(offset - 1).start;
}

int32_t MultilingualText::WordEndAfter(int32_t offset) const
{
    while (offset < GetLength() && GetText()[offset] == u' ')
        ++offset;
    return FindWord(offset).end;
}

std::optional<int32_t> MultilingualText::FindCaretTarget(char16_t key, bool extend, bool far) const
{
    const TextRange selection = GetSelection();
    const bool collapses = !extend && !selection.IsEmpty();
    const int32_t caret = GetCaret();
    const LayoutLine line = GetLine(Layout().LineOfOffset(caret));
    const int32_t page = std::max(GetView().Height() / std::max(line.height, 1), 1);
    switch (key) {
    case kLeftArrowCharacter: return far ? WordStartBefore(caret) : collapses ? selection.start : PreviousOffset(caret);
    case kRightArrowCharacter: return far ? WordEndAfter(caret) : collapses ? selection.end : NextOffset(caret);
    case kUpArrowCharacter: return OffsetInOtherLine(collapses ? selection.start : caret, -1);
    case kDownArrowCharacter: return OffsetInOtherLine(collapses ? selection.end : caret, 1);
    case kHomeCharacter: return far ? 0 : line.start;
    case kEndCharacter: return far ? GetLength() : line.end;
    case kPageUpCharacter:
    case kPageDownCharacter:
        if (fSingleLine)
            return std::nullopt;
        return OffsetInOtherLine(caret, key == kPageUpCharacter ? -page : page);
    default: return std::nullopt;
    }
}

bool MultilingualText::KeyDown(char16_t character, EventModifiers modifiers)
{
    const bool extend = modifiers & kShiftModifier;
    const bool far = modifiers & (kOptionModifier | kCommandModifier);
    if (const auto target = FindCaretTarget(character, extend, far)) {
        fTypingEnd.reset();
        MoveCaret(*target, extend);
        ShowCaret();
        return true;
    }

    const bool isText = character >= u' ' || (character == kReturnCharacter && !fSingleLine);
    if (character == kBackspaceCharacter)
        DeleteBackward();
    else if (character == kForwardDeleteCharacter)
        DeleteForward();
    else if (isText && !(modifiers & kCommandModifier))
        ReplaceSelection({&character, 1});
    else
        return false;
    return true;
}

} // namespace platform
