// [[dock]] makes an 'XDOK' resource:
//
//   menu_bar = 12000, status_bar = 12001, tool_bars = [12002, 12003]      (each optional)
//
// [[tool_bar]] makes an 'XBAR' resource, also for a status bar, and [[menu_tool_bar]] an 'XMBA' resource:
//
//   title = "Standard", zone = "top" (or left, right, bottom, floating), x = 0, y = 0, visible = true, draggable = true
//   full_width = false                                                    (a tool bar)
//   full_screen_button = false, about = "About…", help = "Help"           (a menu tool bar)
//   items = [{ button = 12010 }, "separator", { group = 80 }, { button = 12011 }, { kind = "XINP", id = 1 }]
//
// An item is "separator", "space", "right" (a status bar's further items go to the right), a group (the buttons that
// follow share that command), one of kControls below with the id of its resource, or a kind that the area builds.
//
// [[directory]] makes an 'XPRF' resource:
//
//   version = 1, kinds = ["XCOM", { kind = "STR#", first = 12000, last = 12099 }]

#include "tools/rescomp/Output.h"

namespace rescomp {

namespace {

constexpr OSType kToolBar = FourCC("XBAR");
constexpr OSType kMenuToolBar = FourCC("XMBA");
constexpr size_t kNameWidth = 32;

enum BarFlag : uint8_t { kVisible = 0x80, kDraggable = 0x20, kFullWidthOrScreen = 0x10 };

constexpr std::pair<std::string_view, OSType> kControls[] = {
    {"button", FourCC("XBUT")},          {"check_box", FourCC("XCHK")},          {"edit_box", FourCC("XEDT")},
    {"drop_down", FourCC("XDRP")},       {"menu_button", FourCC("XMBU")},        {"icon", FourCC("XICO")},
    {"key_listener", FourCC("XKLI")},    {"text_box", FourCC("XTXT")},           {"color_chooser", FourCC("XCCH")},
    {"pattern_chooser", FourCC("XPCH")}, {"line_width_chooser", FourCC("XLCH")},
};

void WriteName(ByteWriter& data, const Entry& entry, std::string_view key)
{
    const std::string name = entry.Text(key, "");
    if (name.size() >= kNameWidth)
        entry[key].Fail("at most 31 characters");
    data.PString(name, kNameWidth);
}

void WriteItem(ByteWriter& data, const Entry& item, Output& out)
{
    if (item.IsText()) {
        data.U32(OSType(item.Choice(
                     {{"separator", FourCC("XSPC")}, {"space", FourCC("XTSP")}, {"right", FourCC("XTAB")}})))
            .I16(0);
        return;
    }
    for (const auto& [key, kind] : kControls) {
        if (item.Has(key)) {
            out.Require(kind, item.Int(key), item);
            data.U32(kind).I16(int16_t(item.Int(key)));
            return;
        }
    }
    if (item.Has("group"))
        data.U32(FourCC("XGRP")).I16(int16_t(item.Int("group")));
    else
        data.U32(item.Code("kind")).I16(int16_t(item.Int("id", 0)));
}

void EncodeBar(OSType kind, const Entry& entry, Output& out)
{
    const bool isMenuBar = kind == kMenuToolBar;
    constexpr int64_t kTopZone = 2;
    const int64_t zone =
        entry.Has("zone")
            ? entry["zone"].Choice({{"floating", 0}, {"left", 1}, {"top", kTopZone}, {"right", 3}, {"bottom", 4}})
            : kTopZone;
    ByteWriter data;
    data.U8(uint8_t(zone));
    data.U8((entry.Flag("visible", true) ? kVisible : 0) | (entry.Flag("draggable", true) ? kDraggable : 0)
            | (entry.Flag(isMenuBar ? "full_screen_button" : "full_width") ? kFullWidthOrScreen : 0));
    data.I32(int32_t(entry.Int("x", 0))).I32(int32_t(entry.Int("y", 0)));
    WriteName(data, entry, "title");
    if (isMenuBar) {
        WriteName(data, entry, "about");
        WriteName(data, entry, "help");
    }
    const std::vector<Entry> items = entry.List("items");
    data.I16(int16_t(items.size()));
    for (const Entry& item : items)
        WriteItem(data, item, out);
    out.Add(kind, entry, data);
}

void EncodeDock(const Entry& entry, Output& out)
{
    ByteWriter data;
    const auto writeID = [&](OSType kind, int64_t id) {
        if (id != 0)
            out.Require(kind, id, entry);
        data.I16(int16_t(id));
    };
    writeID(kMenuToolBar, entry.Int("menu_bar", 0));
    writeID(kToolBar, entry.Int("status_bar", 0));
    const std::vector<Entry> bars = entry.List("tool_bars");
    data.I16(int16_t(bars.size()));
    for (const Entry& bar : bars)
        writeID(kToolBar, bar.Int());
    out.Add(FourCC("XDOK"), entry, data);
}

void EncodeDirectory(const Entry& entry, Output& out)
{
    constexpr int16_t kEveryID = -1;
    const std::vector<Entry> kinds = entry.List("kinds");
    ByteWriter data;
    data.I32(int32_t(entry.Int("version"))).I16(int16_t(kinds.size()));
    for (const Entry& kind : kinds) {
        if (kind.IsText())
            data.U32(kind.Code()).I16(kEveryID).I16(0);
        else
            data.U32(kind.Code("kind")).I16(int16_t(kind.Int("first"))).I16(int16_t(kind.Int("last")));
    }
    out.Add(FourCC("XPRF"), entry, data);
}

const Encoder kDocks("dock", EncodeDock);
const Encoder kToolBars("tool_bar", [](const Entry& entry, Output& out) { EncodeBar(kToolBar, entry, out); });
const Encoder kMenuToolBars("menu_tool_bar",
                            [](const Entry& entry, Output& out) { EncodeBar(kMenuToolBar, entry, out); });
const Encoder kDirectories("directory", EncodeDirectory);

} // namespace

} // namespace rescomp
