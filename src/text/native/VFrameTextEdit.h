// A frame that shows and edits text through one native editor: text as VString, selection, the edit commands,
// character attributes, justification, colours and property bits. It can switch between one line and many by making
// its editor anew with the same text, attributes, focus and selection.
//
// The editor lies in window coordinates; the frame keeps it on its own rectangle. Sources: VFrameTextEdit.cpp, and
// VFrameTextEditDrop.cpp for drag and drop.
#pragma once

#include "text/native/NativeTextEditMac.h"
#include "ui/frames/VFrame.h"

class VDragDropProperties;
class VIntlMgr;
class VPainter;
class VRect;
class VString;

/// The frame's property bits.
enum ENTE_properties : int32_t {
    kEnteMultiline = 0x1,
    kEnteVScrollBar = 0x2,
    kEnteVAutoScroll = 0x4,
    kEnteHScrollBar = 0x8,
    kEnteHAutoScroll = 0x10,
    kEnteLeftScroll = 0x20,
    kEnteTransparent = 0x40,
    kEnteWantReturn = 0x80,
    kEnteRightToLeft = 0x100,
    kEntePassword = 0x200,
    kEnteReadOnly = 0x400,
    kEnteSunken = 0x800,
    kEnteTabbable = 0x1000,
    kEnteUnnamed14 = 0x2000,
    kEnteNoHideSelection = 0x4000,
    kEnteAutoURLDetect = 0x8000,
    kEntePrintVarFrame = 0x10000,
    kEnteEnable = 0x20000,
    kEnteVisible = 0x40000,
    kEnteWordWrap = 0x80000,
    kEnteUnnamed20 = 0x100000,
    kEnteMultiStyle = 0x200000,
    kEnteDragDrop = 0x400000,
    kEnteNoRedraw = 0x800000,
};

/// Which text an attribute is about.
enum ENTE_selection : int32_t { kEnteWholeText = 0, kEnteSelection = 1 };

enum ENTE_justification : int32_t { kEnteJustDefault = 0, kEnteJustLeft = 1, kEnteJustRight = 2, kEnteJustCenter = 3 };

/// The font number that switches the Password property on.
inline constexpr int32_t kPasswordFontNumber = 102;

/// What a drop hands to the frame's drop handler.
class VFrameTextEditDropInfo {
public:
    VFrameTextEditDropInfo() = default;
    VFrameTextEditDropInfo(const VFrameTextEditDropInfo&) = delete;
    VFrameTextEditDropInfo& operator=(const VFrameTextEditDropInfo&) = delete;
    virtual ~VFrameTextEditDropInfo() = default;

    /// -1 when the point lies outside the text.
    int32_t fOffset = -1;
    /// Ends in two zero bytes beyond `fSize`.
    std::unique_ptr<char[]> fData;
    int32_t fSize = 0;
    NativeTypeText fKind = kNativeTextBytes;
    bool fSameFrame = false;
    bool fFlags[3] = {};
};

class VFrameTextEdit : public VFrame {
public:
    using DropHandler = int32_t (*)(VFrameTextEdit* frame, VFrameTextEditDropInfo& info, void* data);

    /// The point is not used. Without a parent the frame is for drawing and measuring, or its owner gives the window
    /// and places it.
    VFrameTextEdit(VView* parent, int32_t properties, const VRect* rect, const VPoint* point,
                   platform::Window* window = nullptr);
    ~VFrameTextEdit() override;

    NativeTextEditMac& GetNative() const { return *fNative; }

    // Properties

    int32_t GetProperties() const;
    void SetProperty(ENTE_properties property, int32_t value);
    int32_t GetProperty(ENTE_properties property) const;

    // Attributes. A getter answers 1, and leaves the state, when the text is mixed.

    int32_t GetBold(int16_t& state, ENTE_selection which) const;
    int32_t GetItalic(int16_t& state, ENTE_selection which) const;
    int32_t GetUnderLine(int16_t& state, ENTE_selection which) const;
    void SetBold(bool on, ENTE_selection which);
    void SetItalic(bool on, ENTE_selection which);
    void SetUnderLine(bool on, ENTE_selection which);
    void SetStrikeOut(bool, ENTE_selection) {}
    void SetFont(int32_t fontNumber, ENTE_selection which);
    /// 0 is 12 points.
    void SetFontSize(int32_t size, ENTE_selection which);
    void SetTextColor(const platform::RGBColor& color, ENTE_selection which);
    void SetTextColor(NativeColor color, ENTE_selection which);
    void SetBackColor(const platform::RGBColor& color);

