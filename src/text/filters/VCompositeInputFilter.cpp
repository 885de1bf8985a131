/*
 * Converts between a value and a template in which fixed characters stand among the editable ones.
 * FindElement maps a position to its run, and the position searches, the character check and both
 * conversions go through it. On the way in, MakeShownText lays the value's characters into the
 * editable positions; on the way out, KeepEditableCharacters collects them again. Elements and
 * mask must come from the same pattern, because one position number is used for both.
 */
#include "text/filters/VCompositeInputFilter.h"

#include "text/editor/VEditFrame.h"
#include "text/editor/VTextEditor.h"

void VCompositeInputFilter::FromQxFilter(const VString& pattern)
{
    FilterPattern parsed = FilterPattern::Parse(VStr<255>(pattern).ToUTF16());
    fElements = std::move(parsed.fElements);
    // The mask is cut but the elements are not: 70 editable positions give an element from 0 to 69
    // and a mask of 63, and FindElement then refuses positions from 63 on.
    fMask.FromUTF16(parsed.fMask);
}

std::unique_ptr<VFieldFilter> VCompositeInputFilter::CloneFilter() const
{
    return std::make_unique<VCompositeInputFilter>(*this);
}

const VInputFilterElement* VCompositeInputFilter::FindElement(int32_t position) const
{
    // What was typed beyond a mask that had to be cut could not be read back.
    if (position < 0 || (IsMasked() && position >= fMask.GetLength()))
        return nullptr;
    // Finds the first run that ends at or after the position, which is the right one because the
    // runs are in order and without gaps. With runs ending at 1, 2 and 4, position 3 gives the
    // third.
    const auto element = std::ranges::lower_bound(fElements, position, {}, &VInputFilterElement::fLast);
    return element == fElements.end() ? nullptr : &*element;
}

bool VCompositeInputFilter::IsEditable(int32_t position) const
{
    const VInputFilterElement* element = FindElement(position);
    return element && !element->IsStatic();
}

int32_t VCompositeInputFilter::_GetNextEditablePos(int32_t position) const
{
    // Starting values below 0 are allowed. Without a mask the loop does not run and there is no
    // position.
    for (position = std::max(position, 0); position < fMask.GetLength(); ++position) {
        if (IsEditable(position))
            return position;
    }
    return kNoPosition;
}

int32_t VCompositeInputFilter::_GetPreviousEditablePos(int32_t position) const
{
    for (position = std::min(position, fMask.GetLength() - 1); position >= 0; --position) {
        if (IsEditable(position))
            return position;
    }
    return kNoPosition;
}

bool VCompositeInputFilter::_IsCharAllowed(char16_t character, int32_t position) const
{
    const VInputFilterElement* element = FindElement(position);
    return element && element->Allows(character);
}

// For the pattern "&9##/##", the value "12a4" is shown as "12/_4": the refused letter is used up
// and leaves its placeholder, so the characters after it keep their places.
VText VCompositeInputFilter::MakeShownText(const VString& value) const
{
    VText shown;
    // Without a mask the value sets the length, and refused characters drop out: "&9" shows "1a2"
    // as "12".
    const int32_t limit = IsMasked() ? fMask.GetLength() : value.GetLength();
    int32_t taken = 0;
    for (int32_t position = 0; position < limit; ++position) {
        const VInputFilterElement* element = FindElement(position);
        if (!element)
            break;
        if (element->IsStatic())
            shown += fMask.GetChar(position + 1);
        else if (++taken <= value.GetLength() && element->Allows(value.GetChar(taken)))
            shown += value.GetChar(taken);
        else if (element->GetReplaceChar() != 0)
            shown += element->GetReplaceChar();
    }
    return shown;
}

// "12/_4" gives "12_4". Shown again, the underscore is no digit and becomes the placeholder once
// more.
void VCompositeInputFilter::KeepEditableCharacters(const VString& text, VString& value) const
{
    value.Clear();
    for (int32_t position = 0; position < text.GetLength(); ++position) {
        if (IsEditable(position))
            value += text.GetChar(position + 1);
    }
}

void VCompositeInputFilter::FilterInputString(const VString& value, VEditFrame& field) const
{
    field.FromUnfilteredString(MakeShownText(value));
    if (const int32_t first = _GetNextEditablePos(0); first != kNoPosition)
        field.Select(first, first + 1);
}

void VCompositeInputFilter::FilterInputString(const VString& value, VTextEditor& field) const
{
    field.SetUnfilteredText(MakeShownText(value), false);
    if (const int32_t first = _GetNextEditablePos(0); first != kNoPosition)
        field.SelectCharacter(first);
}

void VCompositeInputFilter::FilterOutputString(VString& value, const VEditFrame& field) const
{
    VText text;
    field.ToUnfilteredString(text);
    KeepEditableCharacters(text, value);
}

void VCompositeInputFilter::FilterOutputString(VString& value, const VTextEditor& field) const
{
    VText text;
    field.GetUnfilteredText(text);
    KeepEditableCharacters(text, value);
}
