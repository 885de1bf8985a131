// The small numbers and plain records that all layers of the spreadsheet pass to each other.
#pragma once

#include <compare>
#include <cstdint>

class tbStyleObject;

/// As a right or bottom bound: up to the last column or row, whatever the sheet's size.
inline constexpr int32_t kOpenBound = 0x7FFFFFFF;
/// The most columns or rows that a sheet is given by a command, an option or a SYLK file, so that a line number plus a
/// count stays far from kOpenBound.
inline constexpr int32_t kMostSheetLines = 0x0FFFFFFF;

/// The plug-in selector of a spreadsheet area.
inline constexpr int32_t kSpreadsheetSelector = 1;

/// The string list of the spreadsheet's general messages.
inline constexpr int16_t kSheetMessages = 12260;

/// Names one wave of marking formulas dirty, so that none is visited twice. Never 0, and never used again.
using RecomputeStamp = uint64_t;

enum class TBDirection : int32_t { kRight = 0, kDown = 1, kLeft = 2, kUp = 3 };
enum class TBCellMoveMode : int32_t { kMove = 0, kShiftLeft = 1, kShiftUp = 2, kShiftDown = 3, kShiftRight = 4 };

/// What a host method can be called back for.
enum class TBEvent : int32_t {
    kActivated = 0,
    kDeactivated = 1,
    kClicked = 2,
    kRightClicked = 3,
    kDoubleClicked = 4,
    kScrolled = 5,
    kKeyDown = 6,
    kSelectionChanged = 7,
    kCurrentCellChanged = 8,
    kValueChanged = 9,
    kDragged = 10, ///< When a drag of the selection has been dropped.
    kDropped = 11,
    kColumnResized = 12,
    kRowResized = 13,
    kHeaderSorted = 14,
    kContextualClick = 15,
};
inline constexpr int32_t kEventCount = 16;

/// When Return breaks the line in an editor.
enum class TBCarriageReturn : int32_t { kNever = 0, kAlways = 1, kWithControl = 2, kWithAlt = 3, kWithShift = 4 };
/// Which arrow keys stay in an editor at the edge of its text.
enum class TBArrowKeys : int32_t { kNone = 0, kLeftRight = 1, kUpDown = 2, kAll = 3 };
/// What Enter does after it has committed the entry.
enum class TBEnterKey : int32_t { kStay = 0, kAsTab = 1, kAsReturn = 2 };
enum class TBHeaderSort : int32_t { kOff = 0, kOnClick = 1 };
enum class TBDropBehaviour : int32_t { kInsertOrReplace = 0, kInsert = 1, kReplace = 2 };

/// What the user wants done with unsaved changes.
enum class DirtyDocumentAction : int32_t { kSave = 0, kCancel = 1, kDiscard = 2 };

/// The interface commands have ids below this.
inline constexpr int32_t kUserCommandCount = 236;

/// How a copy writes its text.
struct tbCopyOptions {
    bool fCopyHidden = false;
    char16_t fRowSeparator = u'\r';
    char16_t fColumnSeparator = u'\t';
    char16_t fDelimiter = 0; ///< Put before and after each value; 0 for none.
};

/// The parts of the cells that a cut, a paste or a clear takes.
struct tbContentFlags {
    bool fValues = true;
    bool fFormulas = true;
    bool fFormats = true;
    bool fBorders = true;
    bool fChanged = false; ///< Queues each cell for the event of a changed value.
};

/// A column by which rows are sorted, or a row by which columns are.
struct tbSortKey {
    int32_t fLine = 0;
    bool fAscending = true;
};

/// The place of a cell.
struct tbCell {
    int32_t fColumn = 0;
    int32_t fRow = 0;

    int32_t GetLeft() const { return fColumn; }
    int32_t GetTop() const { return fRow; }
    bool operator==(const tbCell&) const = default;
    /// Column by column, and down each.
    auto operator<=>(const tbCell&) const = default;
};
using tbDirtyCell = tbCell;
