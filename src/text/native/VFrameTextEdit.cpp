/*
 * Puts a frame around one native editor, translating property bits, ranges, colours and font
 * numbers into the editor's calls and keeping it on the frame's rectangle. Painting and mouse
 * clicks go straight through to it, while edits and most keys also raise the changed flag.
 * Switching between one line and many destroys the editor and builds another, so a reference from
 * GetNative does not outlive such a switch. Two windowless frames, made by InitDrawTextBox and
 * disposed of by DeinitDrawTextBox, are shared through static pointers.
 */
#include "text/native/VFrameTextEdit.h"

#include "core/intl/VIntlManagerRoot.h"
#include "core/strings/VString.h"
#include "graphics/painters/VPainter.h"
#include "system/geometry/VRect.h"
#include "system/services/VSystem.h"
#include "ui/drag/VDragDropProperties.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"

#include <bit>
#include <utility>

namespace {

constexpr int32_t kDefaultFontSize = 12;
/// Added for a multi-line frame, and taken away with horizontal auto-scroll added for a single line.
constexpr int32_t kMultilineBits = kEnteMultiline | kEnteVAutoScroll | kEnteWantReturn | kEnteWordWrap;
// Neither shared set holds the visible bit, so the constructor hides both editors.
constexpr int32_t kSharedSingleBits = kEnteTransparent | kEnteVAutoScroll;
constexpr int32_t kSharedMultilineBits = kEnteWordWrap | kEnteTransparent | kEnteVAutoScroll | kEnteMultiline;

/// The keys that only move, and so change nothing.
constexpr uint8_t kNavigationCharacters[] = {28, 29, 30, 31, 12, 11, 4, 1};

/// The native property of a frame bit; 0 for the visibility and for a bit outside the table.
int32_t NativeIdOf(int32_t bit)
{
    // Zero and negative values are refused before the power-of-two test, which also turns away
    // combinations of bits.
    if (bit == kEnteVisible || bit <= 0 || (bit & (bit - 1)) != 0 || bit > kEnteNoRedraw)
        return 0;
    // The native numbering starts at 1 and skips the visible bit: 0x1 gives 1, 0x20000 gives 18,
    // and 0x80000, the bit after the visible one, gives 19.
    const int32_t shift = std::countr_zero(static_cast<uint32_t>(bit));
    return bit < kEnteVisible ? shift + 1 : shift;
}

NativeColor ColorLongOf(const platform::RGBColor& color)
{
    // Divides each 16-bit part by 257 to get a byte, with red lowest. Red 65535, green 32896 and
    // blue 0 give 0x0080FF. The editor's ApplyBackground multiplies by the same 257, so whole
    // bytes come back unchanged.
    return NativeColor{color.red / 257u} | NativeColor{color.green / 257u} << 8 | NativeColor{color.blue / 257u} << 16;
}

int32_t AnswerState(int32_t native, int16_t& state)
{
    if (native == kNativeMixed)
        return 1;
    state = static_cast<int16_t>(native);
    return 0;
}

uint8_t CharacterCode(const VKeySwitch& key)
{
    // With a full event, the low byte of its message is the character. Without one, the moving
    // keys are translated to the same codes, so DoKey can compare both kinds with
    // kNavigationCharacters.
    if (key.IsFullEventSaved())
        return static_cast<uint8_t>(key.GetEvent().message & 0xFF);
    switch (key.GetKeyCode()) {
    case kKeyLeft: return 28;
    case kKeyRight: return 29;
    case kKeyUp: return 30;
    case kKeyDown: return 31;
    case kKeyPageDown: return 12;
    case kKeyPageUp: return 11;
    case kKeyEnd: return 4;
    case kKeyHome: return 1;
    default: return key.GetMacNativeChar();
    }
}

} // namespace

VFrameTextEdit::VFrameTextEdit(VView* parent, int32_t properties, const VRect* rect, const VPoint*,
                               platform::Window* window)
    : VFrame(parent, rect)
    , fDragDropProperties(std::make_unique<VDragDropProperties>())
    , fWindow(parent ? GetParentMacHwnd() : window)
    , fIntl(RetainIntlManager(0))
{
    fDragDropProperties->AddDropBit(kDragTextContent);
    // The signatures are cleared before the frame adds its own; the other way round its own would
    // go too.
    fDragDropProperties->KillDropSignatures();
    VText signature;
    signature.FromUTF16(u"__VFrameTextEdit__");
    fDragDropProperties->AddSignature(true, true, signature);

    fNative = MakeNative(properties);
    // Visibility needs its own call because _ConvertToNativeFlags drops that bit.
    fNative->SetVisible((properties & kEnteVisible) != 0);
}

