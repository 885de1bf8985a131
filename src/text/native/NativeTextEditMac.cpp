/*
 * Creates one editor around a platform text engine, applies its numbered properties, and handles
 * its text, clipboard and undo. The constructor turns the flags into property calls, and later
 * callers go through the same SetProperty. Text changes run inside guard objects on the stack,
 * which cover the engine's read-only or redraw state for the length of a method. What is shown
 * depends on three shared states: the requested visibility, the no-redraw switch and the engine's
 * own visibility. Destination, justification and drawing style are shared with the methods for
 * geometry and attributes, so a change to text or wrapping has to keep them in step.
 */
#include "core/intl/VIntlManagerRoot.h"
#include "host/VEngine.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "text/native/NativeTextEditGuards.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace {

using platform::kEndOfText;
using platform::TextRange;

constexpr int32_t kPantherVersion = 0x1030;
constexpr DialectCode kSystemDialect = -2;
// Upper limit of the answer for kNativeTextUnitsCapped; the text itself may be longer.
constexpr int32_t kMostCountedUnits = 32000;
constexpr char16_t kCarriageReturn = 13;

/// The properties that creation applies from their flags, in this order.
constexpr NativeProperty kAppliedAtCreation[] = {
    kNativeVAutoScroll,   kNativeHAutoScroll, kNativeLeftScroll,      kNativeTransparent,
    kNativeWantReturn,    kNativeRightToLeft, kNativePassword,        kNativeReadOnly,
    kNativeSunken,        kNativeTabbable,    kNativeNoHideSelection, kNativeAutoURLDetect,
    kNativePrintVarFrame, kNativeEnable,      kNativeProperty20,      kNativeWordWrap,
};

bool Has(int32_t flags, NativeProperty property)
{
    return (flags & NativeFlag(property)) != 0;
}

/// The UTF-16 units before the first carriage return of the bytes, which need not be aligned for them; nothing when
/// they hold none.
std::optional<std::u16string> FirstLineOf(std::string_view bytes)
{
    // An odd last byte is dropped by the division. For the ten bytes of "ab", a carriage return
    // and "cd" there are 5 units, the loop stops at 2 and the answer is "ab". A carriage return in
    // front gives an empty string, which is not the same answer as nothing. A line feed does not
    // end the line.
    const size_t units = bytes.size() / sizeof(char16_t);
    for (size_t at = 0; at < units; ++at) {
        char16_t unit;
        std::memcpy(&unit, bytes.data() + at * sizeof unit, sizeof unit);
        if (unit != kCarriageReturn)
            continue;
        std::u16string line(at, u'\0');
        std::memcpy(line.data(), bytes.data(), at * sizeof unit);
        return line;
    }
    return std::nullopt;
}

} // namespace

NativeTextEditMac::NativeTextEditMac(const platform::Rect& view, platform::Window* window, int32_t flags, int32_t,
                                     int32_t)
    : fWindow(window)
{
    // fWindow must be set before this, since Enable and Invalidate, both reached from Init, read
    // it.
    Init(view, flags);
    if (fWindow) {
        fTaskID = static_cast<int16_t>(gEngine ? gEngine->CurrentTaskID() : 0);
        _UseCarbonEvent();
    }
}

NativeTextEditMac::~NativeTextEditMac()
{
    // Focus is given back first, while the window's handler is still installed. The handler is
    // released under the same condition as the constructor asked for it.
    if (fFocused)
        TakeTextFocus(false);
    if (fWindow)
        ReleaseCarbonEvent();
}

