// One object of the platform's multilingual text engine, behind a plain interface: numbered properties, UTF-16 text,
// selection, clipboard, undo, character attributes, justification, colours, visibility, scrolling and geometry.
//
// It adds states that the engine lacks: a recorded visibility beside a no-redraw switch (the engine shows itself
// only while both allow it), a centred single line that is centred only while it has no focus, the font of an editor
// without a window, and properties that are only stored. Rectangles and points are in the coordinates of the
// window's port; a windowless editor only draws and measures.
//
// Sources: NativeTextEditMac.cpp (life, properties, text), NativeTextEditView.cpp (justification, geometry),
// NativeTextEditStyle.cpp (attributes), NativeTextEditDraw.cpp (text boxes), NativeTextEditKeys.cpp (keys and
// focus), NativeTextEditDrop.cpp (drop caret and drops).
#pragma once

#include "platform/events/SystemEvents.h"
#include "platform/graphics/Region.h"
#include "platform/textedit/MultilingualText.h"
#include "system/geometry/VPoint.h"

#include <memory>
#include <string>

class DragDropInfo;
class VDragDropDragger;
class VKeySwitch;
class VText;

namespace platform {
struct Window;
class Port;
} // namespace platform

/// How a length of text is counted.
enum NativeTypeText : int32_t {
    kNativeTextBytes = 2,       ///< Bytes of UTF-16; also dropped Unicode text.
    kNativeTextUnits = 3,       ///< UTF-16 units; also dropped Mac Roman text.
    kNativeTextUnitsCapped = 4, ///< UTF-16 units, at most 32,000.
};

/// The properties by number; creation flags carry property n as bit 1 << n.
enum NativeProperty : int32_t {
    kNativeMultiline = 1,
    kNativeVScrollBar = 2,
    kNativeVAutoScroll = 3,
    kNativeHScrollBar = 4,
    kNativeHAutoScroll = 5,
    kNativeLeftScroll = 6,
    kNativeTransparent = 7,
    kNativeWantReturn = 8,
    kNativeRightToLeft = 9,
    kNativePassword = 10,
    kNativeReadOnly = 11,
    kNativeSunken = 12,
    kNativeTabbable = 13,
    kNativeNoHideSelection = 15,
    kNativeAutoURLDetect = 16,
    kNativePrintVarFrame = 17,
    kNativeEnable = 18,
    kNativeWordWrap = 19,
    kNativeProperty20 = 20,
    kNativeMultiStyle = 21,
    kNativeDragDrop = 22,
    kNativeNoRedraw = 23,
};

constexpr int32_t NativeFlag(NativeProperty property)
{
    return int32_t(1) << property;
}

/// The wrapper's justifications.
enum NativeJustification : int32_t {
    kNativeJustDefault = 0,
    kNativeJustLeft = 1,
    kNativeJustRight = 2,
    kNativeJustCenter = 3
};

/// Attribute states of a text or a selection.
enum NativeAttributeState : int32_t { kNativeOff = 0, kNativeOn = 1, kNativeMixed = 2 };

/// A colour as 0x00BBGGRR.
using NativeColor = uint32_t;

/// The Mac text encoding of a Windows character set, and back.
int32_t MacFontScript(int32_t charset);
int32_t WinFontScript(int32_t encoding);

class NativeTextEditMac {
public:
    /// Answers what the drop did; `data` ends in two zero bytes beyond `size`.
    using DropCallBack = int32_t (*)(NativeTextEditMac* editor, const char* data, int32_t size, NativeTypeText kind,
                                     const VPoint& point, bool sameFrame, DragDropInfo& info, void* callBackData);

    /// The two last numbers are not used.
    NativeTextEditMac(const platform::Rect& view, platform::Window* window, int32_t flags, int32_t = 0, int32_t = 0);
    NativeTextEditMac(const NativeTextEditMac&) = delete;
    NativeTextEditMac& operator=(const NativeTextEditMac&) = delete;
    ~NativeTextEditMac();

    platform::Window* GetWindow() const { return fWindow; }
    /// For tests and the frame's drawing: the engine itself.
    const platform::MultilingualText& GetEngine() const { return *fEngine; }

    // Frame: NativeTextEditView.cpp

    void Move(const platform::Rect& view);
    /// Draws into the port, whose coordinates are the window's moved by (dh, dv).
    void Update(platform::Port* port, int32_t dh = 0, int32_t dv = 0);
    platform::Rect GetViewRect() const;
    void DoMouse(const platform::EventRecord& event);
    void DoAdjustCursor() {}
    /// Blinks the caret, which the platform's engine leaves to its owner.
    void DoIdle();

    // Focus and keys: NativeTextEditKeys.cpp

    void SetFocus(bool focus);
    void Activate(bool active) { SetFocus(active); }
    bool IsFocused() const { return fFocused; }
    void DoKey(VKeySwitch& key);
    /// Set while an input method composes in some editor; whoever reads it clears it.
    static inline bool sTSMNeedCompositing = false;
    static platform::OSErr MLTECarbonEvent(platform::SystemEvent& event, void* data);

