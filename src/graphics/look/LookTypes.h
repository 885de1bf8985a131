// The numbers by which a look is asked for interface parts, fonts and metrics.
#pragma once

#include "core/utilities/StdColor.h"

#include <cstdint>

/// An entry of the look table. A painter only ever holds kWindows or kTheme.
enum class StdLook : int16_t {
    kParent = -2, ///< A frame that takes its parent's look; painters ignore it.
    kDefault = -1,
    kMac = 1,
    kOldWindows = 2,
    kWindows = 3,
    kOldTheme = 4,
    kTheme = 5,
    kFallbackTheme = 6,
    kSecondMac = 7,
};

enum class StdFont : int16_t {
    kMenu = 0,
    kSmallMenu = 1,
    kButton = 2,
    kSmallButton = 3,
    kLabel = 4,
    kText = 5, ///< Edit fields, lists, choosers, and every new painter.
    kPrinting = 6,
    kSystem = 7,
};

enum class StdBehaviour : int16_t {
    kProportionalThumb = 0,
    kScrollArrowSize = 1,
    kScrollBarWidth = 2,
    kMinimumThumbSize = 3,
    kScrollArrowsTogether = 4,
    kScrollBarThickness = 5,
    kPaintsWholeScrollBars = 6,
    kPopUpArrowWidth = 7,
    kDropDownArrowWidth = 8,
    kComboArrowWidth = 9,
    kDropDownHeight = 10,
    kPopUpButtonHeight = 11,
    kListHeaderHeight = 12,
};

/// An interface part that a look paints.
enum class PaintMethod : int16_t {
    kPanel = 0,
    kSeparatorLines = 1,
    kLabel = 2,
    kListLine = 3,
    kEditField = 4,
    kMenuItem = 5,
    kSmallMenuItem = 6,
    kMenuSeparator = 7,
    kMenuTitle = 8,
    kPushButton = 9,
    kToolButton = 10,
    kButtonTitle = 11,
    kRadioButton = 12,
    kCheckBox = 13,
    kDragGrip = 14,
    kGroove = 15,
    kRaisedBorder = 16,
    kSunkenBorder = 17,
    kEtchedFrame = 18,
    kVerticalTrack = 19,
    kHorizontalTrack = 20,
    kVerticalThumb = 21,
    kHorizontalThumb = 22,
    kScrollCorner = 23,
    kVerticalSplitBar = 24,
    kHorizontalSplitBar = 25,
    kLeftArrow = 26,
    kRightArrow = 27,
    kUpArrow = 28,
    kDownArrow = 29,
    kDropDownArrow = 30,
    kDarkFill = 31,
    kPopUpBox = 32,
    kPopUpText = 33,
    kCombo = 34,
    kComboText = 35,
    kScrollBar = 36,
    kMenuBar = 37,
    kDefaultBox = 38,
    kFirstListHeader = 39,
    kListHeader = 40,
    kLastListHeader = 41,
    kAscendingArrow = 42,
    kDescendingArrow = 43,
    kGridHeader = 44,
};

/// The state in which an interface part is painted.
enum class PaintStatus : int16_t {
    kNormal = 0,
    kOn = 1,
    kMixed = 2,
    kHot = 3,
    kHotOn = 4, ///< Also a tool button that is off and held down.
    kHotMixed = 5,
    kPressed = -100, ///< Also the selected line, item or header cell.
    kPressedOn = -99,
    kPressedMixed = -97,
    kDisabled = -96,
    kDisabledOn = -95,
    kDisabledMixed = -94,
    kInactive = -93,
};
