/*
 * Keeps the state of a command and tells the controls and menus that show it when it changes. The
 * setters store the new state and then call UpdateListeners, which can leave out the control that
 * sent the change. Values of groups and their members first pass through SpreadOverGroup, which
 * keeps the two sides in step. Listeners, group and members are plain pointers that the command
 * doesn't own.
 */
#include "ui/commands/VCommand.h"

#include "core/values/VArrayValue.h"
#include "core/values/VScalars.h"

VCommand::VCommand(int32_t id)
    : fID(id)
{
}

VCommand::VCommand(int32_t id, const VString& name, bool isGroup)
    : fID(id)
    , fIsGroup(isGroup)
{
    fName = name;
}

VCommand::~VCommand()
{
    for (IControlListener* control : fControls)
        control->ForgetCommand(this);
    for (IMenuListener* menu : fMenus)
        menu->ForgetCommand(this);
    // Deletes the list unless it was borrowed.
    SetChoiceList(nullptr, false);
}

void VCommand::GetName(VString& name) const
{
    name = fName;
}

void VCommand::SetName(const VString& name, RedrawMode)
{
    if (name.ToUTF16() == fName.ToUTF16())
        return;
    fName = name;
    for (IMenuListener* menu : fMenus)
        menu->UpdateCommand(this);
}

void VCommand::SetEnabled(bool enabled, RedrawMode mode)
{
    if (enabled == fEnabled)
        return;
    fEnabled = enabled;
    // Controls take the new state without drawing; UpdateListeners then redraws them in the
    // caller's mode.
    for (IControlListener* control : fControls)
        control->SetEnabled(enabled, RedrawMode::kNone);
    UpdateListeners(nullptr, mode);
}

void VCommand::UpdateListeners(VFrame* sender, RedrawMode mode)
{
    for (IControlListener* control : fControls) {
        if (control->GetListeningFrame() != sender)
            control->RedrawValue(mode);
    }
    for (IMenuListener* menu : fMenus)
        menu->UpdateCommand(this);
}

bool VCommand::IsNull() const
{
    return !fValue || fValue->IsNull();
}

void VCommand::SetValue(VFrame* sender, const VValue* value, RedrawMode mode)
{
    // Passing the command's own value object means that it was changed in place: there is nothing
    // to copy, only to spread and redraw. A null value always goes the other way, so `fValue`
    // isn't null below.
    if (!value || value != fValue.get())
        return SetValue(sender, value ? value->Clone() : nullptr, mode);
    SpreadOverGroup(*fValue);
    UpdateListeners(nullptr, mode);
}

void VCommand::SetValue(VFrame*, std::unique_ptr<VValue> value, RedrawMode mode)
{
    // The listeners are called once while the old value is still in place and, unless the mode is
    // kNone, again with the new one.
    UpdateListeners(nullptr, mode);
    if (value)
        SpreadOverGroup(*value);
    fValue = std::move(value);
    if (mode != RedrawMode::kNone)
        UpdateListeners(nullptr, mode);
}

// Take a group with members 11, 12 and 13. Setting the group to 12 stores 0, 1 and 0 in them.
// Setting member 12 to anything but 0 turns its value into 1, stores 0 in the others and 12 in the
// group. Setting a member to 0 changes neither the group nor the others.
void VCommand::SpreadOverGroup(VValue& value)
{
    // Staying 0 for a command outside any group, it also keeps the second branch from following a
    // null `fGroup`.
    const int32_t number = fIsGroup || fGroup ? value.GetLong() : 0;
    if (fIsGroup) {
        for (VCommand* member : fMembers)
            member->StoreLong(number == kMixedGroup ? kMixed : member->fID == number);
    } else if (number != 0) {
        value.FromLong(1);
        for (VCommand* member : fGroup->fMembers) {
            if (member != this) {
                member->StoreLong(0);
                member->UpdateListeners(nullptr, RedrawMode::kInvalidate);
            }
        }
        fGroup->StoreLong(fID);
    }
}

bool VCommand::StoreLong(int32_t number)
{
    // A value of another kind gives way to a long, and a null value counts as a change even when
    // the number is 0.
    if (!fValue || fValue->GetValueKind() != kValueLong)
        fValue = std::make_unique<VLong>();
    else if (!fValue->IsNull() && fValue->GetLong() == number)
        return false;
    fValue->FromLong(number);
    return true;
}

int32_t VCommand::GetLong() const
{
    return fValue ? fValue->GetLong() : 0;
}

void VCommand::SetLong(VFrame* sender, int32_t number, RedrawMode mode)
{
    // StoreLong alone would leave the rest of the group as it was, so these go through SetValue.
    if (fIsGroup || fGroup) {
        if (GetLong() != number)
            SetValue(sender, std::make_unique<VLong>(number), mode);
    } else if (StoreLong(number)) {
        UpdateListeners(sender, mode);
    }
}

void VCommand::GetString(VString& text) const
{
    if (fValue)
        fValue->ToString(text);
    else
        text.Clear();
}

void VCommand::SetString(VFrame* sender, const VString& text, RedrawMode mode)
{
    // Compared exactly: a text that differs only in case, or that ends in "@", is a change too.
    const bool holdsText = fValue && fValue->GetValueKind() == kValueString;
    if (holdsText && static_cast<const VString&>(*fValue).ToUTF16() == text.ToUTF16())
        return;
    // The present string is used again only if it has room: with a maximum of 15, a text of 20
    // characters needs a new one.
    if (holdsText && static_cast<const VString&>(*fValue).GetMaxLength() >= text.GetLength())
        fValue->FromString(text);
    else
        fValue = text.Clone();
    UpdateListeners(sender, mode);
}

void VCommand::SetChoiceList(VArrayValue* list, bool borrowed)
{
    // Without this, setting the same list again would delete the very list being set.
    if (list == fChoices)
        return;
    if (!fChoicesBorrowed)
        delete fChoices;
    fChoices = list;
    fChoicesBorrowed = borrowed;
}

void VCommand::SetValueFromChoiceList(VFrame* sender, int32_t index, RedrawMode mode)
{
    if (!fChoices)
        return;
    // ToValue fills an existing object, which therefore has to be of the kind of the list's
    // elements first.
    if (const ValueKind kind = fChoices->GetElemValueKind(); !fValue || fValue->GetValueKind() != kind)
        fValue = NewValueFromValueKind(kind);
    fChoices->ToValue(*fValue, index);
    UpdateListeners(sender, mode);
}

int32_t VCommand::FindValueInChoiceList(const VValue* value) const
{
    if (!value)
        value = fValue.get();
    // A negative answer from Find becomes 0, the sign for none.
    return fChoices && value ? std::max(fChoices->Find(*value), 0) : 0;
}

// Links both ways, as SpreadOverGroup needs. The member has to live as long as the group is used.
void VCommand::AddMember(VCommand& member)
{
    member.fGroup = this;
    fMembers.push_back(&member);
}
