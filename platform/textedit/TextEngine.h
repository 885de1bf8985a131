// The core of text editing: a styled text with a selection, laid out in a destination box and seen through a view box,
// both in the coordinates of a port. Scrolling moves the destination. It measures and wraps as Text.h does.
//
// Every offset that comes in is pinned to the text. The engine draws only in `Draw`: it calls its redraw handler
// whenever what it shows has changed. Use it through one of its faces, ClassicText or MultilingualText.
#pragma once

#include "platform/textedit/TextLayout.h"

#include <functional>
#include <optional>

namespace platform {

/// What a range of text has in common.
struct StyleSummary {
    CharStyle style;       ///< Of the first character, with only the face bits that all have.
    StyleParts continuous; ///< The parts that are the same throughout.
    uint8_t mixedFace;     ///< The face bits that some have and others lack.
};

struct ScrollDistance {
    int32_t dh = 0;
    int32_t dv = 0;
};

/// The clipboard's text, from either flavour; or only its first line, without reading the rest.
std::optional<std::u16string> GetScrapText(bool firstLine = false);

class TextEngine {
public:
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;
    virtual ~TextEngine() = default;

    void SetRedrawHandler(std::function<void()> handler) { fRedrawHandler = std::move(handler); }

    // Text and selection: TextEngine.cpp

    const std::u16string& GetText() const { return fContent.text.GetText(); }
    std::u16string_view GetText(TextRange range) const;
    int32_t GetLength() const { return fContent.text.GetLength(); }
    /// Leaves the caret after the new text, which takes the style of what it replaces or follows.
    virtual void Replace(TextRange range, std::u16string_view text);
    void ReplaceSelection(std::u16string_view text) { Replace(GetSelection(), text); }
    /// Delete the selection, or else the character before, or after, the caret.
    void DeleteBackward();
    void DeleteForward();

    /// In order.
    TextRange GetSelection() const;
    /// The ends may come in either order; `caret` is the one that moves when the selection is extended.
    void Select(int32_t anchor, int32_t caret);
    void SelectAll() { Select(0, kEndOfText); }
    int32_t GetCaret() const { return fContent.caret; }
    int32_t GetAnchor() const { return fContent.anchor; }
    void MoveCaret(int32_t offset, bool extend) { Select(extend ? fContent.anchor : offset, offset); }

    /// The neighbouring offsets; a surrogate pair is one character.
    int32_t NextOffset(int32_t offset) const;
    int32_t PreviousOffset(int32_t offset) const;
    /// The word, the run of spaces or the one other character that follows the offset.
    TextRange FindWord(int32_t offset) const;

    /// Nothing is copied from an empty selection, or from behind an echo character.
    void Copy() const;
    void Cut();
    /// False when the clipboard has no text.
    bool Paste();

    // Styles: TextEngine.cpp

    /// While it is set, a style always goes to the whole text.
    void SetMonostyled(bool monostyled) { fMonostyled = monostyled; }
    /// A range that holds the caret, even an empty one, also changes the style of what is typed next.
    void SetStyle(TextRange range, StyleParts parts, const CharStyle& style);
    /// An empty range has the style that text typed there would get.
    StyleSummary GetStyle(TextRange range) const;

    // Layout and scrolling: TextEngineView.cpp

    const Box& GetView() const { return fView; }
    const Box& GetDestination() const { return fDestination; }
    /// Lines start at the destination's top left, and are wrapped and justified within its width. Doesn't redraw.
    void SetBoxes(const Box& view, const Box& destination);
    /// The same box for both, scrolled as far as before. Doesn't redraw.
    void SetFrame(const Box& view);
    const LayoutOptions& GetOptions() const { return fOptions; }
    void SetWrap(bool wrap);
    /// A line that is wider than the destination always starts at its left.
    void SetJustification(int16_t justification);
    /// Shown in place of every character; 0 shows the text.
    void SetEcho(char16_t echo);
    /// A height of 0 lets each line follow its fonts.
    void FixLineHeight(int32_t height, int32_t ascent);

