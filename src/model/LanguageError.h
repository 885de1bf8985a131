// The codes with which a language command fails. They are thrown as they are, and the host reads them back.
#pragma once

#include <cstdint>

/// The text of code k is item k of `kLanguageErrorTexts`.
enum class TBLanguageErrorKind : int32_t {
    kNone = 0,
    kFailed = 1, ///< No such command, or a failure without a code of its own.
    kBadUserCommand = 2,
    kBadSelector = 5, ///< An event, a mode or a kind outside its list.
    kBadArrayName = 6,
    kBadArrayType = 7,
    kNumericArrayExpected = 8,
    kStringArrayExpected = 9,
    kEmptyArray = 10,
    kArraySizesDiffer = 11,
    kBadArrayOrBlob = 12,
    kEmptyPicture = 13,
    kBadArea = 14,
    kNotASpreadsheet = 15,
    kFileInUse = 16, ///< Another area keeps the file open as its document's.
    kFileTooLarge = 17,
    kOutOfMemory = 18,
    kFileFailure = 19,
    kNotADocument = 20,
    kNotAnEarlierDocument = 21,
    kNotASylkFile = 22,
    kBadDocumentKind = 23,
    kNewerVersion = 24,
    kDamagedDocument = 25,
    kFileExists = 26,
    kFileNotFound = 27,
    kBadProperty = 28,
    kReadOnlyProperty = 29,
    kBadSelectionMode = 30,
    kBadSelectionAction = 31,
    kBadReturnKeyMode = 32,
    kBadArrowKeyMode = 33,
    kBadEnterKeyMode = 34,
    kBadHeaderSort = 35,
    kBadBorderEdge = 36,
    kBadBorderStyle = 37,
    kBadDirection = 39,
    kBadAlignment = 40,
    kBadRotation = 41,
    kBadHeaderPosition = 43,
    kBadDateTimeFormat = 44,
    kBadDrawingMode = 45,
    kBadColorIndex = 46,
    kBadFlag = 47,
    kBadDropBehaviour = 48,
    kUnknownStyleSheet = 49,
    kUnknownFormat = 50,
    kUnknownFilter = 51,
    kUnknownFont = 52,
    kBadPictureNumber = 53,
    kBadPaneColumn = 55,
    kBadPaneRow = 56,
    kLastPane = 57,
    kBadColumnSplit = 58,
    kBadRowSplit = 59,
    kBadColumn = 60,
    kBadRow = 61,
    kLinkedCell = 62,
    kBadRange = 63,
    kBadCount = 64,
    kValueRefused = 66,
    kBadWidth = 67,
    kBadHeight = 68,
    kBadCellName = 69,
    kCellNameInUse = 70,
    kOtherLinkedRow = 72,
    kOtherMasterTable = 73,
    kBadCallbackType = 74,
    kUnknownField = 75,
    kUnknownTable = 76,
    kUndefinedField = 77,
    kBadFieldType = 78,
    kEmptySelection = 79,
    kNoCurrentRecord = 80,
    kNothingToPrint = 81,
    kBadStatistic = 82,
    kValueNotHeld = 83,        ///< A linked field or array element of another type.
    kLinkedRowsNotSorted = 84, ///< A sort that would part the linked rows from their records.
    kStyleSheetExists = 85,
    kInLinkedRange = 86,
    kBadPrintValue = 89,
    kOtherPaper = 90,
    /// Memory ran out part-way, and what the area held before could not all be put back: part of it is missing.
    kNotPutBackWhole = 91,
    /// The host refuses the printer while another print job holds it.
    kPrinterInUse = 92,
};

inline constexpr int16_t kLanguageErrorTexts = 12269;

/// For the readers of stored records: refuses what a later release has written.
inline void CheckStoredVersion(int32_t version, int32_t newestKnown)
{
    if (version > newestKnown)
        throw TBLanguageErrorKind::kNewerVersion;
}
