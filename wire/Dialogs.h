// How a form that runs as a dialog calls the plug-in back.
#pragma once

#include "platform/base/FourCC.h"
#include "wire/AreaEvents.h"

namespace wire {

enum FormEventCode : uint8_t {
    kFormClick = 4,
    kFormCallFromTask = 10,
    kFormActivate = 11,
    kFormDeactivate = 12,
    kFormDoubleClick = 13,
    kFormLoseFocus = 14,
    kFormTakeFocus = 15,
    kFormDrop = 16,
    kFormKey = 17,
    kFormMenu = 18, ///< message: the menu in the high word, the item in the low one
    kFormDataChanged = 20,
    kFormDragOver = 21,
    kFormBeforeClick = 25,
    kFormTimer = 27,
    kFormAfterKey = 28,
    kFormResize = 29,
    kFormSelectionChanged = 31,
    kFormOtherClick = 38,
};

constexpr int16_t kEditMenu = 262;

enum EditMenuItem : int16_t {
    kUndoItem = 1,
    kCutItem = 3,
    kCopyItem = 4,
    kPasteItem = 5,
    kClearItem = 6,
    kSelectAllItem = 7,
};

/// kOpenDialog: where the window goes.
enum DialogMode : int16_t { kDialogAtRectangle = 0, kDialogCentered = 1, kLastDialogMode = 2 };

constexpr uint32_t kOpenDialogTag = FourCC("6565"); ///< kOpenDialog
constexpr intptr_t kAreaHasRefCon = 6642;           ///< kNewObjectArea

/// kRunDialogCycle: called for each event of the form. The event's point is on the desktop.
using DialogCycleHandler = void (*)(void* dialog, AreaEvent* event, const String255* objectName, uint8_t code, uint8_t);

/// kNewObjectArea: takes the events of an area in a form.
using DialogAreaHandler = void (*)(AreaRef* areaSlot, const String255* objectName, AreaRect* areaRect,
                                   AreaEvent* event);

/// In a dialog's selectors the names of the form and of objects are zero-terminated, and fill their field from its
/// first byte. Takes as many characters as fit.
template <size_t Capacity>
void PutTerminated(CountedString<Capacity>& field, const char* text)
{
    size_t length = 0;
    for (; length < Capacity && text[length]; ++length)
        field.Bytes()[length] = static_cast<uint8_t>(text[length]);
    field.Bytes()[length] = 0;
}

template <class Text, size_t Capacity>
Text GetTerminated(const CountedString<Capacity>& field)
{
    size_t length = 0;
    while (length < Capacity && field.Bytes()[length])
        ++length;
    return Text(reinterpret_cast<const char*>(field.Bytes()), length);
}

} // namespace wire
