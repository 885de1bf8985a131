// The five kinds of control: the inner control that each makes, and how the drop-downs show and write an array.
#include "core/values/VArrayValue.h"
#include "graphics/pictures/VIcon.h"
#include "host/VEngine.h"
#include "model/controls/tbCellControl.h"
#include "ui/commands/VCommand.h"
#include "ui/controls/VCheckRadioButton.h"
#include "ui/controls/VPushButton.h"
#include "ui/controls/VTextDropDown.h"

// The caller owns the result, which has no parent yet.
tbCellControl* tbCellControl::Make(TBControlKind kind, VPainter* painter, const VString& title,
                                   const VString& reference, const VString& method)
{
    switch (kind) {
    case TBControlKind::kPushButton: return new tbCellPushButton(painter, title, reference, method);
    case TBControlKind::kRadioButton: return new tbCellRadioButton(painter, title, reference, method);
    case TBControlKind::kCheckBox: return new tbCellCheckBox(painter, title, reference, method);
    case TBControlKind::kDropDown: return new tbCellDropDown(painter, title, reference, method);
    case TBControlKind::kComboBox: return new tbCellComboBox(painter, title, reference, method);
    default: return nullptr;
    }
}

// The number comes from the stored record and may be anything. One outside 1 to 5 returns null
// before a byte is read, so the stream then still stands at the version. What a constructor throws
// passes on to the caller.
tbCellControl* tbCellControl::FromStream(int32_t kind, VStream* stream)
{
    std::unique_ptr<tbCellControl> control;
    switch (static_cast<TBControlKind>(kind)) {
    case TBControlKind::kPushButton: control = std::make_unique<tbCellPushButton>(stream); break;
    case TBControlKind::kRadioButton: control = std::make_unique<tbCellRadioButton>(stream); break;
    case TBControlKind::kCheckBox: control = std::make_unique<tbCellCheckBox>(stream); break;
    case TBControlKind::kDropDown: control = std::make_unique<tbCellDropDown>(stream); break;
    case TBControlKind::kComboBox: control = std::make_unique<tbCellComboBox>(stream); break;
    default: return nullptr;
    }
    return control.release();
}

// ---- Push buttons, radio buttons and check boxes

tbCellPushButton::tbCellPushButton(VView* parent)
    : tbCellControl(parent)
{
}

tbCellPushButton::tbCellPushButton(VStream* stream)
    : tbCellControl(static_cast<VView*>(nullptr))
{
    // The inner control must stand before the record is read, because ReadFromStream hands the
    // command number and the title only to a control that exists. If the reading throws, the base
    // class's destructor disposes of it.
    SetControl(new VPushButton(this));
    ReadFromStream(stream);
}

tbCellPushButton::tbCellPushButton(VPainter* painter, const VString& title, const VString& reference,
                                   const VString& method)
    : tbCellControl(reference, method)
{
    // The number equals that of the command made by the base class, and SetControl sets it again
    // from there.
    SetControl(new VPushButton(this, painter, nullptr, &title, kCommand));
}

VFrame* tbCellPushButton::Clone(VView* parent, VPainter* painter)
{
    // The new frame starts without an inner control; tbCellControl::Copy clones the original's
    // into it and shares the command.
    return CopiedFrame(new tbCellPushButton(parent), parent, this, painter);
}

tbCellRadioButton::tbCellRadioButton(VView* parent)
    : tbCellControl(parent)
{
}

tbCellRadioButton::tbCellRadioButton(VStream* stream)
    : tbCellControl(static_cast<VView*>(nullptr))
{
    // Made before the reading, as for the push button.
    SetControl(new VRadioButton(this));
    ReadFromStream(stream);
}

tbCellRadioButton::tbCellRadioButton(VPainter* painter, const VString& title, const VString& reference,
                                     const VString& method)
    : tbCellControl(reference, method)
{
    SetControl(new VRadioButton(this, painter, nullptr, 0, kCommand));
    // Unlike the push button's, this constructor isn't given the title, so it follows separately.
    fControl->SetTitle(title);
}

VFrame* tbCellRadioButton::Clone(VView* parent, VPainter* painter)
{
    return CopiedFrame(new tbCellRadioButton(parent), parent, this, painter);
}

tbCellCheckBox::tbCellCheckBox(VView* parent)
    : tbCellControl(parent)
{
}

tbCellCheckBox::tbCellCheckBox(VStream* stream)
    : tbCellControl(static_cast<VView*>(nullptr))
{
    SetControl(new VCheckBox(this));
    ReadFromStream(stream);
}

tbCellCheckBox::tbCellCheckBox(VPainter* painter, const VString& title, const VString& reference, const VString& method)
    : tbCellControl(reference, method)
{
    // The title isn't among the arguments and is set on the next line.
    SetControl(new VCheckBox(this, painter, nullptr, 0, kCommand));
    fControl->SetTitle(title);
}

VFrame* tbCellCheckBox::Clone(VView* parent, VPainter* painter)
{
    return CopiedFrame(new tbCellCheckBox(parent), parent, this, painter);
}

// ---- Drop-down lists and combo boxes

tbCellDropDown::tbCellDropDown(VView* parent)
    : tbCellControl(parent)
{
}

tbCellDropDown::tbCellDropDown(VStream* stream)
    : tbCellControl(static_cast<VView*>(nullptr))
{
    // No title is passed: the one in the record, if there is one, is set by ReadFromStream.
    MakeInnerControl(nullptr, nullptr, false);
    ReadFromStream(stream);
}