    /// At least one, and one more after a last return.
    int32_t GetLineCount() const { return Layout().GetLineCount(); }
    LayoutLine GetLine(int32_t line) const { return Layout().GetLine(line); }
    int32_t LineOfOffset(int32_t offset) const { return Layout().LineOfOffset(offset); }
    /// The box around the lines.
    Box GetTextBounds() const;
    /// The offset nearest to a point.
    int32_t PointToOffset(int32_t h, int32_t v) const;
    /// One pixel wide and as high as the line: its top left is the offset's point.
    Box GetCaretBox(int32_t offset) const;
    /// The offset straight above (negative) or below; beyond the first or last line, that end of the text.
    int32_t OffsetInOtherLine(int32_t offset, int32_t lines) const;

    /// Positive amounts show what lies to the right and below. Stops at the ends of the text.
    void Scroll(int32_t dh, int32_t dv);
    /// The least scrolling that brings the offset into view.
    ScrollDistance GetDistanceTo(int32_t offset) const;
    void ShowCaret();

    // Drawing and the mouse: TextEngineView.cpp

    /// An active engine shows its caret or its highlight.
    void SetActive(bool active);
    bool IsActive() const { return fActive; }
    /// Whether an inactive engine shows its selection too, in grey.
    void SetShowsInactiveSelection(bool shows);
    bool ShowsInactiveSelection() const { return fShowsInactiveSelection; }
    /// What `Draw` fills the view with first; nothing at first.
    void SetBackground(std::optional<RGBColor> color);
    /// Draws the view, moved by that much, within the current port's clip. The port's state stays.
    void Draw(int32_t dh = 0, int32_t dv = 0) const;
    /// Blinks the caret.
    void Idle();
    /// Selects from a press, in the current port's coordinates, until the button is released; by words after a double
    /// click. `whileHeld` runs at each poll, and may scroll; without it the engine follows the mouse out of the view.
    void TrackClick(Point where, bool extend, const std::function<void()>& whileHeld = {});

protected:
    TextEngine(const Box& view, const CharStyle& style);

    /// Joins every Latin letter and the marks after it, where one character stands for them, in the text where it
    /// is. The selection keeps its offsets as far as the text now reaches. False when nothing was joined.
    bool ComposeText();
    const StyledText& GetStyledText() const { return fContent.text; }
    /// For undo and redo: lays a piece over the range, with the typing style and the selection that went with it.
    void PutBack(TextRange range, StyledText::Piece&& piece, const CharStyle& typingStyle, int32_t anchor,
                 int32_t caret);
    const CharStyle& GetTypingStyle() const { return fContent.typingStyle; }
    TextRange Pin(TextRange range) const;
    const TextLayout& Layout() const;
    void Redraw();
    /// As the engine's own Replace, with a text that it may keep, and leaves empty.
    void ReplaceWith(TextRange range, std::u16string&& text);
    /// A paste's edit, with the clipboard's text, which is no longer needed afterwards.
    virtual void PasteText(std::u16string&& text) { Replace(GetSelection(), text); }
    /// Whether only the first line of what is pasted goes in.
    virtual bool TakesOneLine() const { return false; }

private:
    /// All that an edit changes.
    struct Content {
        StyledText text;
        CharStyle typingStyle;
        int32_t anchor = 0;
        int32_t caret = 0;
    };

    CharStyle StyleForTyping(TextRange range) const;
    void Replaced(int32_t caret);
    void Relayout();
    void SetOptions(const LayoutOptions& options);
    bool IsDoubleClick(int32_t offset);
    void DrawHighlight(int32_t line, int32_t left, int32_t top) const;
    void DrawLine(int32_t line, int32_t left, int32_t top, const Box& shown) const;

    Content fContent;
    bool fMonostyled = false;
    Box fView;
    Box fDestination;
    LayoutOptions fOptions;
    mutable std::optional<TextLayout> fLayout; ///< Made when first needed after a change.
    std::optional<RGBColor> fBackground;
    bool fActive = false;
    bool fShowsInactiveSelection = false;
    bool fCaretOn = true;
    uint32_t fBlinkTicks = 0;
    std::optional<int32_t> fClickOffset;
    uint32_t fClickTicks = 0;
    std::function<void()> fRedrawHandler;
};

} // namespace platform
