// The 'XBAR' and 'XMBA' resources, and the items that they list.
#pragma once

#include "core/strings/VString.h"
#include "ui/docking/DockTypes.h"

#include <optional>
#include <vector>

class VFrame;
class VPainter;
class VResourceFile;
class VView;

enum BarItemKind : OSType {
    kButtonItem = FourCC("XBUT"),
    kCheckBoxItem = FourCC("XCHK"),
    kEditBoxItem = FourCC("XEDT"),
    kDropDownItem = FourCC("XDRP"),
    kMenuButtonItem = FourCC("XMBU"),
    kIconItem = FourCC("XICO"),
    kKeyListenerItem = FourCC("XKLI"),
    kTextBoxItem = FourCC("XTXT"),
    kColorChooserItem = FourCC("XCCH"),
    kPatternChooserItem = FourCC("XPCH"),
    kLineWidthChooserItem = FourCC("XLCH"),
    kSeparatorItem = FourCC("XSPC"),
    kSpaceItem = FourCC("XTSP"),
    kGroupItem = FourCC("XGRP"),      ///< The buttons that follow are a group; the id is its command.
    kRightGroupItem = FourCC("XTAB"), ///< The status bar's further items go to the right.
};

struct BarItem {
    OSType fKind;
    int16_t fID;
};

struct BarRecord {
    enum Flag : uint8_t {
        kVisible = 0x80,
        kReserved = 0x40,
        kDraggable = 0x20,
        kFullWidth = 0x10,
        kFullScreenButton = 0x10, ///< In a menu tool bar, which always has the full width.
    };

    /// Nothing for a resource that is missing or ends before its items. Keeps the items that are whole.
    static std::optional<BarRecord> Read(VResourceFile& file, OSType kind, int16_t id);
    /// Changes the resource's visible flag, and its place when one is given.
    static void Patch(VResourceFile& file, OSType kind, int16_t id, bool visible, const BarPlace* place);

    bool Has(Flag flag) const { return fFlags & flag; }

    BarPlace fPlace;
    uint8_t fFlags = 0;
    VText fTitle;
    VText fAboutName;
    VText fHelpName;
    std::vector<BarItem> fItems;
};

/// Builds an item of a kind that both tool bars and status bars show; null for any other.
VFrame* BuildCommonItem(VView* bar, VPainter* painter, VResourceFile* file, const BarItem& item);
/// The same, with the choosers that only tool bars show.
VFrame* BuildToolBarItem(VView* bar, VPainter* painter, VResourceFile* file, const BarItem& item);