// Delegates to the constructor without an inner control and then makes a list that can't be typed
// in.
tbCellDropDown::tbCellDropDown(VPainter* painter, const VString& title, const VString& reference, const VString& method)
    : tbCellDropDown(reference, method)
{
    MakeInnerControl(painter, &title, false);
}

// Lets tbCellComboBox make its own, editable inner control. Going through the public constructor
// would make two.
tbCellDropDown::tbCellDropDown(const VString& reference, const VString& method)
    : tbCellControl(reference, method)
{
}

void tbCellDropDown::MakeInnerControl(VPainter* painter, const VString* title, bool editable)
{
    // A painter comes only with a new control; the stream constructors pass null and get the plain
    // form.
    auto* dropDown = painter ? new VTextDropDown(this, painter, nullptr, 0, kCommand) : new VTextDropDown(this);
    // Bound at once, so that the frame's destructor takes care of the control if a later step
    // throws.
    SetControl(dropDown);
    if (title)
        dropDown->SetTitle(*title);
    dropDown->SetSunken(false);
    dropDown->SetEditable(editable);
}

VFrame* tbCellDropDown::Clone(VView* parent, VPainter* painter)
{
    // A derived class needs its own Clone, or its copies in other panes would turn into plain
    // drop-downs.
    return CopiedFrame(new tbCellDropDown(parent), parent, this, painter);
}

// Writes which choice is current, not its value: the elements of the array stay as they are, and
// fElement plays no part.
void tbCellDropDown::SetVariable()
{
    VariableBlock variable;
    // A variable that can't be read or isn't an array is left untouched.
    if (!ReadVariable(variable) || !VEngine::IsAnArray(variable))
        return;
    // The position is narrowed to 16 bits, the width to which the array's current element is set.
    variable.array.current = static_cast<int16_t>(fCommand->FindValueInChoiceList(fCommand->GetValue()));
    WriteVariable(variable);
}

void tbCellDropDown::ShowVariable()
{
    std::unique_ptr<VValue> value = gEngine->GetVariable(fName, fRange);
    // The cast below is unchecked, so anything but an array must be dropped here. The command then
    // gets a null list, which takes the old choices away.
    if (value && !value->IsAnArray())
        value.reset();
    fCommand->SetChoiceList(static_cast<VArrayValue*>(value.release()), false);
    // Must follow SetChoiceList, as the value is taken from the list just set.
    fCommand->SetValueFromChoiceList(nullptr, -1, RedrawMode::kInvalidate);
}

tbCellComboBox::tbCellComboBox(VView* parent)
    : tbCellDropDown(parent)
{
}

tbCellComboBox::tbCellComboBox(VStream* stream)
    : tbCellDropDown(static_cast<VView*>(nullptr))
{
    // The base is built through its VView constructor, not its stream constructor: that one would
    // make a control without typing and read the record itself, leaving nothing for the read
    // below.
    MakeInnerControl(nullptr, nullptr, true);
    ReadFromStream(stream);
}

tbCellComboBox::tbCellComboBox(VPainter* painter, const VString& title, const VString& reference, const VString& method)
    : tbCellDropDown(reference, method)
{
    MakeInnerControl(painter, &title, true);
}

VFrame* tbCellComboBox::Clone(VView* parent, VPainter* painter)
{
    return CopiedFrame(new tbCellComboBox(parent), parent, this, painter);
}

// Puts the typed value into element 0 and the position of the matching choice into the array's
// current element. With the choices red and blue, typing blue stores blue in element 0 and makes
// the position found for blue current.
void tbCellComboBox::SetVariable()
{
    const VValue* value = fCommand->GetValue();
    VariableBlock variable;
    if (!value || !ReadVariable(variable))
        return;
    // The value is converted to the array's own element type. Integers, longints and dates have
    // their own setters here, where the base class passes every number as a real.
    switch (variable.type) {
    case TypeKind::kRealArray: VEngine::SetArrayReal(variable, 0, value->GetReal()); break;
    case TypeKind::kIntegerArray: VEngine::SetArrayWord(variable, 0, value->GetWord()); break;
    case TypeKind::kLongintArray: VEngine::SetArrayLong(variable, 0, value->GetLong()); break;
    case TypeKind::kDateArray: {
        DateBlock date{};
        value->ToDate(date);
        VEngine::SetArrayDate(variable, 0, date);
        break;
    }
    case TypeKind::kTextArray:
    case TypeKind::kStringArray: {
        VText text;
        value->ToString(text);
        VEngine::SetArrayString(variable, 0, text);
        break;
    }
    case TypeKind::kBooleanArray: VEngine::SetArrayBoolean(variable, 0, value->GetBoolean()); break;
    // For another type nothing is written, not even the current element.
    default: return;
    }
    // Set in the same block as element 0, so one write brings both to the host.
    variable.array.current = static_cast<int16_t>(fCommand->FindValueInChoiceList(value));
    WriteVariable(variable);
}

void tbCellComboBox::ShowVariable()
{
    std::unique_ptr<VValue> list;
    std::unique_ptr<VValue> value;
    // List and value come from one reading of the variable, so they belong together. If it fails
    // or finds no array, both stay null and the control is emptied.
    if (VariableBlock variable; ReadVariable(variable) && VEngine::IsAnArray(variable)) {
        list = VEngine::VariableToValue(variable);
        // Element 0 holds the typed text, which needn't be among the choices; hence the value
        // isn't taken from the list as in a plain drop-down.
        value = VEngine::GetArrayValue(variable, 0);
    }
    // Guards the unchecked cast below.
    if (list && !list->IsAnArray())
        list.reset();
    fCommand->SetChoiceList(static_cast<VArrayValue*>(list.release()), false);
    fCommand->SetValue(nullptr, std::move(value), RedrawMode::kInvalidate);
}
