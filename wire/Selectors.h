// Every service of the host, with the `EngineBlock` fields that go in and, after the arrow, those that come out.
//
// Any service may set `error`. "numbering" is `param4` as `kVirtualNumbering` or `kTrueNumbering`; a table or a
// field without it is a true number. "&X" is the address of an X. The tags and flags are in Arguments.h.
#pragma once

#include <stdint.h>

namespace wire {

enum Selector : int16_t {
    // The host itself

    /// -> param1 kCompiledFlag and kClientFlag, param2 version, name of the structure, longValue resource file
    kGetEnvironment = -56,
    kToolboxRunning = -433, ///< flag1 true at start-up, false at shut-down

    // Structure

    kCountTables = -9,   ///< numbering -> param1
    kCountFields = -10,  ///< table, numbering -> param1
    kGetTableInfo = -11, ///< table, numbering -> name, param3 visible
    /// table, field, numbering -> name, param1 TypeKind, param3 indexed, param4 kFieldInvisible and the like
    kGetFieldInfo = -12,
    kFindTableField = -50,        ///< name "[Table]Field" or "[Table]", numbering -> table, field
    kGetDefaultTable = -523,      ///< -> table, 0 for none
    kUsesVirtualStructure = -301, ///< -> param1
    kGetTrueTable = -302,         ///< table virtual -> table true
    kGetTrueField = -303,         ///< table, field virtual -> both true
    kGetVirtualTable = -382,      ///< table true -> table virtual
    kGetVirtualField = -383,      ///< table, field true -> both virtual
    /// table, numbering, param1 x, param2 y -> table, field; both 0 when nothing is chosen
    kPopUpFields = 48,
    kPopUpTablesAndFields = 49, ///< the same, over all tables

    // Records and selections

    kSaveRecord = -2,           ///< table
    kGotoSelectedRecord = -5,   ///< table, record position from 0, flag1 and flag2 options
    kCountSelectedRecords = -6, ///< table -> param1
    kGetSelectedPosition = -51, ///< table -> param1 position of the current record from 0, -1 for none
    kGetRecordNumber = -73,     ///< table -> record
    kIsRecordLocked = -40,      ///< table -> param1 1 when locked
    kGetTableAccess = -533,     ///< table, param1 kRightToModify -> param1 granted
    kCanLoadRecord = -537,      ///< table -> flag1
    kGetFieldStatistic = -510,  ///< table, field, param1 FieldStatistic -> real, over the selection
    /// table, field, numbering -> param1 TypeKind and the value: string (alpha), real, date, shortValue (boolean,
    /// integer), longValue (longint, time), or textHandle with textLength (text, picture with its trailer, BLOB).
    /// The handle stays the host's. The length of a picture or a BLOB is the handle's size; textLength is then 0
    /// for an empty one and -1 for one too long to count.
    kGetField = -17,
    /// table, field, numbering, the value as for kGetField. The host owns textHandle after a success.
    kSetField = -18,
    /// table, flag1 a key is in a related table, sortCount, entries (table, field, order)
    kSortSelection = 13,
    kShowSortEditor = -13,  ///< table, sortCount 0
    kShowQueryEditor = -14, ///< table, sortCount 0
    /// handle &SelectionRequest -> handle of a SelectionResult; the caller owns it and every handle in it
    kSelectionToArrays = 504,

    // Variables. Names come without their scope prefix.

    /// name, handle &VariableBlock -> the block, whose handles stay the host's own
    kGetProcessVariable = -19,
    kGetInterprocessVariable = -125, ///< the same
    /// name, handle &VariableBlock, setOption frees the old value. The host adopts the block's handles.
    kSetProcessVariable = -20,
    kSetInterprocessVariable = -126, ///< the same
    kClearVariable = 410,            ///< param1 &VariableBlock, whose handles the host frees
    kGetCompiledVarName = 532,       ///< name, flag1 interprocess -> name
    /// name, here with the lozenge if interprocess and perhaps "{index}" -> handle of a PointerBlock, the
    /// caller's; null for no such variable
    kGetVariablePointer = -513,
    kSortArrays = 518, ///< sortCount, entries (scope, index, order, name), the last perhaps kPermutationEntry

    // Methods and expressions

