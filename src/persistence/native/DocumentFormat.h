// The native document: one area whole, as files, templates, BLOBs and text fields hold it.
//
//     magic, version, document information, grid size, header sizes, default sizes, the no-external-call flag
//     column records and titles, row records and titles, the linked range, the cells
//     the lists, the print session and settings, the range styles and style sheets
//     view flags, header style, selection, current cell
//     tagged sections {tag, end, body} up to a tag 0, then five reserved longs; an end counts from the magic
//
// Sizes are twips. A document whose magic reads backwards was written little-endian, and is read so throughout.
// The flavour of the earlier product has no record lengths and no external-call flag, and carries the menu bar and
// the displayed extent.
#pragma once

#include "persistence/DocumentKinds.h"

namespace native {

inline constexpr OSType kPrintSessionTag = FourCC("XPRI");
inline constexpr OSType kPaneColumnsTag = FourCC("VSPI");
inline constexpr OSType kPaneRowsTag = FourCC("HSPI");
inline constexpr OSType kColumnBreaksTag = FourCC("COLB");
inline constexpr OSType kRowBreaksTag = FourCC("ROWB");
inline constexpr OSType kPreferencesTag = FourCC("PRFS");
inline constexpr OSType kEndTag = 0;
inline constexpr int32_t kReservedLongs = 5;

/// The versions that brought column and row titles, and the styles of cells.
inline constexpr int32_t kFirstVersionWithTitles = 2;
inline constexpr int32_t kFirstVersionWithCellStyles = 4;

/// The kinds of the in-cell controls.
inline constexpr int32_t kFirstControlKind = 1;
inline constexpr int32_t kLastControlKind = 5;

} // namespace native
