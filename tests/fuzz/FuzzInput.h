// Outside data as the plug-in meets it. Each input is read into a fresh document, which is then computed, painted,
// exported and saved; the saved document must load again, and once loaded must save to the same bytes every time.
//
// A reader may refuse an input with a language error: that is an answer, not a fault. Anything else that goes
// wrong (a crash, a sanitizer's report, an exception of another type, a save that doesn't load) stops the run.
// With ZIVU_FUZZ_KEEP naming a folder, the two saves that differ are left there.
#pragma once

#include "tests/support/model/SheetTest.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace fuzz {

enum class InputKind {
    kNative,        ///< A document of the native format, in any flavour and byte order.
    kEarlier,       ///< A document of the earlier product.
    kCellStream,    ///< Cells on the clipboard, pasted at a selection.
    kSylk,          ///< A SYLK file.
    kText,          ///< Tab-and-return text; the first byte picks the line ends' flavour.
    kFormula,       ///< Lines of formula text, typed into cells.
    kPicture,       ///< A picture's bytes; the first byte picks a PICT or a foreign file.
    kPrintSettings, ///< The print settings' block.
};

/// The name of the kind in the fuzz targets' and the kept inputs' folders.
std::string_view NameOf(InputKind kind);
std::optional<InputKind> KindNamed(std::string_view name);

/// The workbench, the toolbox and the formula engine, up for as long as it lives.
class Session : public test::WorkbenchSession {
public:
    Session();
    ~Session();

    /// Reads, computes, paints, saves and loads again.
    void Exercise(InputKind kind, std::span<const uint8_t> bytes);

private:
    test::ToolboxSession fToolbox{host};
};

} // namespace fuzz
