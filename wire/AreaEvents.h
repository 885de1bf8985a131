// How the host drives an area: the events, their replies, and the records that come with them.
#pragma once

#include "wire/DropInfoBlock.h"
#include "wire/Layout.h"

namespace wire {

/// `AreaEvent::what`. Mouse and key events carry what the system's own event does, with a point local to the window.
enum AreaEventCode : uint16_t {
    kAreaIdle = 0,
    kAreaMouseDown = 1,
    kAreaMouseUp = 2,
    kAreaKeyDown = 3,
    kAreaKeyUp = 4,
    kAreaAutoKey = 5,
    kAreaUpdate = 6, ///< when: an `AreaUpdateKind`
    /// message: 0, or an `AreaDescription`; modifiers: not 0 on screen; when: the table, -1 for none; where.h: the
    /// page; low byte of where.v: the variable is interprocess
    kAreaInit = 16,
    kAreaDeinit = 17, ///< message: `kCloseUnconditionally` or 0
    kAreaCursor = 18,
    kAreaFocusQuery = 20,
    kAreaActivate = 21,   ///< message: `kKeepActiveArea` or 0; when: `kWindowChangesLayer` or 0
    kAreaDeactivate = 22, ///< The same.
    kAreaMoved = 25,
    kAreaDesignPaintOnce = 26, ///< when: an `AreaDescription`; modifiers: the table; where.v as for `kAreaInit`
    kAreaBeginBands = 27,
    kAreaRemainingHeight = 28,
    kAreaPrintBand = 29,
    kAreaUndo = 30,
    kAreaCut = 31,
    kAreaCopy = 32,
    kAreaPaste = 33,
    kAreaClear = 34,
    kAreaSelectAll = 35,
    kAreaRedo = 36,
    kAreaFocusChange = 38, ///< modifiers: 1 to take the focus, 0 to give it up
    kAreaWheel = 39,
    kAreaRefreshEditMenu = 43,
    kAreaCompositionDone = 44,
    kAreaLoadRecord = 69,
    kAreaSaveRecord = 70,
    kAreaPageChange = 71,  ///< when: the page now shown
    kAreaSynchronize = 72, ///< when, message: the area's own affair
    kAreaDragOver = 80,    ///< message: a `DropInfoBlock`; where: on the desktop
    kAreaDragStart = 81,
    kAreaDrop = 82,       ///< message: a `DropInfoBlock`
    kAreaDropHilite = 83, ///< message: a `HiliteInfoBlock`

    kAreaEditPropertiesOnce = 600,    ///< message: an `AreaDescription`
    kAreaDisposePropertiesOnce = 601, ///< message: the properties
    kAreaInitDescribed = 602,         ///< message: an `AreaDescription`; where.v as for `kAreaInit`
    kAreaHasPropertiesOnce = 603,
    kAreaToolIcon = 604,   ///< -> message: this code; when: the icon's id
    kAreaDesignInit = 605, ///< when: an `AreaDescription`
    kAreaDesignDeinit = 606,
    kAreaReload = 607,      ///< To a screen area.
    kAreaDesignPaint = 607, ///< To a design area. when: an `AreaDescription`
    kAreaHasProperties = 608,
    kAreaEditProperties = 609,    ///< message: an `AreaDescription`
    kAreaDisposeProperties = 610, ///< message: the properties
};

enum AreaUpdateKind : intptr_t { kPaintUpdate = 0, kQuietUpdate = 1, kRecordUpdate = 2 };

constexpr intptr_t kCloseUnconditionally = 130;
constexpr intptr_t kKeepActiveArea = 1;
constexpr intptr_t kWindowChangesLayer = 1;

/// What an area writes into `AreaEvent::message`.
enum AreaReply : intptr_t {
    kReplyAcceptsFocus = 101,
    kReplyPainted = 102,
    kReplyKeepsFocus = 103,
    kReplyVariableHeight = 104,
    kReplyLeaveForward = 110,
    kReplyLeaveBackward = 111,
    kReplyNotHandled = 112,
    kReplyRefusesToClose = 122,
    kReplyNeverFocused = 256,
    kReplyConsumed = 301,
    kReplyHasProperties = 603,
};

/// What an area writes into `AreaEvent::modifiers`.
enum AreaAnswer : uint16_t {
    kAnswerDone = 0x600,
    kAnswerAwaitsReload = 0x900, ///< To `kAreaInitDescribed`: nothing is loaded until `kAreaReload`.
    kAnswerAccepted = 0x4F4B,    ///< "OK"
    kAnswerRefused = 0x4E4F,     ///< "NO"
};

/// The first versions of `AreaDescription` that have a look, and a window.
constexpr int16_t kDescriptionWithLook = 0x606;
constexpr int16_t kDescriptionWithWindow = 0x660;

WIRE_RECORDS_BEGIN

struct AreaPoint {
    int16_t v;
    int16_t h;
};

struct AreaRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

struct AreaEvent {
    uint16_t what;
    intptr_t message;
    intptr_t when; ///< Ticks, unless the event's code says otherwise.
    AreaPoint where;
    uint16_t modifiers;
};

/// The parameters of an area selector.
struct AreaParams {
    AreaEvent* eventRecord; ///< Replies are written into it.
    AreaRect* areaRect;     ///< In the window.
    const String255* objectName;
    AreaRef* areaSlot; ///< The area writes its reference here when it is made; later events find it by that.
};

/// Where an area stands, and the properties that the form keeps for it.
struct AreaDescription {
    int16_t version;
    uint8_t reserved1[14];
    char* properties; ///< A big-endian signature and version, then the area's own bytes; or null.
    int32_t propertiesSize;
    uint8_t onScreen;
    uint8_t printing;
    int16_t page;
    int16_t table;
    uint8_t reserved2[6];
    int16_t lookPlusOne;
    void* window; ///< The form editor's.
    void* port;   ///< For `kAreaDesignPaint`.
    uint8_t reserved3[8];
    uint8_t interprocess;
};

/// A drag enters an area, moves in it or leaves it.
struct HiliteInfoBlock {
    DragDropProperties* sourceProperties;
    uint32_t dragContent;
    AreaRect triggerRect; ///< The area answers the rectangle within which its highlight stays as it is.
    AreaPoint where;      ///< On the desktop.
    int16_t action;       ///< A `HiliteAction`.
};

WIRE_RECORDS_END

enum HiliteAction : int16_t { kDragEnters = 0, kDragLeaves = 1, kDragMoves = 2 };

WIRE_OFFSET(AreaEvent, message, 2);
WIRE_OFFSET(AreaEvent, when, 6);
WIRE_OFFSET(AreaEvent, where, 10);
WIRE_OFFSET(AreaEvent, modifiers, 14);
WIRE_SIZE(AreaParams, 16);

WIRE_OFFSET(AreaDescription, properties, 16);
WIRE_OFFSET(AreaDescription, propertiesSize, 20);
WIRE_OFFSET(AreaDescription, onScreen, 24);
WIRE_OFFSET(AreaDescription, page, 26);
WIRE_OFFSET(AreaDescription, table, 28);
WIRE_OFFSET(AreaDescription, lookPlusOne, 36);
WIRE_OFFSET(AreaDescription, window, 38);
WIRE_OFFSET(AreaDescription, port, 42);
WIRE_OFFSET(AreaDescription, interprocess, 54);

WIRE_OFFSET(HiliteInfoBlock, triggerRect, 8);
WIRE_OFFSET(HiliteInfoBlock, where, 16);
WIRE_OFFSET(HiliteInfoBlock, action, 20);

} // namespace wire