VFrameTextEdit::~VFrameTextEdit()
{
    // The editor holds a raw pointer to this frame for its drop callback, so it goes first, while
    // the frame's members are still alive.
    fNative.reset();
    if (fIntl)
        fIntl->Release();
}

std::unique_ptr<NativeTextEditMac> VFrameTextEdit::MakeNative(int32_t properties)
{
    auto native = std::make_unique<NativeTextEditMac>(NativeRect(), fWindow, _ConvertToNativeFlags(properties));
    native->SetDropCallBack(&myNativeTextEditDropCallBack, this);
    return native;
}

// Bits below the visible one move up a place, the visible one is dropped and higher ones stay.
// 0x80045 becomes 0x8008A. Each bit lands at the position NativeIdOf answers for it, so the two
// must change together.
int32_t VFrameTextEdit::_ConvertToNativeFlags(int32_t properties)
{
    const int32_t low = properties & (kEnteVisible - 1);
    const int32_t high = properties & ~(kEnteVisible * 2 - 1);
    return low << 1 | high;
}

platform::Rect VFrameTextEdit::NativeRect() const
{
    // The right and bottom edges are added in 64 bits, so a frame far out cannot overflow before
    // MakeRect gets them.
    return platform::MakeRect(fWindowX, fWindowY, int64_t{fWindowX} + fWidth, int64_t{fWindowY} + fHeight);
}

void VFrameTextEdit::MoveNative()
{
    if (fNative)
        fNative->Move(NativeRect());
}

void VFrameTextEdit::PlaceInWindow(const VRect& rect)
{
    // Writes the window coordinates directly, without going through SetPos or SetSize of the base
    // class.
    fWindowX = rect.GetX();
    fWindowY = rect.GetY();
    fWidth = rect.GetWidth();
    fHeight = rect.GetHeight();
    MoveNative();
}

// Properties

int32_t VFrameTextEdit::GetProperties() const
{
    int32_t properties = 0;
    // Asks the editor bit by bit, so the answer shows its present state; any value but 0 counts as
    // set.
    for (int32_t bit = kEnteMultiline; bit <= kEnteNoRedraw; bit <<= 1) {
        if (GetProperty(static_cast<ENTE_properties>(bit)) != 0)
            properties |= bit;
    }
    return properties;
}

void VFrameTextEdit::SetProperty(ENTE_properties property, int32_t value)
{
    // A change of this bit rebuilds the editor, so it is compared first and setting the same value
    // again costs nothing.
    if (property == kEnteMultiline) {
        if ((value != 0) != fNative->IsMultiline())
            _CreateMultiline(value != 0);
    } else if (property == kEnteVisible) {
        fNative->SetVisible(value, 0);
    } else if (const int32_t id = NativeIdOf(property)) {
        fNative->SetProperty(id, value);
    }
}

int32_t VFrameTextEdit::GetProperty(ENTE_properties property) const
{
    if (property == kEnteVisible)
        return fNative->GetVisible();
    const int32_t id = NativeIdOf(property);
    return id != 0 ? fNative->GetProperty(id) : 0;
}

// Attributes

int32_t VFrameTextEdit::GetBold(int16_t& state, ENTE_selection which) const
{
    if (which == kEnteWholeText)
        return AnswerState(fNative->GetAllTextBold(), state);
    if (which == kEnteSelection)
        return AnswerState(fNative->GetTextSelectionBold(), state);
    // A range that is neither of the two reads as off, with the answer for text that is not mixed.
    // Italic and underline do the same, and the setters ignore such a range.
    state = 0;
    return 0;
}

int32_t VFrameTextEdit::GetItalic(int16_t& state, ENTE_selection which) const
{
    if (which == kEnteWholeText)
        return AnswerState(fNative->GetAllTextItalic(), state);
    if (which == kEnteSelection)
        return AnswerState(fNative->GetTextSelectionItalic(), state);
    state = 0;
    return 0;
}

int32_t VFrameTextEdit::GetUnderLine(int16_t& state, ENTE_selection which) const
{
    if (which == kEnteWholeText)
        return AnswerState(fNative->GetAllTextUnderLine(), state);
    if (which == kEnteSelection)
        return AnswerState(fNative->GetTextSelectionUnderLine(), state);
    state = 0;
    return 0;
}