void NativeTextEditMac::Init(const platform::Rect& view, int32_t flags)
{
    // These answers are shared by all editors and asked for once, by the first one created.
    if (!sEngineInitialised) {
        sIsPanther = VSystem::GetVersion() >= kPantherVersion;
        sIsDoubleByteScript = IsDoubleByteScript(kSystemDialect);
        sEngineInitialised = true;
    }

    fMultiLine = Has(flags, kNativeMultiline) ? 1 : 0;
    fDragDrop = Has(flags, kNativeDragDrop) ? 1 : 0;
    fVScrollBar = Has(flags, kNativeVScrollBar) ? 1 : 0;
    fHScrollBar = Has(flags, kNativeHScrollBar) ? 1 : 0;
    // Decided from the creation flags; a later SetProperty for transparency or scroll bars does
    // not revise it.
    fDrawsItself = Has(flags, kNativeTransparent) && !fVScrollBar && !fHScrollBar;

    using Lines = platform::MultilingualText::Lines;
    // The redraw handler below keeps a plain pointer to this editor. That holds because the editor
    // owns the engine and cannot be copied.
    fEngine = std::make_unique<platform::MultilingualText>(platform::ToBox(view),
                                                           fMultiLine ? Lines::kMultiple : Lines::kSingle);
    fEngine->SetMonostyled(!Has(flags, kNativeMultiStyle));
    // The engine calls it from its own frames, which nothing may unwind through: a repaint that can't be asked for
    // leaves the screen as it was until the next.
    fEngine->SetRedrawHandler([this]() noexcept {
        try {
            Invalidate();
        } catch (...) {
        }
    });
    ApplyBackground();

    // fVisible is still false here, so this only records the switch and leaves the engine's
    // visibility alone.
    SetProperty(kNativeNoRedraw, flags & NativeFlag(kNativeNoRedraw));
    // Has to be recorded before the loop: turning on word wrap hands fDestination back to the
    // engine, and it would still be an empty box.
    fDestination = fEngine->GetDestination();
    // The value passed is the masked flag and not 1: want-return, property 8, arrives as 256.
    for (const NativeProperty property : kAppliedAtCreation)
        SetProperty(property, flags & NativeFlag(property));
}

// Properties

int32_t NativeTextEditMac::SetProperty(int32_t id, int32_t value)
{
    switch (id) {
    // Accepted without effect. Init reads multiline, multi-style and drag-drop from the flags,
    // since the engine is built with the first two.
    case kNativeMultiline:
    case kNativeLeftScroll:
    case kNativeAutoURLDetect:
    case kNativeMultiStyle:
    case kNativeDragDrop: break;
    case kNativeVScrollBar: fVScrollBar = value; break;
    case kNativeVAutoScroll: fVAutoScroll = value != 0; break;
    case kNativeHScrollBar: fHScrollBar = value; break;
    case kNativeHAutoScroll: fHAutoScroll = value != 0; break;
    case kNativeTransparent:
        fTransparent = value;
        ApplyBackground();
        break;
    case kNativeWantReturn: fWantReturn = value; break;
    case kNativeRightToLeft: {
        const NativeReadOnlyMac lift(*this);
        fRightToLeft = value != 0;
        break;
    }
    case kNativePassword: SetPassword(value); break;
    case kNativeReadOnly: SetReadOnly(value != 0); break;
    case kNativeSunken: {
        const NativeReadOnlyMac lift(*this);
        break;
    }
    case kNativeTabbable: {
        const NativeReadOnlyMac lift(*this);
        fTabbable = value != 0;
        break;
    }
    case kNativeNoHideSelection: {
        const NativeReadOnlyMac lift(*this);
        fEngine->SetShowsInactiveSelection(value != 0);
        break;
    }
    case kNativePrintVarFrame: fPrintVarFrame = value != 0; break;
    case kNativeEnable: Enable(value); break;
    case kNativeWordWrap: SetWordWrap(value); break;
    case kNativeProperty20: fProperty20 = value; break;
    case kNativeNoRedraw: SetNoRedraw(value); break;
    default: return 1;
    }
    return 0;
}

// Some states are kept as the number they were given, so want-return set by a creation flag reads
// back as 256. Callers should test for non-zero. An unknown number answers 1, which can't be told
// from a property that is on.
int32_t NativeTextEditMac::GetProperty(int32_t id) const
{
    switch (id) {
    case kNativeMultiline: return fMultiLine;
    case kNativeVScrollBar: return fVScrollBar;
    case kNativeVAutoScroll: return fVAutoScroll;
    case kNativeHScrollBar: return fHScrollBar;
    case kNativeHAutoScroll: return fHAutoScroll;
    case kNativeLeftScroll:
    case kNativeSunken:
    case kNativeAutoURLDetect:
    case kNativePrintVarFrame:
    case kNativeMultiStyle: return 0;
    case kNativeTransparent: return fTransparent;
    case kNativeWantReturn: return fWantReturn;
    case kNativeRightToLeft: return fRightToLeft;
    case kNativePassword: return fPassword;
    case kNativeReadOnly: return GetReadOnly();
    case kNativeTabbable: return fTabbable;
    case kNativeNoHideSelection: return fEngine->ShowsInactiveSelection();
    case kNativeEnable: return GetEnable();
    case kNativeWordWrap: return GetWordWrap();
    case kNativeProperty20: return fProperty20;
    case kNativeDragDrop: return fDragDrop;
    case kNativeNoRedraw: return fNoRedraw;
    default: return 1;
    }
}

