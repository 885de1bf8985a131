/*
 * Shows the choices of a control's command as scrolling lines and moves the list's own selection,
 * so the view keeps no copy of the texts or the current line. Lines count from 1, and 0 means
 * none. The pointer selects through SetCurrent, which does not scroll, while keys go through
 * MoveTo, which scrolls the line into view and reports the change. Releasing the mouse sends
 * kMsgClose and leaves it to the receiver to act on the selection.
 */
#include "ui/controls/VTextDropDownList.h"

#include "core/values/VArrayString.h"
#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "system/services/VSystem.h"
#include "ui/controls/VDropDown.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"
#include "ui/scrolling/VViewScroller.h"

#include <utility>

namespace {

/// At the end of a search text, asks for a prefix.
constexpr char16_t kWildcard = u'@';
constexpr uint32_t kAutoScrollTicks = 2;
/// After this pause a character starts a new search.
constexpr uint32_t kTypeAheadTicks = 15;

int32_t TopOfLine(int64_t line)
{
    return Saturate<int32_t>((line - 1) * VTextDropDownList::kLineHeight);
}

/// A name in a symbol font can't be read, so it stands in the text font before a sample.
void DrawSymbolFontLine(VPainter& painter, const VString& name, const VRect& rect, bool selected)
{
    painter.SetStdFont(StdFont::kText);
    painter.SetTextTransferMode(TransferMode::kTransparent);
    // The baseline is set while the text font is active. The sample is drawn without a new
    // position, so it follows the name on the same baseline.
    painter.SetTextPos(rect.GetX() + 1, rect.GetY() + painter.GetFontAscent());
    painter.SetFillStdColor(selected ? StdColor::kSelectionBack : StdColor::kContentBack);
    painter.SetTextStdColor(selected ? StdColor::kSelectedText : StdColor::kText);
    painter.FillVRect(rect);
    painter.DrawText(name);
    painter.SetFont(name);
    painter.DrawText(VText(" AbCdEfGhIjKlMn"));
}

} // namespace

VTextDropDownList::VTextDropDownList(VViewScroller* scroller, const VControl& control, bool fontList)
    : VScrolledView(scroller)
    , fControl(control)
    , fFontList(fontList)
{
    BindVirtualWidth(true);
    scroller->ShowHScrollBar(false, true);
    // Named with its class because a constructor can't reach an override in a derived class. The
    // current line is not shown yet; whoever creates the list selects it once it is in the
    // scroller.
    VTextDropDownList::ResetVSize(false);
}

VArrayValue* VTextDropDownList::GetList() const
{
    return fControl.GetVCommand() ? fControl.GetVCommand()->GetChoiceList() : nullptr;
}

int32_t VTextDropDownList::GetCount() const
{
    return GetList() ? GetList()->GetCount() : 0;
}

int32_t VTextDropDownList::GetCurrent() const
{
    return GetList() ? GetList()->GetCurrent() : 0;
}

void VTextDropDownList::ResetVSize(bool showCurrent)
{
    if (!GetScroller())
        return;
    // The top of the line after the last one is the height of them all; an empty list gives 0.
    const int32_t total = TopOfLine(int64_t{GetCount()} + 1);
    GetScroller()->ShowVScrollBar(total > fHeight, true);
    SetVirtualSize(kBound, total, true, RedrawMode::kInvalidate);
    if (showCurrent)
        MakeCurrentElement(GetCurrent());
}

void VTextDropDownList::DrawListLine(VPainter* painter, bool fontList, const VString& text, const VRect& rect,
                                     PaintStatus status)
{
    painter->SaveClip();
    painter->ClipVRectInClip(rect);
    painter->SetStdFont(StdFont::kText);
    // The font must be set before IsSymbolFont can judge it. DrawSymbolFontLine then goes back to
    // the text font for the name.
    if (fontList)
        painter->SetFont(text);
    if (fontList && painter->IsSymbolFont())
        DrawSymbolFontLine(*painter, text, rect, status == PaintStatus::kPressed);
    else
        painter->StandardPaint(PaintMethod::kListLine, status, rect.GetX(), rect.GetY(), rect.GetWidth(),
                               rect.GetHeight(), &text);
    painter->RestoreClip();
}

void VTextDropDownList::DoPaint(VPainter* painter)
{
    painter->SetFillStdColor(StdColor::kContentBack);
    painter->FillVRect(GetContentX(), GetContentY(), fWidth, fHeight);
    // Font names are drawn from the ATS list but counted and selected in the command's list, so a
    // line number must mean the same font in both.
    const VArrayValue* texts = fFontList ? gSystem->GetATSFontList() : GetList();
    const int32_t last = std::min(GetCount(), AddCoords(GetContentY(), fHeight) / kLineHeight + 1);
    VText text;
    for (int32_t line = GetContentY() / kLineHeight + 1; line <= last; ++line) {
        const VRect rect(0, TopOfLine(line), fWidth, kLineHeight);
        if (!painter->VRectIsInClip(rect))
            continue;
        texts->ToString(text, nullptr, line);
        DrawListLine(painter, fFontList, text, rect,
                     line == GetCurrent() ? PaintStatus::kPressed : PaintStatus::kNormal);
    }
}