void VFrameTextEdit::SetBold(bool on, ENTE_selection which)
{
    if (which == kEnteWholeText)
        fNative->SetAllTextBold(on);
    else if (which == kEnteSelection)
        fNative->SetTextSelectionBold(on);
}

void VFrameTextEdit::SetItalic(bool on, ENTE_selection which)
{
    if (which == kEnteWholeText)
        fNative->SetAllTextItalic(on);
    else if (which == kEnteSelection)
        fNative->SetTextSelectionItalic(on);
}

void VFrameTextEdit::SetUnderLine(bool on, ENTE_selection which)
{
    if (which == kEnteWholeText)
        fNative->SetAllTextUnderLine(on);
    else if (which == kEnteSelection)
        fNative->SetTextSelectionUnderLine(on);
}

void VFrameTextEdit::SetFont(int32_t fontNumber, ENTE_selection which)
{
    // The password property follows the font number both ways: choosing an ordinary font turns it
    // off again.
    const bool password = fontNumber == kPasswordFontNumber;
    if (password != fNative->GetPassword())
        fNative->SetPassword(password);
    VText name;
    if (gSystem)
        gSystem->MacGetFontName(static_cast<int16_t>(fontNumber), name);
    // Kept in a local because c_str points into it during the calls below. There, -1 stands where
    // no size is given, as nullptr does for the name in SetFontSize.
    const std::string bytes = name.ToUTF8();
    if (which == kEnteWholeText)
        fNative->SetAllTextFont(bytes.c_str(), -1, -1);
    else if (which == kEnteSelection)
        fNative->SetTextSelectionFont(bytes.c_str(), -1, -1);
}

void VFrameTextEdit::SetFontSize(int32_t size, ENTE_selection which)
{
    if (size == 0)
        size = kDefaultFontSize;
    if (which == kEnteWholeText)
        fNative->SetAllTextFont(nullptr, size, -1);
    else if (which == kEnteSelection)
        fNative->SetTextSelectionFont(nullptr, size, -1);
}

void VFrameTextEdit::SetTextColor(const platform::RGBColor& color, ENTE_selection which)
{
    SetTextColor(ColorLongOf(color), which);
}

void VFrameTextEdit::SetTextColor(NativeColor color, ENTE_selection which)
{
    if (which == kEnteWholeText)
        fNative->SetAllTextColor(color);
    else if (which == kEnteSelection)
        fNative->SetTextSelectionColor(color);
}

void VFrameTextEdit::SetBackColor(const platform::RGBColor& color)
{
    fNative->SetBackColor(ColorLongOf(color));
}

void VFrameTextEdit::SetJustification(ENTE_justification justification, ENTE_selection keepView)
{
    // keepView borrows the range type: kEnteWholeText means the view need not be kept. Only that
    // case may be skipped as a repeat.
    if (justification == fJustification && keepView == kEnteWholeText)
        return;
    _SetJustification(justification, keepView);
}

void VFrameTextEdit::_SetJustification(ENTE_justification justification, ENTE_selection keepView)
{
    const int32_t just = justification >= kEnteJustDefault && justification <= kEnteJustCenter ? justification : 0;
    fNative->SetJustification(just, keepView != kEnteWholeText);
    // Setting while keeping the view stores -1, which matches no justification, so the next call
    // without keeping it is never taken for a repeat.
    fJustification = keepView == kEnteWholeText ? just : -1;
}

int32_t VFrameTextEdit::GetJustification() const
{
    const int32_t just = fNative->GetJustification();
    return just >= 0 && just <= 4 ? just : 0;
}

// Text

void VFrameTextEdit::_SetText(const VString& text, bool replaceSelection)
{
    fNative->SetUnicode(text.ToUTF16(), replaceSelection);
}

int32_t VFrameTextEdit::GetText(VString& text, int32_t start, int32_t end) const
{
    const std::u16string units = fNative->GetUnicode(start, end);
    text.Clear();
    text.FromUniBlock(units.data(), 0, static_cast<int32_t>(units.size()), fIntl);
    // Counts UTF-16 units taken from the editor, so a character outside the basic plane counts as
    // two.
    return static_cast<int32_t>(units.size());
}

