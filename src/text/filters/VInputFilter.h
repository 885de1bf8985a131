// Decides which characters may be typed where in a field, and converts between the value and the text that is shown.
// A filter with a mask keeps a template in the field, with the one character selected that typing replaces.
// Position p is the character between the offsets p and p + 1.
#pragma once

#include "ui/controls/VEditField.h"

class VEditFrame;
class VNatifEditFrame;
class VTextEditor;

class VInputFilter : public VFieldFilter {
public:
    static constexpr int32_t kNoPosition = -1;

    /// Shows a value in the field; in a text editor it replaces the selection.
    virtual void FilterInputString(const VString& value, VEditFrame& field) const;
    virtual void FilterInputString(const VString& value, VNatifEditFrame& field) const;
    virtual void FilterInputString(const VString& value, VTextEditor& field) const;
    /// The value that the field's text stands for.
    virtual void FilterOutputString(VString& value, const VEditFrame& field) const;
    virtual void FilterOutputString(VString& value, const VNatifEditFrame& field) const;
    virtual void FilterOutputString(VString& value, const VTextEditor& field) const;

    /// A refused character is not handled. Moving or typing out of a template leaves the field.
    KeyResult FilterKey(VKeySwitch& key, VTextEditor& field) const;
    KeyResult FilterKey(VKeySwitch& key, VNatifEditFrame& field) const;
    void FilterLeftMouse(VClic& clic, VTextEditor& field) const;
    void FilterLeftMouse(VClic& clic, VNatifEditFrame& field) const;

    /// The template; null or empty when there is none.
    virtual const VString* _GetInputMask() const { return nullptr; }
    /// The nearest editable position at or after, or at or before, this one; kNoPosition when there is none.
    virtual int32_t _GetNextEditablePos(int32_t position) const { return position; }
    virtual int32_t _GetPreviousEditablePos(int32_t position) const { return position; }
    virtual bool _IsCharAllowed(char16_t character, int32_t position) const = 0;

protected:
    bool IsMasked() const;
};
