// The ids that travel through DoCommand. Positive ones come from 'XCOM' resources; negative ones are messages between
// frames. "Result" means that the parameter is the address of what is asked for.
#pragma once

#include <cstdint>

enum EditCommand : int32_t {
    kUndoCommand = 1,
    kRedoCommand = 2,
    kCutCommand = 3,
    kCopyCommand = 4,
    kPasteCommand = 5,
    kClearCommand = 6,
    kSelectAllCommand = 7,
};

/// One bit for each edit command that is enabled.
enum EditStatus : int32_t {
    kCanUndo = 0x01,
    kCanRedo = 0x02,
    kCanCut = 0x04,
    kCanCopy = 0x08,
    kCanPaste = 0x10,
    kCanClear = 0x20,
    kCanSelectAll = 0x40,
};

enum FrameMessage : int32_t {
    // To the focus manager
    kMsgGetFocusManager = -2000,        ///< Result: a VFocusMgr*.
    kMsgMergeFocusManager = -1999,      ///< The sender is another manager, whose frames move over.
    kMsgRetainFocusManager = -1998,     ///< Not 0 takes a reference, 0 drops one.
    kMsgCountFocusManagerUsers = -1997, ///< Result: an int32_t.
    kMsgSetFocusable = -1996,
    kMsgSetFocusNotify = -1995,
    kMsgSetDefaultFocus = -1994,
    kMsgGetDefaultFocus = -1993, ///< Result: a VFrame*.
    kMsgAskFocus = -1992,
    kMsgGetFocusFrame = -1991, ///< Result: a VFrame*.
    kMsgFocusTaken = -1990,
    kMsgFocusLost = -1989,

    // To the window or the area
    kMsgFrameGone = -999,
    kMsgDeactivate = -998,
    kMsgActivate = -997,
    kMsgMayTakeFocus = -996,
    kMsgIsFocused = -995,
    kMsgClose = -994, ///< A window's close box, or the end of a drop list.
    kMsgFocusWillMove = -993,
    kMsgGetCursorFrame = -984, ///< Result: a VFrame*.
    kMsgDrawGrowIcon = -973,   ///< A VPainter*, or 0.
    kMsgBoxDone = -969,        ///< A box has had its choice, Return or Escape: a bar gives the focus back.

    // To a scroller
    kMsgScrollH = -989, ///< Pixels.
    kMsgScrollV = -988,
    kMsgScrollBoth = -987, ///< See PackScroll.
    kMsgLayOut = -983,     ///< A RedrawMode.
    kMsgBeginScroll = -972,
    kMsgEndScroll = -971,
};

constexpr bool IsFocusMessage(int32_t id)
{
    return id >= kMsgGetFocusManager && id <= kMsgFocusLost;
}

constexpr intptr_t PackScroll(int16_t dx, int16_t dy)
{
    return static_cast<int32_t>(uint32_t{static_cast<uint16_t>(dx)} << 16 | static_cast<uint16_t>(dy));
}

constexpr int16_t UnpackScrollX(intptr_t parameter)
{
    return static_cast<int16_t>(parameter >> 16);
}

constexpr int16_t UnpackScrollY(intptr_t parameter)
{
    return static_cast<int16_t>(parameter);
}