// The flag goes up whether or not the editor had anything to cut. Paste, undo, redo and Clear
// follow the same rule.
void VFrameTextEdit::DoCut()
{
    fNative->DoCut();
    fChanged = true;
}

void VFrameTextEdit::DoPaste()
{
    fNative->DoPaste();
    fChanged = true;
}

void VFrameTextEdit::DoUndo()
{
    fNative->DoUndo();
    fChanged = true;
}

void VFrameTextEdit::DoRedo()
{
    fNative->DoRedo();
    fChanged = true;
}

void VFrameTextEdit::Clear(bool all)
{
    fNative->Clear(all);
    fChanged = true;
}

// Keys, mouse and focus

KeyResult VFrameTextEdit::DoKey(VKeySwitch& key)
{
    fNative->DoKey(key);
    // A left arrow gives 28 and leaves the flag alone; the letter a gives 97 and raises it. The
    // flag is never lowered here, so an earlier edit stays recorded.
    if (std::ranges::count(kNavigationCharacters, CharacterCode(key)) == 0)
        fChanged = true;
    return KeyResult::kHandled;
}

void VFrameTextEdit::DoMouse(VClic& clic)
{
    fNative->DoMouse(clic.GetEvent());
}

bool VFrameTextEdit::DoLeftMouse(VClic& clic)
{
    DoMouse(clic);
    return true;
}

void VFrameTextEdit::DoTakeFocus()
{
    VFrame::DoTakeFocus();
    // The editor is opaque while it has the focus. The old value is kept for DoLoseFocus, where 0
    // means there is nothing to put back.
    fSavedTransparency = fNative->GetProperty(kNativeTransparent);
    if (fSavedTransparency != 0)
        fNative->SetProperty(kNativeTransparent, 0);
    fNative->SetFocus(true);
}

void VFrameTextEdit::DoLoseFocus(VFrame* next)
{
    VFrame::DoLoseFocus(next);
    if (fSavedTransparency != 0)
        fNative->SetProperty(kNativeTransparent, fSavedTransparency);
    fNative->SetFocus(false);
}

// Place and paint

void VFrameTextEdit::SetPos(int32_t x, int32_t y, RedrawMode mode)
{
    // The base class goes first, because MoveNative reads the coordinates it updates. SetSize and
    // UpdateCoords keep the same order.
    VFrame::SetPos(x, y, mode);
    MoveNative();
}

void VFrameTextEdit::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    VFrame::SetSize(width, height, mode);
    MoveNative();
}

void VFrameTextEdit::UpdateCoords(bool parentIsScrolled)
{
    VFrame::UpdateCoords(parentIsScrolled);
    MoveNative();
}

void VFrameTextEdit::DoPaint(VPainter* painter)
{
    painter->BeginPaint();
    int32_t bufferX, bufferY;
    painter->GetOffscreenOffset(bufferX, bufferY);
    // The editor works in window coordinates and the port may be an offscreen buffer, so the
    // buffer's offset is taken off: window x 120 with a buffer at 100 lands at 20.
    fNative->Update(painter->GetPort(), -bufferX, -bufferY);
    painter->EndPaint();
}

void VFrameTextEdit::Draw(VPainter* painter, const VRect& rect, bool printing, const VString* text)
{
    platform::Rect box;
    rect.ToMacRect(box);
    // Without a painter the current port is used and the rectangle is taken as it stands. With
    // one, its offset is added and the buffer's subtracted: left 10, offset 50 and buffer 40 give
    // 20.
    platform::Port* port = platform::GetGWorld();
    if (painter) {
        int32_t x, y, bufferX, bufferY;
        painter->GetOffset(x, y);
        painter->GetOffscreenOffset(bufferX, bufferY);
        box = platform::MakeRect(int64_t{box.left} + x - bufferX, int64_t{box.top} + y - bufferY,
                                 int64_t{box.right} + x - bufferX, int64_t{box.bottom} + y - bufferY);
        port = painter->GetPort();
    }
    // Stays empty when no text is given, so that the editor receives null and uses its own. It
    // must live until the drawing call, which gets a pointer into it.
    std::optional<VText> units;
    if (text) {
        units.emplace();
        if (text->IsUnicode())
            *units = *text;
        else
            units->FromUTF16(text->ToUTF16());
    }
    const VText* drawn = units ? &*units : nullptr;
    if (printing)
        fNative->Print(port, box, drawn);
    else
        fNative->Draw(port, box, drawn);
}

