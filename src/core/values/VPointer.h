// The host's pointer to one of its variables or array elements, as a value. It has no conversions, no order and no
// stream form, and doesn't keep the variable alive.
#pragma once

#include "core/values/VValue.h"
#include "platform/memory/Handles.h"
#include "wire/PointerBlock.h"
#include "wire/VariableBlock.h"

class VPointer : public VValueSingle {
public:
    enum PointerKind : int32_t { kToNothing = 0, kToVariable = 1, kToTable = 2, kToField = 3 };

    /// Asks the host for the pointer; a negative `element` means the whole variable. It points to nothing when the
    /// host doesn't know the name.
    VPointer(const VString& name, int32_t element, wire::EngineVarRange range);

    virtual PointerKind GetPointerKind() const;
    /// A new handle of the platform with the host's record, which the caller owns. Null without memory.
    platform::Handle GetPointerHandle() const;

    std::unique_ptr<VValue> Clone() const override { return std::make_unique<VPointer>(*this); }
    bool CanBeEvaluated() const override { return false; }
    ValueKind GetValueKind() const override { return kValuePointer; }
    int32_t CompareTo(const VValue&, bool = false, int32_t = kCurrentElement) const override { return kNotComparable; }

private:
    void _InitVar(const VString& name, int32_t element, wire::EngineVarRange range);

    wire::PointerBlock fRecord{};
};
