// The resources from which menus are built.
#pragma once

#include "core/utilities/StdColor.h"
#include "platform/base/FourCC.h"
#include "platform/graphics/Types.h"

#include <vector>

constexpr OSType kTextMenuResource = FourCC("XMNU");
constexpr OSType kMenuBarResource = FourCC("XMBR");
/// The width of a text field in either.
constexpr size_t kMenuTextSize = 32;

/// The kind of an item of a text menu, and of a menu button's menu.
enum MenuItemKind : OSType {
    kTextMenuItem = FourCC("TEXT"),
    kNameMenuItem = FourCC("NAME"),
    kLineMenuItem = FourCC("LINE"),
    kSubMenuItem = FourCC("HIER"),
    kColorMenuItem = FourCC("HCOL"),
    kPatternMenuItem = FourCC("HPAT"),
    kFontMenuItem = FourCC("FONT"),
    kOtherFontMenuItem = FourCC("FNTT"),
};

/// A colour value with these bits set is a position in the command's choice list.
constexpr uint32_t kNamedColorBits = 0xFF000000;
/// The pattern value for none; the toolbox's patterns follow it.
constexpr int32_t kNoPatternValue = 1;

/// The toolbox's own; empty when the resource is missing.
std::vector<RGBLong> ReadToolboxPalette();
std::vector<platform::Pattern> ReadToolboxPatterns();
/// Null for a value that stands for no pattern of the list.
const platform::Pattern* FindPattern(const std::vector<platform::Pattern>& patterns, int32_t value);
