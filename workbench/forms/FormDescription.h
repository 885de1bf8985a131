// A form as its resource holds it: a tree of rows and objects, without rectangles. The resource compiler writes it,
// and the host lays it out when it opens, when the texts and the fonts are known. Texts are UTF-8.
#pragma once

#include "platform/base/BigEndian.h"
#include "platform/base/FourCC.h"

#include <optional>
#include <string>
#include <vector>

namespace workbench {

constexpr OSType kFormResource = FourCC("FORM");

struct FormNode {
    enum class Kind : uint8_t {
        // What holds other nodes.
        kGrid, ///< Its children are rows, whose cells line up in columns.
        kRow,
        kStack, ///< Its children lie on top of one another.
        kPages, ///< A stack whose nth child is on page n.
        kTabs,
        kGroup,
        // What doesn't.
        kSpace,
        kLine,
        kSign,
        kLabel,
        kButton,
        kCheck,
        kRadio,
        kEntry,
        kNumber,
        kText,
        kPopup,
        kList, ///< Its children are its columns.
        kColumn,
        kTree,
        kPicture,
        kArea,
        kLast = kArea,
    };

    enum Flag : uint8_t {
        kStretches = 1 << 0, ///< Takes a share of the width that is left over.
        kAccepts = 1 << 1,
        kCancels = 1 << 2,
        kIsDefault = 1 << 3,
        kTakesFocus = 1 << 4,
        kBold = 1 << 5,
        kHint = 1 << 6,
    };

    bool Has(Flag flag) const { return flags & flag; }

    void Write(ByteWriter&) const;
    /// Nothing for damaged data.
    static std::optional<FormNode> Read(std::span<const uint8_t> data);

    Kind kind = Kind::kGrid;
    uint8_t flags = 0;
    int16_t width = 0; ///< 0 leaves it to the layout, like the height.
    int16_t height = 0;
    std::string name{};
    std::string text{}; ///< Of the outermost grid: the window's title.
    std::string set{};  ///< Radio buttons of one set turn each other off.
    std::vector<std::string> items{};
    std::vector<FormNode> children{};
};

} // namespace workbench
