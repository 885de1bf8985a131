// The kinds of the files that a spreadsheet reads and writes, and the magic numbers that open its binary documents.
#pragma once

#include "system/files/FileKinds.h"

// A document's kind is also its magic number. Written on a little-endian machine, that reads backwards.

inline constexpr OSType kDocumentKind = FourCC("TABR");
inline constexpr OSType kSwappedDocumentKind = FourCC("RBAT");
inline constexpr OSType kTemplateKind = FourCC("TABT");
/// The native format in the flavour of the earlier product.
inline constexpr OSType kNumaFlavourKind = FourCC("TANU");
inline constexpr OSType kSwappedNumaFlavourKind = FourCC("UNAT");
inline constexpr OSType kNumaFlavourTemplateKind = FourCC("TANT");

/// The earlier product's own format.
inline constexpr OSType kNumaKind = FourCC("NUMA");
inline constexpr OSType kNumaMagic = FourCC("Qxss");
inline constexpr OSType kSwappedNumaMagic = FourCC("ssxQ");

inline constexpr OSType kReportKind = FourCC("QxRP");
inline constexpr OSType kMacTextKind = FourCC("MTXT");
inline constexpr OSType kWindowsTextKind = FourCC("WTXT");
/// Text from a file that carries no type of its own, as other programs write it: what its bytes are chooses their
/// character set. Only the file dispatch gives it, and no file or dialog names it.
inline constexpr OSType kForeignTextKind = FourCC("TXT?");
inline constexpr OSType kSylkKind = FourCC("SYLK");
inline constexpr OSType kHtmlKind = FourCC("HTML");

/// The version of the native format that is written.
inline constexpr int32_t kDocumentVersion = 9;

// The lists of kinds that the file dialogs offer.

inline constexpr int16_t kOpenKindsList = 12256;
inline constexpr int16_t kSaveKindsList = 12258;
inline constexpr int16_t kExportKindsList = 12260;
