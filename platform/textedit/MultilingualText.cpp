/*
 * Edits a UTF-16 entry and keeps two stacks of steps for undo and redo. Replace and PasteText both
 * go through MakeEdit, which saves the old characters before the edit and notes the step after it.
 * Revert takes the last step of one stack, applies it and puts its opposite on the other. A step's
 * offsets fit only the text as it stood right after its edit, so steps are applied strictly from
 * the last, a new edit clears redo, and ComposeText adjusts the last step of both stacks.
 */
#include "platform/textedit/MultilingualText.h"

namespace platform {

namespace {

constexpr size_t kMostUndoSteps = 64;
/// Each step keeps what its edit replaced, so the steps of long replaced texts are fewer: together they keep about
/// this many characters, or else the last step alone.
constexpr int64_t kMostUndoCharacters = int64_t{4} << 20;

// Walks back from the newest step and erases those older than where it stops. With two steps of 3
// million characters each, the second passes the limit and only the newest stays.
template <class Steps>
void KeepFewSteps(Steps& steps)
{
    int64_t kept = 0;
    auto oldest = steps.end();
    while (oldest != steps.begin() && steps.end() - oldest < std::ptrdiff_t(kMostUndoSteps)) {
        kept += int64_t(std::prev(oldest)->before.text.size());
        // The newest step is exempt, however long, so the last edit can be undone.
        if (kept > kMostUndoCharacters && oldest != steps.end())
            break;
        --oldest;
    }
    steps.erase(steps.begin(), oldest);
}

void Append(StyledText::Piece& piece, const StyledText::Piece& more)
{
    // Runs end at offsets within their own piece, so added ones shift by the old length: after 3
    // characters, a run ending at 2 ends at 5. The length must be read before the text grows.
    const int32_t base = int32_t(piece.text.size());
    piece.text += more.text;
    for (const StyledText::Run& run : more.runs)
        piece.runs.push_back({base + run.end, run.style});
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
    // Without a line break the search gives npos, and substr then keeps the whole text. The result
    // is a view into the argument.
    return fSingleLine ? text.substr(0, text.find_first_of(u"\r\n")) : text;
}

void MultilingualText::SetText(std::u16string_view text)
{
    fUndo.clear();
    fRedo.clear();
    fTypingEnd.reset();
    // Goes past the override, so it works while read-only and leaves no step.
    TextEngine::Replace(kWholeText, Accepted(text));
    Select(0, 0);
    Scroll(INT32_MIN, INT32_MIN);
}

void MultilingualText::Replace(TextRange range, std::u16string_view text)
{
    // Pinned first, because the step records this range and must match what the engine really
    // replaces.
    range = Pin(range);
    text = Accepted(text);
    MakeEdit(range, text.size(), [&] { TextEngine::Replace(range, text); });
}

void MultilingualText::PasteText(std::u16string&& text)
{
    const TextRange range = Pin(GetSelection());
    text.resize(Accepted(text).size());
    MakeEdit(range, text.size(), [&] { ReplaceWith(range, std::move(text)); });
}

// The edit must put exactly `length` characters in the range's place, since undo later replaces
// that many. If it throws, neither stack has changed.
template <class Edit>
void MultilingualText::MakeEdit(TextRange range, size_t length, Edit edit)
{
    if (fReadOnly || (range.IsEmpty() && length == 0))
        return;
    const bool typed = length == 1;
    // A run of typing is one step, which grows by each character.
    const bool goesOn = typed && range.IsEmpty() && fTypingEnd == range.start && !fUndo.empty();
    std::optional<Step> step;
    if (!goesOn) {
        // Room is made before the edit, so that noting the step afterwards needs no allocation
        // that could fail with the text already changed.
        fUndo.reserve(fUndo.size() + 1);
        step =
            Step{range.start, int32_t(length), GetStyledText().Copy(range), GetTypingStyle(), GetAnchor(), GetCaret()};
    }
    edit();
    if (goesOn) {
        ++fUndo.back().length;
    } else {
        fUndo.push_back(std::move(*step));
        KeepFewSteps(fUndo);
    }
    fRedo.clear();
    fTypingEnd = typed ? std::optional(GetCaret()) : std::nullopt;
    ShowCaret();
}

std::optional<MultilingualText::Step> MultilingualText::Widened(const std::vector<Step>& steps,
                                                                const StyledText::Joins& joins) const
{
    if (steps.empty())
        return std::nullopt;
    const Step& step = steps.back();
    const TextRange covered{std::min(step.start, joins.span.start), std::max(step.start + step.length, joins.span.end)};
    // The step already takes in every join, so its saved characters need no change.
    if (covered == TextRange{step.start, step.start + step.length})
        return std::nullopt;
    // What lies beside the step's characters is still as it was before the step's edit.
    Step widened{covered.start,    covered.Length(), GetStyledText().Copy({covered.start, step.start}),
                 step.typingStyle, step.anchor,      step.caret};
    Append(widened.before, step.before);
    Append(widened.before, GetStyledText().Copy({step.start + step.length, covered.end}));
    return widened;
}

// Suppose the last step typed a mark at 4, after an e at 3. It widens to [3, 5) and keeps the e;
// the join removes one character, leaving [3, 4), which undo replaces with the bare e. Older steps
// need no change, as undoing the last one restores the text they fit.
bool MultilingualText::ComposeText()
{
    if (fReadOnly)
        return false;
    const std::optional<StyledText::Joins> joins = GetStyledText().FindJoins();
    if (!joins)
        return false;
    // The last steps of undo and redo lay their characters over what is about to change: they take it in, so that
    // they find the text as they expect it.
    std::optional<Step> undo = Widened(fUndo, *joins);
    // Both copies must be taken before the engine joins the characters, which are gone afterwards.
    std::optional<Step> redo = Widened(fRedo, *joins);
    TextEngine::ComposeText();
    for (auto [steps, widened] : {std::pair(&fUndo, &undo), std::pair(&fRedo, &redo)}) {
        if (widened->has_value())
            steps->back() = std::move(**widened);
        // Each join lies within the last step by now, so its length shrinks by the full number of
        // marks removed.
        if (!steps->empty())
            steps->back().length -= joins->removed;
    }
    fTypingEnd.reset();
    return true;
}

MultilingualText::Step MultilingualText::Apply(Step& step)
{
    const TextRange range{step.start, step.start + step.length};
    // The opposite step covers what is about to be laid back: a step of 3 characters at 2 that
    // kept "x" gives one of length 1 at 2, holding those 3 characters.
    Step back{step.start, int32_t(step.before.text.size()), GetStyledText().Copy(range), GetTypingStyle(), GetAnchor(),
              GetCaret()};
    // Taken only once it is in place.
    PutBack(range, std::move(step.before), step.typingStyle, step.anchor, step.caret);
    return back;
}

void MultilingualText::Revert(std::vector<Step>& from, std::vector<Step>& to)
{
    if (fReadOnly || from.empty())
        return;
    to.reserve(to.size() + 1);
    Step back = Apply(from.back());
    // Apply works on the step in place, so it leaves the stack only afterwards.
    from.pop_back();
    to.push_back(std::move(back));
    KeepFewSteps(to);
    fTypingEnd.reset();
    ShowCaret();
}

// Spaces before the offset are skipped first. In "one two  " from 9, the offset goes back to 7,
// and the word is looked up at 6.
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
    // A plain arrow gives up a selection by going to its edge rather than one character on; a move
    // by words starts from the caret all the same.
    const bool collapses = !extend && !selection.IsEmpty();
    const int32_t caret = GetCaret();
    const LayoutLine line = GetLine(Layout().LineOfOffset(caret));
    // At least one line, even where the view is lower than a line: a height of 100 with lines of
    // 16 gives 6.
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
        // Ends the run of typing even if the caret later comes back to the same place.
        fTypingEnd.reset();
        MoveCaret(*target, extend);
        ShowCaret();
        return true;
    }

    // Return lies below the space among the character codes, so it needs a test of its own.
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