void NativeTextEditMac::SetReadOnly(bool readOnly)
{
    if (readOnly != fEngine->IsReadOnly())
        fEngine->SetReadOnly(readOnly);
}

// Enabling and read-only share one state in the engine, so whichever is set last wins. Without a
// window the editor is always enabled, whatever was asked for.
void NativeTextEditMac::Enable(int32_t enable)
{
    if (!fWindow)
        enable = 1;
    fSelectionEnabled = enable != 0;
    // Read-only is the opposite of enabled, so equal values mean that the engine disagrees with
    // the request.
    if (GetReadOnly() == (enable != 0))
        SetReadOnly(enable == 0);
}

void NativeTextEditMac::SetWordWrap(int32_t wrap)
{
    const NativeReadOnlyMac lift(*this);
    // An unchanged setting stops here, so it neither resets the destination nor asks for a
    // repaint.
    if ((wrap != 0) == GetWordWrap())
        return;
    fEngine->SetWrap(wrap != 0);
    if (wrap != 0)
        SetDestination(fDestination);
    Invalidate();
}

void NativeTextEditMac::SetPassword(int32_t password)
{
    const NativeReadOnlyMac lift(*this);
    // Compares on and off, not the numbers: after 1024 from the creation flag, a call with 1
    // changes nothing and fPassword stays 1024.
    if ((password != 0) == (fPassword != 0))
        return;
    fPassword = password;
    // Makes the next UpdateStyle rebuild the drawing style.
    fStyleUpToDate = false;
    fEngine->SetEcho(password != 0 ? platform::kBulletCharacter : 0);
    if (password != 0)
        fKeyboardSync = true;
    Invalidate();
}

void NativeTextEditMac::SetVisible(int32_t visible, int32_t)
{
    // The wish is recorded even while redraw is off; SetNoRedraw applies it when redraw comes
    // back. Between them the two methods keep the engine visible only when fVisible is set and
    // fNoRedraw is not.
    fVisible = visible != 0;
    if (!fNoRedraw)
        _SetVisible(fVisible, false);
}

void NativeTextEditMac::SetNoRedraw(int32_t noRedraw)
{
    fNoRedraw = noRedraw != 0;
    // An editor that was not asked to be visible has a hidden engine already. Switching redraw
    // back on is quiet too, so a caller who needs a repaint must ask for it.
    if (fVisible)
        _SetVisible(!fNoRedraw, true);
}

void NativeTextEditMac::_SetVisible(bool visible, bool quiet)
{
    if (fEngineVisible == visible)
        return;
    fEngineVisible = visible;
    // A quiet change shows nothing by itself: the state is only brief, around a question to the engine.
    if (!quiet && fWindow)
        platform::InvalWindowRect(fWindow, GetViewRect());
}

void NativeTextEditMac::Invalidate() const
{
    // The second half covers a self-drawing editor whose engine is hidden although it should be
    // seen: it still needs repaints while it has no focus.
    const bool drawn = fEngineVisible || (fDrawsItself && !fFocused && fVisible && !fNoRedraw);
    if (fWindow && drawn)
        platform::InvalWindowRect(fWindow, GetViewRect());
}

// Text and selection

void NativeTextEditMac::SetUnicode(std::u16string_view text, bool replaceSelection)
{
    const NativeReadOnlyMac lift(*this);
    // A centred single line gets its recorded destination back before the change and a
    // recalculated one after it, because centring depends on the text.
    const bool centredNow = fWindow && !fMultiLine && _GetJustification() == kNativeJustCenter;
    if (centredNow)
        SetDestination(fDestination);

    const TextRange range = replaceSelection ? fEngine->GetSelection() : platform::kWholeText;
    // Line count and top of the first character must be measured before Replace, which changes
    // both.
    const bool keepsView = !replaceSelection && fMultiLine && fWindow;
    const int32_t linesBefore = keepsView ? GetLineCount() : 0;
    const int32_t topBefore = keepsView ? PointOf(0).top : 0;

    fEngine->Replace(range, text);

    if (centredNow) {
        const NativeMoveOutScreenIfInvisibleMac out(*this);
        _RecalcAndSetDestRect();
    }
    // Replacing the selection leaves caret and scroll position to the engine; the rest is for a
    // whole new text in a window.
    if (replaceSelection || !fWindow)
        return;
    fEngine->Select(0, 0);
    // With the same number of lines the old scroll position is restored: if the first character
    // was at -40 and is now at 0, the engine is scrolled by -40. Otherwise the view goes to the
    // start, except for a left-justified single line, which is left alone.
    if (keepsView && GetLineCount() == linesBefore)
        fEngine->Scroll(0, topBefore - PointOf(0).top);
    else if (fMultiLine || _GetJustification() != kNativeJustLeft)
        ScrollToSelection(true, !fMultiLine, true);
}