    // Properties: NativeTextEditMac.cpp

    int32_t SetProperty(int32_t id, int32_t value);
    int32_t GetProperty(int32_t id) const;
    void SetVisible(int32_t visible, int32_t = 0);
    bool GetVisible() const { return fVisible; }
    void SetNoRedraw(int32_t noRedraw);
    bool GetNoRedraw() const { return fNoRedraw; }
    void Enable(int32_t enable);
    bool GetEnable() const { return !fEngine->IsReadOnly(); }
    void SetReadOnly(bool readOnly);
    bool GetReadOnly() const { return fEngine->IsReadOnly(); }
    void SetWordWrap(int32_t wrap);
    bool GetWordWrap() const { return fEngine->GetOptions().wrap; }
    void SetPassword(int32_t password);
    bool GetPassword() const { return fPassword; }
    bool IsMultiline() const { return fMultiLine; }
    bool IsTransparent() const { return fTransparent; }
    bool DrawsItself() const { return fDrawsItself; }
    /// Whether the engine shows itself now.
    bool IsEngineVisible() const { return fEngineVisible; }

    // Text and selection: NativeTextEditMac.cpp

    /// Replaces the selection, or the whole text.
    void SetUnicode(std::u16string_view text, bool replaceSelection);
    /// The units [start, end); an end of -1 is the end of the text.
    std::u16string GetUnicode(int32_t start, int32_t end) const;
    int32_t GetTextLen(NativeTypeText kind) const;
    void GetSelection(int32_t& start, int32_t& end) const;
    void Select(int32_t start, int32_t end);
    void SelectAll() { Select(0, platform::kEndOfText); }

    void DoCut();
    void DoCopy() { fEngine->Copy(); }
    void DoPaste();
    /// The selection, or with `all` the whole text.
    void Clear(bool all);
    void DoUndo();
    void DoRedo();
    bool CanUndo() const;
    bool CanRedo() const;

    // Justification and geometry: NativeTextEditView.cpp

    void SetJustification(int32_t justification, bool keepView);
    int32_t GetJustification() const;

    /// A point from the view's top left; -1 outside the view.
    int32_t GetCharOffsetFromPos(int32_t x, int32_t y) const;
    /// From the view's top left.
    void GetPosFromCharOffset(int32_t offset, int32_t& x, int32_t& y) const;
    int32_t GetLineCount() const;
    /// 16.16 fixed point.
    void GetLineMetrics(int32_t line, int32_t& width, int32_t& height) const;
    /// Of the given text as a text box, or without one of the engine's lines.
    void GetTextBoxSize(int32_t& width, int32_t& height, const VText* text);
    /// Brings that end of the selection to the view's top left, as far as the text allows.
    void ScrollToSelection(bool useEnd, bool horizontal, bool vertical);
    int32_t GetFirstVisibleCharOffset() const;

    // Attributes, fonts and colours: NativeTextEditStyle.cpp

    void SetTextSelectionColor(NativeColor color);
    void SetAllTextColor(NativeColor color);
    NativeColor GetAllTextColor() const;
    void SetTextSelectionBold(int32_t on) { SetFaceBit(fEngine->GetSelection(), platform::kFaceBold, on); }
    void SetTextSelectionItalic(int32_t on) { SetFaceBit(fEngine->GetSelection(), platform::kFaceItalic, on); }
    void SetTextSelectionUnderLine(int32_t on) { SetFaceBit(fEngine->GetSelection(), platform::kFaceUnderline, on); }
    void SetTextSelectionStrikeOut(int32_t) {}
    int32_t GetTextSelectionBold() const { return GetFaceBit(fEngine->GetSelection(), platform::kFaceBold); }
    int32_t GetTextSelectionItalic() const { return GetFaceBit(fEngine->GetSelection(), platform::kFaceItalic); }
    int32_t GetTextSelectionUnderLine() const { return GetFaceBit(fEngine->GetSelection(), platform::kFaceUnderline); }
    void SetAllTextBold(int32_t on) { SetAllTextFaceBit(platform::kFaceBold, on); }
    void SetAllTextItalic(int32_t on) { SetAllTextFaceBit(platform::kFaceItalic, on); }
    void SetAllTextUnderLine(int32_t on) { SetAllTextFaceBit(platform::kFaceUnderline, on); }
    void SetAllTextStrikeOut(int32_t) {}
    int32_t GetAllTextBold() const { return GetFaceBit(platform::kWholeText, platform::kFaceBold); }
    int32_t GetAllTextItalic() const { return GetFaceBit(platform::kWholeText, platform::kFaceItalic); }
    int32_t GetAllTextUnderLine() const { return GetFaceBit(platform::kWholeText, platform::kFaceUnderline); }
    /// A null name, a size of -1 and a script of -1 leave that part as it is.
    void SetTextSelectionFont(const char* name, int32_t size, int32_t script);
    void SetAllTextFont(const char* name, int32_t size, int32_t script);
    /// Null pointers leave a part out. 0, or 1 when none of the parts asked for is the same throughout; size and
    /// script are written only on 0.
    int32_t GetAllTextFont(std::string* name, int32_t* size, int32_t* script) const;
    void SetBackColor(NativeColor color);
    NativeColor GetBackColor() const { return fBackColor; }