    /// handle of the line's text (borrowed), param1 &VariableBlock -> the block, left alone if the line has no
    /// value. The caller clears it with kClearVariable.
    kExecuteLine = -31,
    kFindMethod = -117, ///< name -> param1 number, 0 for none
    /// param1 method, param2 argument count n, handle of n + 1 VariableBlocks -> block 0 the result. The caller
    /// clears every block with kClearVariable.
    kCallMethod = -118,
    kGetCommandNumber = -506, ///< name -> param1, 0 for none
    kGetCommandName = -507,   ///< shortValue -> string
    kGetMethodNumber = -508,  ///< name -> param1, 0 for none
    kGetMethodName = -509,    ///< shortValue -> string
    kTokenize = -82,          ///< handle of the text (borrowed) -> param1 token handle, the caller's
    kDetokenize = -185,       ///< param1 token handle -> handle of the text, the caller's
    kSwapTokens = -162,       ///< handle of tokens read in the other byte order, mended in place
    /// handle of tokens, param1 &VariableBlock -> the block, with handles of its own
    kEvaluateTokens = -84,
    kReleaseEvaluation = -410, ///< param1 &VariableBlock; frees the handles that are still in it
    kEditFormula = -248,       ///< table, handle of the text, edited in place -> param1 0 when cancelled

    // Processes

    /// handle ProcessEntry, param1 kNativeCodeTag, param3 minus the stack size, string name -> param1, 0 for none
    kNewProcess = -158,
    kEndProcess = -86,          ///< ends the current process
    kFreezeProcess = -87,       ///< param1 process
    kWakeProcess = -88,         ///< param1 process
    kSleepProcess = -89,        ///< param1 process, param2 ticks
    kGetCurrentProcess = -91,   ///< -> param1
    kGetPriorityProcess = -567, ///< -> param1
    kGetFreeStack = -255,       ///< param1 -> param2 bytes
    kYieldTimeSlice = -93,
    kYield = -122,
    kGetWindowProcess = -90,    ///< handle window -> param1
    kAddProcessWindow = -92,    ///< handle window, param1 process
    kSetWindowFocusable = -418, ///< handle window, flag1
    kSetWindowFocused = -421,   ///< handle window
    kIsWindowFocused = -422,    ///< handle window -> flag1
    /// handle &EventRecord, param1 mask, param2 ticks to sleep -> the event, param4 not 0 unless it is a null one
    kWaitNextEvent = 361,
    kWaitProcessEvent = -361, ///< the same, for the windows of the current process
    kFilterEvent = -360,      ///< handle &EventRecord -> param2 not 0 when the host has handled it
    kPostEvent = -560,        ///< handle platform::QueuedEvent, copied, param1 process
    kGetCurrentEvent = -561,  ///< -> handle platform::QueuedEvent being handled, or null
    kSuspendEventTrap = -143,
    kRestoreEventTrap = -144,
    kSuspendProcessEventTrap = -147,
    kRestoreProcessEventTrap = -148,

    // Change notifiers. All carry the AreaRef in handle.

    /// param1 NotifierCallback, param2 reference, param3 process, name, flag1 interprocess
    kAddVariableNotifier = 500,
    kAddFieldNotifier = 501,     ///< param1 to param3 as above, table, field
    kAddSelectionNotifier = 502, ///< param1 to param3 as above, table
    kKillNotifier = 503,         ///< param1 reference
    kSynchronizeNotifier = 539,  ///< param1 reference: the area is up to date, so what is pending is dropped

    // Quick reports. All but kNewReport and kLoadReport take the report in handle.

    kNewReport = 526,       ///< table -> handle
    kLoadReport = 520,      ///< handle &bytes of a definition, param1 their size, table -> handle
    kEditReport = 519,      ///< table; the report may be null -> handle, null when cancelled
    kAddReportField = 527,  ///< table, field, flag1 and flag2 options -> handle
    kConfigureReport = 530, ///< param1 ReportSetting, and what that names
    kRunReport = 522,       ///< table -> param1 handle of the report's text, the caller's
    kDisposeReport = 521,

    // Formatting and text

    kFormatReal = -47,          ///< param1 1, real, string format (empty for the default) -> string
    kEvaluateTime = 61,         ///< param1 TypeKind::kTime, string -> longValue seconds
    kGetCentury = 531,          ///< -> param1 pivot year (0 for none), param2 century
    kGetTextRoutines = 401,     ///< param1 &TextRoutines -> the table
    kGetLocalizedString = -505, ///< param1 EngineLocalizedString -> name
    /// textHandle (borrowed), textLength, param1 to param4 left, top, right, bottom in the current port,
    /// shortValue justification (-2 left, 1 centre, -1 right)
    kDrawTextBox = 534,
    /// textHandle (borrowed), textLength, param1 width to wrap at -> table width, field height, record lines
    kMeasureTextBox = 538,
    kGetConverter = 595,     ///< param1 script group, handle &package of conversion tables -> the package
    kReleaseConverter = 596, ///< param1 script group
    /// param1 kSpellerTag, param3 language -> handle library, param1 session, param2 user dictionary, param3
    kLoadSpellerLibrary = -565,