std::u16string NativeTextEditMac::GetUnicode(int32_t start, int32_t end) const
{
    const int32_t length = fEngine->GetLength();
    // The end is settled first because it bounds the start. With 10 units, a start of 12 and an
    // end of -1 both become 10 and the answer is empty.
    if (end < 0 || end > length)
        end = length;
    start = std::clamp(start, 0, end);
    return std::u16string(fEngine->GetText({start, end}));
}

int32_t NativeTextEditMac::GetTextLen(NativeTypeText kind) const
{
    const int32_t units = fEngine->GetLength();
    switch (kind) {
    // Doubling would overflow above 1,073,741,823 units, so the answer stops at INT32_MAX.
    case kNativeTextBytes: return units > INT32_MAX / 2 ? INT32_MAX : units * 2;
    case kNativeTextUnits: return units;
    case kNativeTextUnitsCapped: return std::min(units, kMostCountedUnits);
    default: return 0;
    }
}

void NativeTextEditMac::GetSelection(int32_t& start, int32_t& end) const
{
    const TextRange selection = fEngine->GetSelection();
    start = selection.start;
    end = selection.end;
}

void NativeTextEditMac::Select(int32_t start, int32_t end)
{
    fEngine->Select(start, end);
}

void NativeTextEditMac::DoPaste()
{
    const NativeNoRedrawMac redraw(*this, false);
    bool pasted = false;
    if (!fMultiLine) {
        // Text without a carriage return, or an empty clipboard, falls through to the engine's own
        // paste. An empty first line counts as pasted and just removes the selection.
        if (const auto scrap = platform::GetScrapFlavor(platform::kScrapFlavorUnicode); scrap && !scrap->empty()) {
            // Only the first line is copied out of the clipboard, however long the rest.
            if (const std::optional<std::u16string> line = FirstLineOf(*scrap)) {
                SetUnicode(*line, true);
                pasted = true;
            }
        }
    }
    if (!pasted) {
        const int32_t justification = _GetJustification();
        const NativeReadOnlyMac lift(*this);
        if (!GetReadOnly())
            fEngine->Paste();
        // The engine's paste may bring its own justification, so the earlier one is put back.
        if (_GetJustification() != justification)
            _SetJustification(justification, false);
    }
    Precompose();
}

void NativeTextEditMac::Precompose()
{
    // Done where the text lies: a long text is neither copied out nor held twice.
    const NativeReadOnlyMac lift(*this);
    fEngine->ComposeText();
}

void NativeTextEditMac::DoCut()
{
    const NativeNoRedrawMac redraw(*this, false);
    std::string name;
    int32_t size = 0;
    int32_t script = 0;
    const bool known = GetAllTextFont(&name, &size, &script) == 0;
    fEngine->Cut();
    if (known)
        SetAllTextFont(name.c_str(), size, script);
}

void NativeTextEditMac::Clear(bool all)
{
    if (all)
        SelectAll();
    const NativeNoRedrawMac redraw(*this, false);
    // The flag is inverted: `all` replaces the whole text, otherwise only the selection goes.
    SetUnicode({}, !all);
}

void NativeTextEditMac::DoUndo()
{
    const NativeReadOnlyMac lift(*this);
    // Undo can bring back old attributes without passing through ApplyStyle, so the drawing style
    // is marked stale here.
    fStyleUpToDate = false;
    fEngine->Undo();
    Precompose();
}

void NativeTextEditMac::DoRedo()
{
    const NativeReadOnlyMac lift(*this);
    fStyleUpToDate = false;
    fEngine->Redo();
    Precompose();
}

bool NativeTextEditMac::CanUndo() const
{
    // Asked under the same guard as DoUndo uses, so the answer fits the state in which the undo
    // will run.
    const NativeReadOnlyMac lift(*this);
    return fEngine->CanUndo();
}

bool NativeTextEditMac::CanRedo() const
{
    const NativeReadOnlyMac lift(*this);
    return fEngine->CanRedo();
}
