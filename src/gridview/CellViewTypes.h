// The modes, kinds and special numbers of the cell view.
#pragma once

#include <cstdint>

/// As a column or row of the size operations: the default of them all.
constexpr int32_t kDefaultLine = 0;
/// As a size: the default applies. As a limit: there is none.
constexpr int16_t kNoSize = -1;
/// The size that SizeCol and SizeRow give for a double click on a border.
constexpr int16_t kFitSize = -2;
constexpr int16_t kLargestCellSize = 32000;

/// Header and footer cells are addressed as (column, kColHeaderRow), (column, kColFooterRow), (kRowHeaderColumn, row).
constexpr int32_t kColHeaderRow = -1;
constexpr int32_t kColFooterRow = -2;
constexpr int32_t kRowHeaderColumn = -1;

/// As both the column and the row to make current: the view chooses.
constexpr int32_t kAutoCell = -1;

/// What the user may select.
enum class CellSelectionMode : int16_t {
    kNone = 0,
    kOneRow = 1,
    kRowRange = 2,
    kRowRanges = 3,
    kOneColumn = 4,
    kColumnRange = 5,
    kColumnRanges = 6,
    kOneCell = 7,
    kCellRange = 8,
    kCellRanges = 9,
    kAll = 10,
};

/// The shape of what is selected.
using CellSelectionState = CellSelectionMode;

enum class CellSelectionAction : int16_t { kReplace = 0, kAdd = 1, kRemove = 2 };

/// Where a selection by the mouse starts.
enum class CellSelectionKind : int32_t { kCells = 0, kColHeader = 1, kRowHeader = 2 };

enum class ShowCellKind : int16_t {
    kNearest = 0, ///< The least scrolling that shows the whole cell.
    kTopLeft = 1,
    kCentered = 2,
};

enum class ESelectionHiliteMode : int16_t {
    kNone = 0,    ///< Only the current cell shows.
    kInvert = 1,  ///< The selection is inverted.
    kRepaint = 2, ///< The paint hooks draw the selected look.
};
