// An editable text area inside a scroller. Its text is Mac Roman, wrapped at its width. Offsets lie between characters
// and count from 0. An input filter may stand between it and the keyboard, the mouse and its value.
#pragma once

#include "graphics/painters/PaintTypes.h"
#include "ui/scrolling/VScrolledView.h"

#include <string_view>

namespace platform {
class ClassicText;
struct CharStyle;
struct TextRange;
} // namespace platform

class VInputFilter;
class VTSMTEDoc;

class VTextEditor : public VScrolledView {
public:
    /// An offset at or beyond the end of any text.
    static constexpr int32_t kEndOfText = INT32_MAX;
    /// Typing stops at this length, and a paste fills it; text put in otherwise is never cut.
    static constexpr int32_t kMostTypedCharacters = 32000;
    /// The bits of GetTextCursorPos.
    static constexpr int32_t kCursorAtEnd = 1;
    static constexpr int32_t kCursorAtStart = 16;

    // Life, text and style: VTextEditor.cpp

    /// Either of the first two flags makes it focusable. A plain editor has one style for all of its text.
    VTextEditor(VViewScroller* scroller, bool editable, bool selectable, bool plain);
    ~VTextEditor() override;

    /// At the toolbox's start-up and shut-down: between them, edit boxes and combo boxes can edit.
    static void Init();
    static void DeInit();

    /// The editor has been moved into that window.
    void ChangeParentWindow(VWindow* window);
    /// May be null.
    void SetInputFilter(std::unique_ptr<VInputFilter> filter);

    /// Each replaces the whole text, or else the selection. Only an empty text marks the editor changed.
    void SetText(const VString& text, bool whole);
    void SetUnfilteredText(const VString& text, bool whole);
    void SetText(const char* bytes, int32_t length, bool whole);
    void SetNullText(bool whole);
    /// With a filter, always the whole value.
    void GetText(VString& text, bool selectionOnly = false) const;
    void GetUnfilteredText(VString& text, bool selectionOnly = false) const;
    /// At most `size` bytes, without a terminator.
    void GetText(char* buffer, int32_t size, bool selectionOnly) const;
    int32_t GetTextLength(bool selectionOnly = false) const;
    /// From 1; 0 outside the text.
    char16_t GetChar(int32_t position) const;
    bool HasChanged() const { return fChanged; }
    void SetChanged(bool changed) { fChanged = changed; }

    /// Without the focus, a selection that starts at 0 is only kept until the window next comes to the front.
    void Select(int32_t start, int32_t end);
    /// Selects the character after the offset, with or without the focus.
    void SelectCharacter(int32_t offset);
    void GetSelectionPos(int32_t& start, int32_t& end) const;
    int32_t GetSelectionStart() const;
    /// Where the selection ends: kCursorAtStart, kCursorAtEnd, both or neither.
    int32_t GetTextCursorPos() const;

    /// All but SetFontFace and ApplyFace mark the editor changed.
    void SetFont(const VString& name, bool selectionOnly);
    void SetFont(const uint8_t* countedName, bool selectionOnly);
    void SetFontSize(double size, bool selectionOnly, bool native);
    void SetFontBold(bool on, bool selectionOnly);
    void SetFontItalic(bool on, bool selectionOnly);
    void SetFontUnderline(bool on, bool selectionOnly);
    void ApplyFace(uint8_t faceBit, bool on, bool selectionOnly);
    void SetFontFace(FaceBlock face, bool selectionOnly);
    /// Points are pixels here, so every size is native.
    void UseNativeFontSize(bool) {}

    // Layout, painting and focus: VTextEditorView.cpp

    void SetMargins(int16_t horizontal, int16_t vertical);
    void AdjustLineHeight(int16_t height, int16_t ascent);
    /// Makes the virtual size that of the text.
    void UpdateVSize(bool redraw);
    void ShowSelection();

    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void UpdateCoords(bool parentIsScrolled) override;
    void SetVirtualPos(int64_t x, int64_t y, bool notify, RedrawMode mode) override;
    void SetVirtualSize(int64_t width, int64_t height, bool bind, RedrawMode mode) override;
    void DoScroll(int64_t dx, int64_t dy) override;
    int32_t GetScrollHeight(bool backwards) override;
    void DoPaint(VPainter* painter) override;
    void DoTakeFocus() override;
    void DoLoseFocus(VFrame* next) override;
    void DoForeGroundChildren(bool inFront) override;
    void DoIdleChildren(bool flag) override;

    // Keys, mouse and commands: VTextEditorInput.cpp

    KeyResult DoKey(VKeySwitch& key) override;
    virtual KeyResult DoUnfilteredKey(VKeySwitch& key);
    bool DoLeftMouse(VClic& clic) override;
    void DoUnfilteredLeftMouse(VClic& clic);
    void DoCompositionDone() override { fChanged = true; }
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    bool CanPaste(OSType kind) const override;
    int32_t GetEditCommandsStatus() const override;

    /// The number of lines has changed.
    virtual void DoWordBreak(int32_t /*oldCount*/, int32_t /*newCount*/) {}

protected:
    void _CheckForWordBreaking();

private:
    bool IsEditing() const { return fFocused && VFrame::IsVisible(); }
    platform::TextRange GetRange(bool selectionOnly) const;
    void ReplaceText(std::string_view bytes, bool whole);
    void SetStyle(uint8_t parts, const platform::CharStyle& style, bool selectionOnly);

    void PlaceText();
    int32_t MeasureHeight() const;
    void Activate(bool active);

    bool Edit(const VKeySwitch& key);
    bool Type(char16_t character);
    void MoveRight(bool extend);
    void MoveLeft(bool extend);
    void MoveUp(bool extend);
    void MoveDown(bool extend);
    void NoteEdit();
    void ClickLoop();

    std::unique_ptr<platform::ClassicText> fText;
    std::unique_ptr<VTSMTEDoc> fInlineInput;
    std::unique_ptr<VInputFilter> fInputFilter;
    /// How the engine's changes reach the screen.
    RedrawMode fTextRedraw = RedrawMode::kInvalidate;
    int16_t fHMargin = 1;
    int16_t fVMargin = 1;
    bool fChanged = false;
    /// Set while the start of the selection is the edge that Shift with an arrow moves.
    bool fExtendsLeft = false;
    bool fExtendsUp = false;
    int32_t fKeptStart = 0;
    int32_t fKeptEnd = 0;
    int32_t fLineCount = 1;
};
