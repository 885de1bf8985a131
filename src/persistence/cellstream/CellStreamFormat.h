// The stream in which a block of cells travels: on the clipboard, in a drag, in a BLOB. Always big-endian.
//
//     'TABR', version, the ranges, the font names, the custom formats
//     'SPOS'  where the body of 'SYSH' lies, since the styles need it first
//     'STYL'  range styles
//     'DATA'  cells: column, row, the cell's record, a style mark
//     'REDG'  horizontal borders
//     'CEDG'  vertical borders
//     'SYSH'  its own end, and the style sheets from the last to the first
//
// Every list begins with its count. Positions are relative to the block's top left corner. A style names its style
// sheet by its place, from 1, among those of the stream.
#pragma once

#include "gridview/VCellRange.h"
#include "model/SheetTypes.h"
#include "platform/base/FourCC.h"

class tbTabulon;

namespace cellstream {

inline constexpr OSType kMagic = FourCC("TABR");
inline constexpr int32_t kVersion = 9;

inline constexpr OSType kSheetsPositionTag = FourCC("SPOS");
inline constexpr OSType kRangeStylesTag = FourCC("STYL");
inline constexpr OSType kCellsTag = FourCC("DATA");
inline constexpr OSType kRowEdgesTag = FourCC("REDG");
inline constexpr OSType kColumnEdgesTag = FourCC("CEDG");
inline constexpr OSType kSheetsTag = FourCC("SYSH");

enum StyleMark : uint8_t { kNoStyle = 0, kNewStyle = 1, kSameStyle = 2 };

/// The smallest left and the smallest top of the ranges, and no more than the sheet's counts.
tbCell FindOrigin(const tbTabulon& view, const VCellRangeList& ranges);

} // namespace cellstream