// One line or many

void VFrameTextEdit::_CreateMultiline(bool multiline)
{
    // Everything the new editor needs is read from the old one before it is destroyed, down to the
    // copy of the changed flag.
    const platform::Rect view = fNative->GetViewRect();
    int32_t properties = GetProperties();
    // Properties of 0x40 become 0x800C5 for many lines. Going back gives 0x50, because the
    // multi-line bits go and horizontal auto-scroll comes in.
    properties = multiline ? properties | kMultilineBits : (properties & ~kMultilineBits) | kEnteHAutoScroll;

    std::string fontName;
    int32_t fontSize = 0;
    fNative->GetAllTextFont(&fontName, nullptr, nullptr);
    // Name and size are asked for separately, so a failure to get one size for the whole text, or
    // a size of 0, falls back to 12 without losing the name.
    if (fNative->GetAllTextFont(nullptr, &fontSize, nullptr) != 0 || fontSize == 0)
        fontSize = kDefaultFontSize;
    // Mixed text counts as off. Attributes are carried over for the text as a whole, not character
    // by character.
    const bool bold = fNative->GetAllTextBold() == kNativeOn;
    const bool italic = fNative->GetAllTextItalic() == kNativeOn;
    const bool underline = fNative->GetAllTextUnderLine() == kNativeOn;
    const NativeColor back = fNative->GetBackColor();
    const NativeColor color = fNative->GetAllTextColor();
    const int32_t justification = fNative->GetJustification();
    const bool focused = fNative->IsFocused();
    const bool visible = fNative->GetVisible();
    int32_t start = 0;
    int32_t end = 0;
    if (focused) {
        fNative->GetSelection(start, end);
        fNative->SetFocus(false);
    }
    VText text;
    GetText(text, 0, -1);
    if (NativeTextEditMac::sTSMNeedCompositing) {
        // The flag is used up here and counts as an edit, which is why fChanged is copied only
        // afterwards.
        NativeTextEditMac::sTSMNeedCompositing = false;
        fChanged = true;
    }
    const bool changed = fChanged;

    fNative.reset();
    fNative = std::make_unique<NativeTextEditMac>(view, fWindow, _ConvertToNativeFlags(properties));
    fNative->SetDropCallBack(&myNativeTextEditDropCallBack, this);

    fNative->SetAllTextFont(fontName.empty() ? nullptr : fontName.c_str(), fontSize, -1);
    fNative->SetAllTextBold(bold);
    fNative->SetAllTextItalic(italic);
    fNative->SetAllTextUnderLine(underline);
    fNative->SetBackColor(back);
    fNative->SetAllTextColor(color);
    // Goes through the frame's own method, so that fJustification agrees with the new editor.
    _SetJustification(static_cast<ENTE_justification>(justification), kEnteWholeText);
    _SetText(text, false);
    fNative->SetVisible(visible);
    if (focused) {
        // The frame's method is used, not the editor's SetFocus, so transparency is handled as for
        // any other focus. The selection can only follow once the text is in.
        DoTakeFocus();
        fNative->Select(start, end);
    }
    // Written last, so that nothing done during the rebuilding is taken for an edit by the user.
    fChanged = changed;
}

// The shared frames

void VFrameTextEdit::InitDrawTextBox()
{
    // A second call does nothing, so the frames are not made twice and lost.
    if (sFrameTextEdit)
        return;
    const VRect empty;
    const VPoint point(1, 1);
    sFrameTextEditSingle = new VFrameTextEdit(nullptr, kSharedSingleBits, &empty, &point);
    sFrameTextEditMultiline = new VFrameTextEdit(nullptr, kSharedMultilineBits, &empty, &point);
    // A second name for the multi-line frame, not a third frame. It also tells both functions
    // whether the frames exist.
    sFrameTextEdit = sFrameTextEditMultiline;
}

void VFrameTextEdit::DeinitDrawTextBox()
{
    if (!sFrameTextEdit)
        return;
    // Each pointer is emptied before its frame is disposed of. sFrameTextEdit is only cleared,
    // since its frame has already gone through sFrameTextEditMultiline; InitDrawTextBox can then
    // make new ones.
    DisposeFrame(std::exchange(sFrameTextEditMultiline, nullptr));
    DisposeFrame(std::exchange(sFrameTextEditSingle, nullptr));
    sFrameTextEdit = nullptr;
}
