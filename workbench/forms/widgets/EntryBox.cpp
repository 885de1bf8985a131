/*
 * Lets the user edit a variable's value as text, with the keyboard, mouse and clipboard. Load
 * carries the value into the editor and remembers the resulting text; FinishInput carries it back,
 * but only if the text has changed since. A number appears in its format without the focus and
 * plain with it, so every change of focus loads the text anew. FinishInput therefore has to run
 * before FocusChanged, or what was typed is overwritten.
 */
#include "workbench/forms/widgets/EntryBox.h"

#include "platform/base/System.h"
#include "platform/graphics/Drawing.h"
#include "platform/intl/Encodings.h"
#include "platform/windows/Cursors.h"
#include "workbench/format/Numbers.h"

#include <cfloat>

namespace workbench {

using namespace platform;

namespace {

constexpr int32_t kUsualWidth = 180;
constexpr int32_t kUsualNumberWidth = 70;
constexpr int32_t kUsualMemoHeight = 84;
constexpr int32_t kTextInset = 4;
constexpr int32_t kLinesPerNotch = 3;
constexpr std::u16string_view kNumberCharacters = u"0123456789+-.,";

CharStyle EntryStyle()
{
    const ThemeFont font = GetThemeFont(kThemeSystemFont);
    return {.font = GetFNum(font.name), .size = font.size, .color = GetThemeTextColor(kThemeTextColorDialogActive)};
}

int32_t TextHeight()
{
    return GetFontInfo(EntryStyle().ToTextStyle()).LineHeight();
}

/// In a form "%" is only a sign: the number already counts in hundredths.
std::string FormatNumber(double number, std::string_view format)
{
    std::string pattern;
    // Quoting makes the sign literal: the format 0% becomes 0"%", and 25 shows as 25%.
    for (const char character : format)
        pattern += character == '%' ? std::string("\"%\"") : std::string(1, character);
    return MacRomanToUTF8(ApplyNumericPattern(FormatReal(number), pattern));
}

bool IsPrintable(char16_t character)
{
    // Key refuses only printable characters in a number, so backspace, forward delete and the like
    // still reach the editor.
    return character >= u' ' && character != kForwardDeleteCharacter;
}

} // namespace

EntryBox::EntryBox(const Origin& origin)
    : Widget(origin)
    , fEditor({},
              fNode.kind == FormNode::Kind::kText ? MultilingualText::Lines::kMultiple
                                                  : MultilingualText::Lines::kSingle,
              EntryStyle())
{
    fEditor.SetMonostyled(true);
    fEditor.SetRedrawHandler([this] { InvalWindowRect(fForm.GetWindow(), fBounds); });
    fVariable.onSet = [this] { Load(); };
}

Size EntryBox::MeasureContent() const
{
    const int32_t height = fEditor.IsSingleLine() || fNode.height ? kFieldHeight : kUsualMemoHeight;
    return {fNode.width ? 0 : IsNumber() ? kUsualNumberWidth : kUsualWidth, height};
}

void EntryBox::Place(const Rect& bounds)
{
    fBounds = bounds;
    Rect text = GetInside();
    // Centres one line of text in a field of the usual height. Several lines use the same inset,
    // so their first line stands level with that of a single-line box beside them.
    InsetRect(text, kTextInset, (kFieldHeight - 2 * kFrameWidth - TextHeight()) / 2);
    fEditor.SetFrame({.left = text.left, .top = text.top, .right = text.right, .bottom = text.bottom});
}

std::u16string EntryBox::GetShownText() const
{
    const bool holdsNumber =
        std::holds_alternative<double>(fVariable.value) || std::holds_alternative<int32_t>(fVariable.value);
    const bool formatted = holdsNumber && !fVariable.format.empty() && !HasFocus();
    return UTF8ToUTF16(formatted ? FormatNumber(fVariable.Real(), fVariable.format) : fVariable.Text());
}

void EntryBox::Load()
{
    fEditor.SetText(GetShownText());
    // Read back from the editor, so that FinishInput compares two texts that both came out of it.
    fLoaded = fEditor.GetText();
    if (HasFocus() && fEditor.IsSingleLine())
        fEditor.SelectAll();
}

void EntryBox::Paint()
{
    // Catches a value or format that changed without the handler being run. With the focus this
    // would wipe out what is being typed.
    if (!HasFocus() && fLoaded != GetShownText())
        Load();
    const bool editable = fVariable.enabled && fVariable.enterable;
    DrawThemeEditTextFrame(GetInside(), editable ? kThemeStateActive : kThemeStateInactive, HasFocus());
    DrawThemeBackground(GetInside(), editable ? kThemeBrushWhite : kThemeBrushDialogBackground);
    if (const RGBColor color = GetTextColor(); fEditor.GetStyle(kWholeText).style.color != color)
        fEditor.SetStyle(kWholeText, kStyleColor, {.color = color});
    fEditor.Draw();
}

// Input

void EntryBox::FocusChanged(bool focused)
{
    // Load asks HasFocus, so the new focus must already be in force here for the right form of a
    // number to appear.
    fEditor.SetActive(focused);
    Load();
}

std::optional<std::string> EntryBox::GetEditedText() const
{
    return HasFocus() ? std::optional(UTF16ToUTF8(fEditor.GetText())) : std::nullopt;
}

/// A number without a minimum may be left empty.
Value EntryBox::ToValue(const std::string& text) const
{
    if (!IsNumber() || (text.empty() && !fVariable.minimum))
        return text;
    const double typed = ParseReal(UTF8ToMacRoman(text));
    // A missing bound changes nothing, and the minimum wins if the two conflict. With bounds 1 and
    // 10, typing 25 gives 10 and a beep. The result is a double even if the variable held an
    // int32_t.
    const double number =
        std::max(std::min(typed, fVariable.maximum.value_or(typed)), fVariable.minimum.value_or(-DBL_MAX));
    if (number != typed)
        SysBeep();
    return number;
}

void EntryBox::FinishInput()
{
    if (fEditor.GetText() == fLoaded)
        return;
    // The variable is set before the form is told, so whoever handles the message finds the new
    // value.
    fVariable.Set(ToValue(UTF16ToUTF8(fEditor.GetText())));
    fForm.Tell(wire::kFormDataChanged, fNode.name);
}

bool EntryBox::Activate()
{
    fEditor.SelectAll();
    return true;
}

void EntryBox::Press(const EventRecord& event, bool)
{
    if (!HasFocus())
        return;
    fEditor.TrackClick(event.where, event.modifiers & kShiftModifier, [this] {
        fEditor.ShowCaret();
        fForm.PaintNow();
    });
}

void EntryBox::Wheel(const EventRecord& event)
{
    fEditor.Scroll(0, -GetEventWheelDelta(event) * kLinesPerNotch * TextHeight());
}

bool EntryBox::WantsKey(const EventRecord& event) const
{
    const VirtualKey key = GetEventKey(event);
    // Tab, Escape and Enter are left to the form, and so is Return unless the box has several
    // lines.
    return key != kTabKey && key != kEscapeKey && key != kEnterKey && (key != kReturnKey || !fEditor.IsSingleLine());
}

bool EntryBox::RunShortcut(const EventRecord& event)
{
    if ((event.modifiers & (kCommandModifier | kOptionModifier)) != kCommandModifier)
        return false;
    // Translated without modifiers, so that Shift doesn't turn the letter into a capital and miss
    // the cases; it only makes z redo.
    switch (KeyTranslate(GetEventKey(event), 0)) {
    case u'z': event.modifiers& kShiftModifier ? fEditor.Redo() : fEditor.Undo(); break;
    case u'y': fEditor.Redo(); break;
    case u'x': fEditor.Cut(); break;
    case u'c': fEditor.Copy(); break;
    case u'v': fEditor.Paste(); break;
    case u'a': fEditor.SelectAll(); break;
    default: return false;
    }
    return true;
}

bool EntryBox::Key(const EventRecord& event)
{
    if (!WantsKey(event))
        return false;
    // Both messages go out even if the key is refused with a beep, so they always come in pairs.
    fForm.Tell(wire::kFormKey, fNode.name);
    const char16_t character = GetEventCharacter(event);
    if (!RunShortcut(event)) {
        if (IsNumber() && IsPrintable(character) && kNumberCharacters.find(character) == kNumberCharacters.npos)
            SysBeep();
        else
            fEditor.KeyDown(character, event.modifiers);
    }
    fForm.Tell(wire::kFormAfterKey, fNode.name);
    return true;
}

bool EntryBox::Idle(const EventRecord&, bool pointedAt)
{
    if (HasFocus())
        fEditor.Idle();
    if (!pointedAt || !CanHaveFocus())
        return false;
    SetSystemCursor(kIBeamCursor);
    return true;
}

} // namespace workbench