    void SetJustification(ENTE_justification justification, ENTE_selection keepView);
    void _SetJustification(ENTE_justification justification, ENTE_selection keepView);
    int32_t GetJustification() const;
    /// The last justification set without keeping the view, or -1.
    int32_t GetStoredJustification() const { return fJustification; }

    // Text and selection

    /// Leaves the changed flag as it is.
    void SetText(const VString& text, bool replaceSelection) { _SetText(text, replaceSelection); }
    /// Answers the number of units; an end of -1 is the end of the text.
    virtual int32_t GetText(VString& text, int32_t start, int32_t end) const;
    void GetSelection(int32_t& start, int32_t& end) const { fNative->GetSelection(start, end); }
    void Select(int32_t start, int32_t end) { fNative->Select(start, end); }
    void SelectAll() { fNative->SelectAll(); }

    /// Set by every edit but `SetText`; the owner reads and clears it.
    bool HasChanged() const { return fChanged; }
    void SetChanged(bool changed) { fChanged = changed; }

    virtual void DoCut();
    virtual void DoCopy() { fNative->DoCopy(); }
    virtual void DoPaste();
    virtual void DoUndo();
    virtual bool CanUndo() const { return fNative->CanUndo(); }
    virtual void DoRedo();
    virtual bool CanRedo() const { return fNative->CanRedo(); }
    virtual void Clear(bool all);

    /// Draws the text, or another, into a painter's port or a printer's, without the engine.
    void Draw(VPainter* painter, const VRect& rect, bool printing, const VString* text);
    /// The two frames without a window that measure and draw for everyone; made at start-up.
    static void InitDrawTextBox();
    static void DeinitDrawTextBox();
    static inline VFrameTextEdit* sFrameTextEditSingle = nullptr;
    static inline VFrameTextEdit* sFrameTextEditMultiline = nullptr;
    static inline VFrameTextEdit* sFrameTextEdit = nullptr;

    // Drag and drop: VFrameTextEditDrop.cpp

    /// `move` without `copy` moves the selection within the frame.
    virtual void DropData(const VText& text, int32_t offset, bool move, bool, bool copy, bool);
    void SetDropHandler(DropHandler handler, void* data)
    {
        fDropHandler = handler;
        fDropHandlerData = data;
    }
    static int32_t myNativeTextEditDropCallBack(NativeTextEditMac* editor, const char* data, int32_t size,
                                                NativeTypeText kind, const VPoint& point, bool sameFrame,
                                                DragDropInfo& info, void* frame);
    /// An image of the selected text as it is shown, on white.
    virtual platform::GrafPtr BuildImageForDrag();

    // The frame's hooks

    virtual void DoMouse(VClic& clic);
    virtual void DoActivate(bool active) { fNative->Activate(active); }
    virtual void DoAdjustCursor() { fNative->DoAdjustCursor(); }

    /// Places the editor for an owner that keeps the frame without a parent; the rectangle is in window coordinates.
    void PlaceInWindow(const VRect& rect);

    void SetPos(int32_t x, int32_t y, RedrawMode mode) override;
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void UpdateCoords(bool parentIsScrolled) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    KeyResult DoKey(VKeySwitch& key) override;
    void DoCompositionDone() override { fChanged = true; }
    void DoLoseFocus(VFrame* next) override;
    void DoTakeFocus() override;
    void DoIdle(bool) override { fNative->DoIdle(); }
    void DoHiliteDrop(VDragDropDragger* dragger, const VPoint& point, DropHiliteAction action,
                      DragDropInfo& info) override;
    bool CanAcceptDrop(VDragDropDragger* dragger, const VPoint& point) const override;
    void DoDrop(VDragDropDragger* dragger, const VPoint& point, DragDropInfo& info) override;
    VDragDropProperties* GetDragDropProperties() const override { return fDragDropProperties.get(); }

protected:
    virtual void _SetText(const VString& text, bool replaceSelection);
    void _CreateMultiline(bool multiline);
    static int32_t _ConvertToNativeFlags(int32_t properties);
    void _RecalVerticalJustification(bool) {}

private:
    std::unique_ptr<NativeTextEditMac> MakeNative(int32_t properties);
    platform::Rect NativeRect() const;
    void MoveNative();

    std::unique_ptr<NativeTextEditMac> fNative;
    int32_t fSavedTransparency = 0;
    bool fChanged = false;
    DropHandler fDropHandler = nullptr;
    void* fDropHandlerData = nullptr;
    int32_t fJustification = -1;
    std::unique_ptr<VDragDropProperties> fDragDropProperties;
    platform::Window* fWindow;
    VIntlMgr* fIntl;
};
