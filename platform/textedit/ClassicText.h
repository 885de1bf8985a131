// The classic face of the text engine: its text is Mac Roman, and an offset counts bytes.
#pragma once

#include "platform/textedit/TextEngine.h"

namespace platform {

class ClassicText final : public TextEngine {
public:
    ClassicText(const Box& view, const CharStyle& style, bool monostyled);

    std::string GetBytes(TextRange range = kWholeText) const;
    void ReplaceBytes(TextRange range, std::string_view bytes);
    /// What Mac Roman lacks becomes '?'.
    void Replace(TextRange range, std::u16string_view text) override;
    enum class Pasted { kNoText, kWhole, kCut, kNoRoom };
    /// Pastes the clipboard's text over the selection, as far as `most` characters of it go, reading no more of the
    /// clipboard than that. Where nothing of a text would go in, nothing changes.
    Pasted PasteAtMost(int32_t most);
    /// Types a byte over the selection. Backspace deletes; the up and down arrows move from the selection's start.
    void Key(uint8_t byte);

    /// An empty text has no line, and a last return starts none.
    int32_t CountLines() const;
    /// The height of the lines from `first` to `last`, numbered from 1 and pinned to those that exist.
    int32_t GetHeight(int32_t first, int32_t last) const;
};

} // namespace platform
