/*
 * Stands between a field's keys and clicks and the field's own handling of them. What a filter
 * lets through goes on to the field's DoUnfiltered methods, which do not ask the filter again.
 * With a mask, MaskedKeys moves from one editable position to the next and replaces one character
 * by one, so that typing and deleting keep the template's length. Without a mask, PressUnmasked
 * merely passes or refuses the key. The helpers are templates because both kinds of field offer
 * the calls they use.
 */
#include "text/filters/VInputFilter.h"

#include "core/strings/VString.h"
#include "text/editor/VEditFrame.h"
#include "text/editor/VNatifEditFrame.h"
#include "text/editor/VTextEditor.h"
#include "ui/events/VKeySwitch.h"

namespace {

/// What a deleted character of a template shows, whatever the placeholder.
constexpr char16_t kBlank = u'_';

/// The keys of a field that shows a template.
template <class Field>
class MaskedKeys {
public:
    MaskedKeys(const VInputFilter& filter, Field& field)
        : fFilter(filter)
        , fField(field)
        , fStart(field.GetSelectionStart())
    {
    }

    KeyResult Press(VKeySwitch& key)
    {
        switch (key.GetKeyCode()) {
        case kKeyRight: return GoTo(Next(), KeyResult::kLeaveForward);
        // From position 0 this searches from -1, finds nothing and leaves the field backwards.
        case kKeyLeft: return GoTo(fFilter._GetPreviousEditablePos(fStart - 1), KeyResult::kLeaveBackward);
        case kKeyUp:
        case kKeyDown: return ChangeLine(key);
        case kKeyReturn:
        case kKeyTab:
        case kKeyEnter: return fField.DoUnfilteredKey(key);
        case kKeyBackspace: return EraseBackward(key);
        case kKeyForwardDelete: return Erase(Next(), key);
        default: return Type(key);
        }
    }

private:
    int32_t Next() const { return fFilter._GetNextEditablePos(fStart + 1); }

    // Selects the whole character rather than placing a caret, so that the next key replaces it.
    // The second argument is the result when there is nowhere to go.
    KeyResult GoTo(int32_t position, KeyResult withoutOne)
    {
        if (position == VInputFilter::kNoPosition)
            return withoutOne;
        fField.SelectCharacter(position);
        return KeyResult::kHandled;
    }

    KeyResult ChangeLine(VKeySwitch& key)
    {
        const KeyResult result = fField.DoUnfilteredKey(key);
        // The editor has moved a bare caret to another line, and it is widened here to the one
        // selected character that the template needs.
        if constexpr (std::is_same_v<Field, VTextEditor>)
            return GoTo(fField.GetSelectionStart(), result);
        return result;
    }

    /// Leaves the position selected.
    KeyResult Erase(int32_t position, const VKeySwitch& key)
    {
        if (position == VInputFilter::kNoPosition)
            return KeyResult::kNotHandled;
        fField.SelectCharacter(position);
        // Deleting is done by typing a blank over the position, since removing the character would
        // shift those after it. The Control state is passed along, so the editor refuses the blank
        // while Control is held.
        VKeySwitch blank(kBlank, kKeyNone, key.GetCtrlKey(), key.GetAltKey(), key.GetShiftKey());
        const KeyResult result = fField.DoUnfilteredKey(blank);
        // Typing the blank moves the caret past it, so the position is selected again.
        fField.SelectCharacter(position);
        return result;
    }

    // In "12/34" with position 3 selected, the 3 is blanked and the selection goes back over the
    // slash to position 1. At the first editable position it stays there, and the key still counts
    // as handled.
    KeyResult EraseBackward(const VKeySwitch& key)
    {
        const int32_t position = fFilter._GetPreviousEditablePos(fStart);
        const KeyResult result = Erase(position, key);
        return result == KeyResult::kHandled ? GoTo(fFilter._GetPreviousEditablePos(position - 1), result) : result;
    }

