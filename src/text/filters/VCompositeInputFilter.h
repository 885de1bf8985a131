// The filter of an entry-filter pattern (see FilterPattern.h). Its value is the characters of the editable positions,
// placeholders included.
#pragma once

#include "core/strings/VString.h"
#include "text/filters/FilterPattern.h"
#include "text/filters/VInputFilter.h"

// A pattern without positions leaves the mask empty. The filter then counts as unmasked and only
// checks characters, with one class for the whole field.
class VCompositeInputFilter : public VInputFilter {
public:
    explicit VCompositeInputFilter(const VString& pattern) { FromQxFilter(pattern); }

    /// Reads at most 255 characters, and keeps at most 63 positions.
    void FromQxFilter(const VString& pattern);

    std::unique_ptr<VFieldFilter> CloneFilter() const override;

    using VInputFilter::FilterInputString;
    using VInputFilter::FilterOutputString;
    // Overriding some overloads would hide the others by name, so the using declarations keep the
    // VNatifEditFrame ones of the base class reachable.
    void FilterInputString(const VString& value, VEditFrame& field) const override;
    void FilterInputString(const VString& value, VTextEditor& field) const override;
    void FilterOutputString(VString& value, const VEditFrame& field) const override;
    void FilterOutputString(VString& value, const VTextEditor& field) const override;

    // Points into this filter, so it must not outlive it, and its text changes with FromQxFilter.
    const VString* _GetInputMask() const override { return &fMask; }
    int32_t _GetNextEditablePos(int32_t position) const override;
    int32_t _GetPreviousEditablePos(int32_t position) const override;
    bool _IsCharAllowed(char16_t character, int32_t position) const override;

private:
    // Null outside the mask. The result points into fElements and is void once FromQxFilter
    // replaces them.
    const VInputFilterElement* FindElement(int32_t position) const;
    bool IsEditable(int32_t position) const;
    VText MakeShownText(const VString& value) const;
    void KeepEditableCharacters(const VString& text, VString& value) const;

    std::vector<VInputFilterElement> fElements;
    // GetChar counts from 1, so position p is read with p + 1.
    VStr<63> fMask;
};