    // Text boxes: NativeTextEditDraw.cpp

    /// Draws the text, or the engine's own when it is null, into the box; or measures it into the box.
    void _DrawTextBox(platform::Rect& box, const VText* text, bool draw, bool = false);
    /// Into the port, clipped to the rectangle; the port stays as it was.
    void Draw(platform::Port* port, const platform::Rect& rect, const VText* text, bool = false);
    void Print(platform::Port* port, const platform::Rect& rect, const VText* text) { Draw(port, rect, text, true); }
    /// Rebuilds the drawing style from the engine's attributes when one has changed.
    void UpdateStyle(bool useRemembered);
    const platform::CharStyle& GetDrawingStyle() const { return fDrawStyle; }
    const std::string& GetRememberedFontName() const { return fRememberedFontName; }
    int32_t GetRememberedFontSize() const { return fRememberedFontSize; }

    // Drops: NativeTextEditDrop.cpp

    /// Answers the previous callback.
    DropCallBack SetDropCallBack(DropCallBack callBack, void* data);
    void DoHiliteDrop(VDragDropDragger* dragger, const VPoint& point, int16_t action, DragDropInfo& info);
    void _ChangeDropPos(VDragDropDragger* dragger, const VPoint& point, int16_t action, DragDropInfo& info);
    void DoDrop(VDragDropDragger* dragger, const VPoint& point, DragDropInfo& info);
    int32_t GetShownDropOffset() const { return fShownDropOffset; }

private:
    class NativeReadOnlyMac;
    class NativeNoRedrawMac;
    class NativeMoveOutScreenIfInvisibleMac;

    void Init(const platform::Rect& view, int32_t flags);
    void _SetVisible(bool visible, bool quiet);
    void Invalidate() const;
    /// What the engine fills its view with: nothing while transparent.
    void ApplyBackground();
    void Precompose();
    int32_t _GetJustification() const;
    void _SetJustification(int32_t justification, bool keepView);
    void _RecalcAndSetDestRect();
    void SetDestination(const platform::Box& destination);
    platform::Box PointOf(int32_t offset) const;
    void SetFaceBit(platform::TextRange range, uint8_t bit, int32_t on);
    void SetAllTextFaceBit(uint8_t bit, int32_t on);
    int32_t GetFaceBit(platform::TextRange range, uint8_t bit) const;
    void ApplyFont(platform::TextRange range, const char* name, int32_t size, int32_t script);
    void ApplyStyle(platform::TextRange range, platform::StyleParts parts, const platform::CharStyle& style);
    void _UseCarbonEvent();
    void ReleaseCarbonEvent();
    void TakeTextFocus(bool focus);
    bool ReceiveText(const platform::SystemEvent& event);
    void DrawDropCaret(int32_t offset, int32_t lineHeight) const;
    bool AcceptsDropAt(const VPoint& point, bool sameFrame, const DragDropInfo& info) const;

    std::unique_ptr<platform::MultilingualText> fEngine;
    platform::CharStyle fDrawStyle;
    bool fStyleUpToDate = false;

    int32_t fTabbable = 0;
    int32_t fPrintVarFrame = 0;
    int32_t fProperty20 = 0;
    int32_t fWantReturn = 0;
    int32_t fPassword = 0;
    int32_t fVScrollBar = 0;
    int32_t fHScrollBar = 0;
    int32_t fDragDrop = 0;
    int32_t fMultiLine = 0;
    NativeColor fBackColor = 0xFFFFFF;
    int32_t fTransparent = 0;

    platform::Window* fWindow;
    platform::Box fDestination{};
    int16_t fTaskID = 0;
    /// The window's key handler, while this editor installed it.
    platform::EventHandlerRef fInstalledHandler = 0;
    DropCallBack fDropCallBack = nullptr;
    void* fDropCallBackData = nullptr;

    bool fDrawsItself = false;
    bool fFocused = false;
    bool fVisible = false;
    bool fNoRedraw = false;
    bool fCentred = false;
    bool fHAutoScroll = false;
    bool fVAutoScroll = false;
    int32_t fShownDropOffset = -1;
    int32_t fCandidateDropOffset = -1;
    std::string fRememberedFontName;
    int32_t fRememberedFontSize = -1;

    // The engine's controls that its own object does not keep.
    bool fEngineVisible = false;
    bool fRightToLeft = false;
    bool fSelectionEnabled = true;
    bool fKeyboardSync = false;

    static inline bool sEngineInitialised = false;
    static inline bool sIsPanther = false;
    static inline bool sIsDoubleByteScript = false;
};