    KeyResult Type(VKeySwitch& key)
    {
        if (key.GetCtrlKey() || !fFilter._IsCharAllowed(key.GetUniChar(), fStart))
            return KeyResult::kNotHandled;
        // Typing over a wider selection, or at a caret, would shift the template.
        fField.SelectCharacter(fStart);
        if (fField.DoUnfilteredKey(key) != KeyResult::kHandled)
            return KeyResult::kNotHandled;
        // Fixed characters are skipped: in "__/__", typing at position 1 leads to 3. Typing at the
        // last editable position leaves the field forwards.
        return GoTo(Next(), KeyResult::kLeaveForward);
    }

    const VInputFilter& fFilter;
    Field& fField;
    // The position when the key was pressed. It is not read again, so it stays the same while the
    // field's selection moves.
    int32_t fStart;
};

template <class Field>
KeyResult PressUnmasked(const VInputFilter& filter, VKeySwitch& key, Field& field)
{
    constexpr KeyCode kEditingKeys[] = {kKeyReturn, kKeyTab,       kKeyLeft,          kKeyRight, kKeyUp,
                                        kKeyDown,   kKeyBackspace, kKeyForwardDelete, kKeyEnter};
    // The listed keys pass without a check. Any other is judged by its character at the start of
    // the selection, where it would go in.
    const bool passes = std::ranges::count(kEditingKeys, key.GetKeyCode()) > 0
                        || filter._IsCharAllowed(key.GetUniChar(), field.GetSelectionStart());
    return passes ? field.DoUnfilteredKey(key) : KeyResult::kNotHandled;
}

template <class Field>
void SelectClickedPosition(const VInputFilter& filter, Field& field)
{
    // The search starts one before the caret, so a click just behind a character selects it: in
    // "__/__", a caret at 2 gives position 1 and one at 3 gives position 3.
    const int32_t position = filter._GetNextEditablePos(field.GetSelectionStart() - 1);
    if (position == VInputFilter::kNoPosition)
        field.Select(0, 0);
    else
        field.SelectCharacter(position);
}

} // namespace

bool VInputFilter::IsMasked() const
{
    const VString* mask = _GetInputMask();
    return mask && !mask->IsEmpty();
}

// Value and shown text are the same here, so a filter that only checks typed characters can
// inherit these conversions unchanged.
void VInputFilter::FilterInputString(const VString& value, VEditFrame& field) const
{
    field.FromUnfilteredString(value);
}

void VInputFilter::FilterInputString(const VString& value, VNatifEditFrame& field) const
{
    field.FromUnfilteredString(value);
}

void VInputFilter::FilterInputString(const VString& value, VTextEditor& field) const
{
    field.SetUnfilteredText(value, false);
}

void VInputFilter::FilterOutputString(VString& value, const VEditFrame& field) const
{
    field.ToUnfilteredString(value);
}

void VInputFilter::FilterOutputString(VString& value, const VNatifEditFrame& field) const
{
    field.ToUnfilteredString(value);
}

void VInputFilter::FilterOutputString(VString& value, const VTextEditor& field) const
{
    field.GetUnfilteredText(value);
}

KeyResult VInputFilter::FilterKey(VKeySwitch& key, VTextEditor& field) const
{
    return IsMasked() ? MaskedKeys(*this, field).Press(key) : PressUnmasked(*this, key, field);
}

KeyResult VInputFilter::FilterKey(VKeySwitch& key, VNatifEditFrame& field) const
{
    return IsMasked() ? MaskedKeys(*this, field).Press(key) : PressUnmasked(*this, key, field);
}

void VInputFilter::FilterLeftMouse(VClic& clic, VTextEditor& field) const
{
    // The field handles the click first, so the selection read afterwards is the one it left. With
    // a mask, a dragged selection is thereby reduced to a single character.
    field.DoUnfilteredLeftMouse(clic);
    if (IsMasked())
        SelectClickedPosition(*this, field);
}

void VInputFilter::FilterLeftMouse(VClic& clic, VNatifEditFrame& field) const
{
    field.DoUnfilteredLeftMouse(clic);
    if (IsMasked())
        SelectClickedPosition(*this, field);
}
