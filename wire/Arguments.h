// The tags, flags and procedures that travel in the parameters of the selectors.
#pragma once

#include "platform/base/FourCC.h"
#include "wire/Layout.h"

namespace wire {

// kGetEnvironment
constexpr intptr_t kCompiledFlag = 1 << 27;
constexpr intptr_t kClientFlag = 1 << 26;

// kGetFieldInfo
constexpr intptr_t kFieldInvisible = 0x100;
constexpr intptr_t kFieldEnterable = 0x400;
constexpr intptr_t kFieldModifiable = 0x800;

/// kGetFieldStatistic
enum FieldStatistic : int32_t { kFieldSum = 1, kFieldAverage = 2, kFieldMaximum = 3, kFieldMinimum = 4 };

/// kGetTableAccess: the right that is asked about.
constexpr intptr_t kRightToModify = 2;

/// kGetMenuMode: what is sent to ask, and the answer for the developer's own menus.
constexpr intptr_t kQueryMenuMode = -1;
constexpr intptr_t kCustomMenuMode = 2;

/// kGetLocalizedString
enum class EngineLocalizedString : int32_t {
    kOpenTableBracket = 2,
    kCloseTableBracket = 3,
    kOpenIndexBracket = 9,
    kCloseIndexBracket = 10,
    kAssignment = 15,
    kInterprocessPrefix = 39,
};

/// kConfigureReport: what to set. Rows and columns are the report's own, from 1.
enum ReportSetting : uint32_t {
    kReportShowRow = FourCC("SHOW"),    ///< param2 row
    kReportHideRow = FourCC("HIDE"),    ///< param2 row
    kReportStatistics = FourCC("STAT"), ///< param2, param3 the cell; param4 one bit, 1 << kind (0 to 4)
    kReportTitle = FourCC("TITL"),      ///< param2, param3 the cell; name
    kReportRepeat = FourCC("REPT"),     ///< param2 column; param3 1 or 0
};

constexpr uint32_t kNativeCodeTag = FourCC("MACH");       ///< A procedure is native code.
constexpr uint32_t kPathTag = FourCC("PATH");             ///< kGetPrefsFolder
constexpr uint32_t kTipPointTag = FourCC("WHER");         ///< kCreateTip
constexpr uint32_t kDragRegionTag = FourCC("MRGN");       ///< kDragAndDrop
constexpr uint32_t kSpellerTag = FourCC("USID");          ///< kLoadSpellerLibrary
constexpr uint32_t kPrintDestinationTag = FourCC("PDST"); ///< kSetPrintDestination

/// kWaitProcessEvent: the kind of the event that asks a process to end.
constexpr int16_t kEndProcessEvent = 33;
constexpr intptr_t kEveryEvent = 0xFFFF;

/// kNewProcess: the body of a process.
using ProcessEntry = void (*)();

/// Tells an area which of its notifiers have fired.
using NotifierCallback = void (*)(AreaRef area, const intptr_t* references, int32_t count);

} // namespace wire