void VTextDropDownList::SetCurrent(int32_t line)
{
    const int32_t old = GetCurrent();
    if (GetList())
        GetList()->SetCurrent(line);
    // The selection is read back rather than compared with `line`, as the list has the last word
    // on it. An unchanged one costs no redraw, which matters while the pointer moves within a
    // line.
    if (GetCurrent() == old)
        return;
    for (const int32_t changed : {old, GetCurrent()})
        RedrawRect(0, TopOfLine(changed), fWidth, kLineHeight, RedrawMode::kNow);
}

void VTextDropDownList::ScrollBy(int64_t pixels)
{
    DoCommand(this, kMsgScrollV, Saturate<int32_t>(pixels));
}

void VTextDropDownList::MakeCurrentElement(int32_t line)
{
    if (!fParent)
        return;
    SetCurrent(line);
    const int64_t top = int64_t{TopOfLine(GetCurrent())} - GetContentY();
    if (top < 0)
        ScrollBy(top);
    else if (top + kLineHeight > fHeight)
        ScrollBy(top + kLineHeight - fHeight);
}

int64_t VTextDropDownList::AdjustVAmount(int64_t dy)
{
    const int64_t lines = dy / kLineHeight;
    return (lines != 0 ? lines : (dy > 0) - (dy < 0)) * kLineHeight;
}

void VTextDropDownList::DoCursorIn(VPoint& point)
{
    VScrolledView::DoCursorIn(point);
    DoCursorMove(point);
}

void VTextDropDownList::DoCursorMove(VPoint& point)
{
    SetCurrent(point.GetY() / kLineHeight + 1);
}

bool VTextDropDownList::DoLeftMouse(VClic& clic)
{
    DoCursorMove(clic);
    // Set back by one interval, so the first scroll outside the view happens at once.
    uint32_t lastScroll = VSystem::GetCurrentTicks() - kAutoScrollTicks;
    while (VSystem::GetLeftButton(true)) {
        int32_t x, y;
        GetMousePosition(x, y);
        const bool above = y < GetContentY();
        // Inside the height the pointer selects, but not when it has left by the side, which keeps
        // the last line. Above or below, the view scrolls one line per interval. The unsigned
        // difference of ticks survives a wrap of the counter.
        if (!above && y - GetContentY() < fHeight) {
            if (VPoint point(x, y); x >= GetContentX() && x - GetContentX() <= fWidth)
                DoCursorMove(point);
        } else if (const uint32_t now = VSystem::GetCurrentTicks(); now - lastScroll >= kAutoScrollTicks) {
            ScrollBy(above ? -kLineHeight : kLineHeight);
            lastScroll = now;
        }
    }
    DoCommand(this, kMsgClose, 0);
    return true;
}

bool VTextDropDownList::DoLeftMouseUp(VClic& clic)
{
    DoCursorMove(clic);
    DoCommand(this, kMsgClose, 0);
    return true;
}

void VTextDropDownList::MoveTo(int32_t line)
{
    if (line < 1 || line > GetCount() || line == GetCurrent())
        return;
    MakeCurrentElement(line);
    DoCommand(this, kMsgListLineChanged, 0);
}

KeyResult VTextDropDownList::DoKey(VKeySwitch& key)
{
    if (!fParent)
        return KeyResult::kNotHandled;
    switch (key.GetKeyCode()) {
    case kKeyHome:
    case kKeyEnd:
    case kKeyPageUp:
    case kKeyPageDown: DoScrollKey(key); break;
    // With nothing selected, Up starts at the last line and Down, from 0, at the first.
    case kKeyUp: MoveTo(GetCurrent() == 0 ? GetCount() : GetCurrent() - 1); break;
    case kKeyDown: MoveTo(GetCurrent() + 1); break;
    default: return TypeAhead(key);
    }
    return KeyResult::kHandled;
}

KeyResult VTextDropDownList::TypeAhead(const VKeySwitch& key)
{
    const uint32_t now = VSystem::GetCurrentTicks();
    const bool isCharacter = !key.GetCtrlKey() && key.GetUniChar() >= u' ';
    // The exchange stands first so that every key restarts the pause, even one that is no
    // character. Characters at ticks 100 and 110 search together; one at 125 comes 15 later and
    // starts afresh.
    if (now - std::exchange(fLastKeyTicks, now) >= kTypeAheadTicks || !isCharacter)
        fTyped.Clear();
    if (!isCharacter)
        return KeyResult::kNotHandled;
    fTyped += key.GetUniChar();
    // A character counts as handled even if no line matches, so it doesn't go on to another
    // control.
    MoveTo(FindTypedLine());
    return KeyResult::kHandled;
}

/// A line that begins with the typed text, from the next one on and wrapping; else one that sorts after it.
int32_t VTextDropDownList::FindTypedLine() const
{
    if (!GetList())
        return 0;
    VText prefix = fTyped;
    prefix += kWildcard;
    for (const CompareMethod method : {CompareMethod::kEqual, CompareMethod::kLessOrEqual}) {
        for (const int32_t start : {GetCurrent() + 1, 1}) {
            if (const int32_t line = GetList()->Find(prefix, start, true, method); line > 0)
                return line;
        }
    }
    return 0;
}
