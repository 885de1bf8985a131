// What edit boxes and combo boxes need of text editing, which lies above them and installs the factory.
#pragma once

#include "ui/frames/VFrame.h"

class VControl;

/// As control records store it. Any other number stands for no filter.
enum class InputFilterKind : int16_t {
    kNone = 0,
    kInteger = -1,
    kPositiveInteger = -2,
    kReal = -3,
    kPositiveReal = -4,
};

/// All that a control knows of an input filter. VInputFilter derives from it.
class VFieldFilter : public VObject {
public:
    virtual std::unique_ptr<VFieldFilter> CloneFilter() const = 0;
};

/// A single line that is being edited. VNatifEditFrame derives from it. Taking and losing the focus concern the field
/// alone: the focus manager only knows the control.
class VEditField : public VFrame {
public:
    using VFrame::VFrame;

    /// The filter may be null. Unless it is `owned`, it outlives the field or is replaced first.
    virtual void SetInputFilter(VFieldFilter* filter, bool owned) = 0;
    /// Both go through the filter.
    virtual void FromString(const VString& text) = 0;
    virtual void ToString(VString& text) = 0;
    virtual void SelectAll() = 0;
    virtual bool HasChanged() = 0;
    virtual void SetChanged(bool changed) = 0;
};

class IEditFieldFactory {
public:
    /// The field belongs to the control.
    virtual VEditField* NewEditField(VControl* control, const VRect& rect) = 0;
    /// Null for a number that is no kind of filter.
    virtual std::unique_ptr<VFieldFilter> NewInputFilter(InputFilterKind kind) = 0;

protected:
    ~IEditFieldFactory() = default;
};

/// Set from the toolbox's start-up to its shut-down. Without it, controls show their text and can't edit it.
inline IEditFieldFactory* gEditFieldFactory = nullptr;