    // Keyboard layouts

    kReadKeyboardMapping = -591,     ///< -> handle of the older settings object, or null
    kWriteKeyboardMapping = -592,    ///< handle &settings
    kReadKeyboardSettings = -598,    ///< -> handle of the settings record, or null
    kDisposeKeyboardSettings = -599, ///< handle

    // Asking and telling the user

    kAlert = -249,   ///< param1 &String255
    kConfirm = -250, ///< param1 &String255 -> param2 1 for yes
    /// &String255 each: param1 prompt, param2 answer (edited in place), param3 and param4 the titles of the
    /// accept and cancel buttons (empty for the usual ones) -> flag1 accepted
    kRequest = -407,
    /// param1 &Rect in the window, string, param2 kTipPointTag or 0, param3 x, param4 y
    kCreateTip = -305,

    // The host's interface

    kGetCurrentLook = -164,     ///< -> param1
    kGetToolbarInfo = -178,     ///< -> param1 visible, param2 height
    kShowToolbar = -179,        ///< param1 1 or 0
    kUpdateEditMenu = -307,     ///< param1 enabled commands as bits, name undo text, string redo text
    kGetMenuMode = 535,         ///< param1 kQueryMenuMode -> param1
    kGetCurrentPage = -80,      ///< -> param1
    kSetNextWindowLevel = -357, ///< param1
    kAskFocus = -306,           ///< name of the area's variable, param1 1 if interprocess
    kRedrawLayout = -65,
    kRedrawVariable = -511,   ///< name
    kRedrawField = -512,      ///< table, field
    kSetAreaWindowTitle = 66, ///< handle AreaRef, longValue window, name

    // Drag and drop

    /// handle kDragRegionTag, param1 region, param2 AreaRef, param3 x, param4 y, longValue content
    /// -> param1 &DropInfoBlock, the host's; 0 when nothing was dropped
    kDragAndDrop = 180,
    kSetAreaDragDropProperties = 524,   ///< param1 AreaRef, handle &DragDropProperties or null
    kGetAreaDragDropProperties = 525,   ///< param1 AreaRef -> handle &DragDropProperties
    kGetObjectDragDropProperties = 536, ///< handle &PointerBlock -> handle &DragDropProperties

    // Folders and files on the server. Paths are colon paths.

    kGetPrefsFolder = -115,   ///< param2 kPathTag, param3 &buffer, param4 its size -> the path, zero-terminated
    kGetStructurePath = -411, ///< -> name
    kGetCommonFolder = -427,  ///< -> name
    kServerFileExists = -127, ///< name -> param1
    kSendServerFile = -101,   ///< name, handle &bytes, param2 their size, param3 file type, param4 creator
    kGetServerFile = -100,    ///< name, param3 extension, param4 creator -> handle of the bytes, the caller's

    // Printing

    kTakePrinter = -556, ///< -> param1 the process that held it before, 0 for none
    kReleasePrinter = -557,
    kGetPrinterOwner = -558,  ///< -> param1 process, 0 for none
    kGetPrintSession = 130,   ///< -> param3 the host's print session or 0, param4 the printer's resource file
    kBeforePrintDialog = 554, ///< param1 -43200
    /// name path, param1 destination kind, param2 kPrintDestinationTag, param3 print settings
    kSetPrintDestination = 583,

    // Forms run as dialogs. param1 is the dialog unless it is said otherwise.

    kNewDialog = -200,          ///< -> param1
    kNewAlternateDialog = -449, ///< -> param1
    kDisposeDialog = -202,
    /// name of the form (zero-terminated), string title, param2 &Rect, param3 window kind, param4 dialog,
    /// shortValue mode, flag1 window option, flag2 true, longValue '6565' -> param1 dialog, 0 on failure
    kOpenDialog = -201,
    kCloseDialog = -363,
    /// param2 handler, param3 kNativeCodeTag -> string the object used, flag2 closing, flag1 by cancelling
    kRunDialogCycle = -203,
    kEndDialog = -425,         ///< handle dialog, param1 1 to cancel or 0 to accept
    kTagDialog = -408,         ///< param1 tag, param2 'DLQx', flag1 false before the run and true after it
    kGetDialogWindow = -262,   ///< -> param2
    kGetWindowDialog = -261,   ///< param2 window -> param1
    kSetDialogUserData = -258, ///< param2
    kGetDialogUserData = -259, ///< -> param2
    kGotoDialogPage = -233,    ///< param2
    kGetDialogPage = -234,     ///< -> param2
    kBeginDialogChanges = -226,
    kEndDialogChanges = -227,
    kGetEditedText = -515, ///< -> handle, the caller's; null when nothing is being typed
    /// -> string target, param2 point, param3 drag information, param4 source dialog, name source, longValue
    kGetDialogDragInfo = -237,

