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
    /// Takes no step of undo of its own. Nothing while read-only.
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
    std::u16string_view Accepted(std::u16string_view text) const;
    /// Notes what undo will need; false when the edit changes nothing.
    bool WillEdit(TextRange range, std::u16string_view text);
    void DidEdit(bool typed);
    /// The clipboard's text becomes the field's, where it can, rather than a copy.
    void PasteText(std::u16string&& text) override;
    bool TakesOneLine() const override { return fSingleLine; }
    void Revert(std::vector<Content>& from, std::vector<Content>& to);
    std::optional<int32_t> FindCaretTarget(char16_t key, bool extend, bool far) const;
    int32_t WordStartBefore(int32_t offset) const;
    int32_t WordEndAfter(int32_t offset) const;

    bool fSingleLine;
    bool fReadOnly = false;
    std::vector<Content> fUndo;
    std::vector<Content> fRedo;
    std::optional<int32_t> fTypingEnd; ///< Where one more character continues the last edit.
};

} // namespace platform
