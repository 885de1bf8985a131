// The multilingual face of the text engine: a whole UTF-16 entry, with its keys, undo and redo, and a read-only mode.
#pragma once

#include "platform/events/Keys.h"
#include "platform/textedit/TextEngine.h"

namespace platform {

inline constexpr char16_t kBulletCharacter = u'\u2022';

class MultilingualText final : public TextEngine {
public:
    enum class Lines { kSingle, kMultiple };

    /// A single line doesn't wrap, and takes only the first line of whatever is put in.
    MultilingualText(const Box& view, Lines lines, const CharStyle& style = {});

    bool IsSingleLine() const { return fSingleLine; }
    /// A read-only text can be selected and copied; `Replace` and all that rests on it do nothing.
    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }
    bool IsReadOnly() const { return fReadOnly; }

    /// A new text, also while read-only: the caret is at its start, and there is nothing to undo.
    void SetText(std::u16string_view text);
    /// Can be undone, and scrolls to the caret.
    void Replace(TextRange range, std::u16string_view text) override;
    /// Joins every Latin letter and the marks after it, where one character stands for them, where the text lies; the
    /// selection keeps its offsets as far as the text now reaches. Takes no step of undo of its own: the last steps
    /// of undo and redo take in what it joins. False when nothing was joined, and always while read-only.
    bool ComposeText();

    /// Types the character or does what its key does (see `KeyCharacter`). Shift extends the selection; Option and
    /// Command move by words. False for a key that means nothing here: Tab, Enter, Escape, a character with Command,
    /// and in a single line Return and the page keys.
    bool KeyDown(char16_t character, EventModifiers modifiers);

    /// A run of typing is undone as one.
    bool CanUndo() const { return !fReadOnly && !fUndo.empty(); }
    bool CanRedo() const { return !fReadOnly && !fRedo.empty(); }
    void Undo() { Revert(fUndo, fRedo); }
    void Redo() { Revert(fRedo, fUndo); }

private:
    /// What takes an edit back: the characters that lay where [start, start + length) lies now, with the typing style
    /// and the selection of before.
    struct Step {
        int32_t start;
        int32_t length;
        StyledText::Piece before;
        CharStyle typingStyle;
        int32_t anchor;
        int32_t caret;
    };

    std::u16string_view Accepted(std::u16string_view text) const;
    /// Makes the edit of `length` characters over the range, and notes what undo will need. Nothing when the edit
    /// would change nothing; nothing is noted when it fails.
    template <class Edit>
    void MakeEdit(TextRange range, size_t length, Edit edit);
    /// The clipboard's text becomes the field's, where it can, rather than a copy.
    void PasteText(std::u16string&& text) override;
    bool TakesOneLine() const override { return fSingleLine; }
    void Revert(std::vector<Step>& from, std::vector<Step>& to);
    /// Lays the step's characters back, and gives the step that takes that back in turn.
    Step Apply(Step& step);
    /// The last step widened to take in characters that are about to be joined, where it doesn't yet.
    std::optional<Step> Widened(const std::vector<Step>& steps, const StyledText::Joins& joins) const;
    std::optional<int32_t> FindCaretTarget(char16_t key, bool extend, bool far) const;
    int32_t WordStartBefore(int32_t offset) const;
    int32_t WordEndAfter(int32_t offset) const;

    bool fSingleLine;
    bool fReadOnly = false;
    std::vector<Step> fUndo;
    std::vector<Step> fRedo;
    std::optional<int32_t> fTypingEnd; ///< Where one more character continues the last edit.
};

} // namespace platform