    // Objects of a dialog: param1 dialog, string the object's name, zero-terminated.

    kGetObjectVariable = -205,   ///< handle &VariableBlock -> the block
    kGetObjectLong = -207,       ///< -> longValue
    kSetObjectLong = -208,       ///< longValue
    kGetObjectReal = -209,       ///< -> real
    kSetObjectReal = -210,       ///< real
    kGetObjectString = -211,     ///< -> name
    kSetObjectString = -212,     ///< name
    kSetObjectText = -308,       ///< handle, which the host adopts, or null
    kGetObjectText = -309,       ///< -> handle, the caller's
    kSetObjectPicture = -213,    ///< handle, which the host adopts, or null
    kSetObjectMinimum = -252,    ///< param2 1, real
    kSetObjectMaximum = -253,    ///< param2 1, real
    kSetObjectFormat = -330,     ///< name
    kSetObjectEnabled = -204,    ///< flag1
    kSetObjectEnterable = -251,  ///< flag1
    kSetVariableVisible = -232,  ///< param2
    kSetObjectVisible = -337,    ///< param2
    kSetObjectThreeState = -260, ///< param2
    kGetObjectRect = -222,       ///< param2 &Rect -> the rectangle
    kRedrawObject = -244,
    kUpdateObjectTitle = -341,
    kNewObjectArea = -221, ///< longValue handler, param2 6642 with a handle, param3 kNativeCodeTag, handle
    kNewStringArray = -228,
    kSetArrayString = -229, ///< param2 index, name
    kGetArrayString = -218, ///< param2 index -> name
    kNewTextArray = -331,
    kLoadTextArray = -223,       ///< param2 resource kind, param3 resource id
    kGetArrayText = -333,        ///< param2 index, handle to fill
    kGetArrayCount = -242,       ///< -> param2
    kFindArrayString = -516,     ///< param2 start, name -> param2
    kDeleteArrayElements = -243, ///< param2 first, param3 count
    /// table, param2 &types (zero-terminated), flag1, field, flag2 and param3 options, numbering
    kNewFieldTree = -235,
    kDisposeFieldTree = -236,
    kSetFieldTreeCurrent = -263, ///< table, field, handle item, numbering
    kGetFieldTreeCurrent = -238, ///< numbering -> table, field, handle item
    kCountFieldTreeItems = -517, ///< -> param2

    // Resources kept with the structure. table is the file; "which" is a handle, or param1 kind with param2 id
    // or with name.

    kGetDesignFile = -347, ///< -> table file (-1 for none), field its resource file
    kUseDesignFile = -384, ///< -> table the file that was current
    kSaveDesignFile = -348,
    kAddDesignResource = -310,     ///< param1, param2, flag1 pick an id, name, handle (adopted) -> param2 id
    kDeleteDesignResource = -311,  ///< which
    kGetDesignResource = -312,     ///< which, flag1 asks -> handle, flag1 it was loaded already
    kGetNthDesignResource = -313,  ///< param1, param2 index, flag1 asks -> handle, flag1
    kReleaseDesignResource = -314, ///< which
    kUnloadDesignResource = -439,  ///< handle
    kDetachDesignResource = -315,  ///< handle
    kWriteDesignResource = -316,   ///< handle
    kCountDesignResources = -317,  ///< param1 -> param3
    kGetDesignResourceInfo = -318, ///< which -> param2 id, name, param3 size
    kRenameDesignResource = -319,  ///< param1, param2, name
    kLockDesignResource = -322,    ///< handle, flag1
    kSetDesignLoading = -323,      ///< flag1 -> flag1 the previous setting
    kListDesignIDs = -324,         ///< param1 -> handle of int16_t, the caller's
    kListDesignNames = -325,       ///< param1 -> handle of CountedString<31>, the caller's
    kListDesignKinds = -326,       ///< -> handle of uint32_t, the caller's
    kGetUniqueDesignID = -392,     ///< param1 -> param2
};

} // namespace wire
