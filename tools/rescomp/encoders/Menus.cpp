// [[menu]] makes an 'XMNU' resource:
//
//   title = "View", command = 40        (while that command is missing or disabled, so is every item)
//   items = [
//       { text = "Grid", command = 41, switch = true },        a switch toggles its command's value
//       { text = "Bold", command = 42, icon = 12010, data = 3 },   the data is sent with the command
//       { command = 1 },                                       without a text, the command's name
//       "separator",
//       { menu = 12101, command = 43 },                        a sub-menu, under its own title
//       { text = "Colour", command = 44, opens = "colors" },   or patterns, fonts, other_fonts
//   ]
//
// [[menu_bar]] makes an 'XMBR' resource: about = "About…", help = "Help", menus = [12100, 12101]
//
// A text has at most 31 characters; ":12,3" stands for item 3 of string list 12.
//
// [[palette]] makes a 'pltt' resource: colors = [0xRRGGBB, ...]

#include "tools/rescomp/Output.h"

namespace rescomp {

namespace {

constexpr OSType kMenu = FourCC("XMNU");
constexpr size_t kTextWidth = 32;
constexpr uint8_t kSwitchFlag = 0x80;

void WriteText(ByteWriter& data, const std::string& text, const Entry& origin)
{
    if (text.size() >= kTextWidth)
        origin.Fail("a menu's texts have at most 31 characters");
    data.PString(text, kTextWidth);
}

OSType KindOf(const Entry& item)
{
    if (item.Has("menu"))
        return FourCC("HIER");
    if (!item.Has("opens"))
        return item.Has("text") ? FourCC("TEXT") : FourCC("NAME");
    return OSType(item["opens"].Choice({{"colors", FourCC("HCOL")},
                                        {"patterns", FourCC("HPAT")},
                                        {"fonts", FourCC("FONT")},
                                        {"other_fonts", FourCC("FNTT")}}));
}

void WriteItem(const Entry& item, Output& out, ByteWriter& data)
{
    if (item.IsText()) {
        data.Zeros(kTextWidth + 8).U32(OSType(item.Choice({{"separator", FourCC("LINE")}}))).Zeros(4);
        return;
    }
    if (item.Has("menu"))
        out.Require(kMenu, item.Int("menu"), item);
    if (item.Has("icon"))
        out.Require(FourCC("cicn"), item.Int("icon"), item);
    WriteText(data, item.Has("menu") ? std::to_string(item.Int("menu")) : item.Text("text", ""), item);
    data.I16(int16_t(item.Int("icon", 0))).Zeros(2).I32(int32_t(item.Int("command", 0))).U32(KindOf(item));
    data.U8(item.Flag("switch") ? kSwitchFlag : 0).Zeros(1).I16(int16_t(item.Int("data", 0)));
}

void EncodeMenu(const Entry& entry, Output& out)
{
    const std::vector<Entry> items = entry.List("items");
    ByteWriter data;
    WriteText(data, entry.Text("title", ""), entry);
    data.I32(int32_t(entry.Int("command", 0))).I16(int16_t(items.size()));
    for (const Entry& item : items)
        WriteItem(item, out, data);
    out.Add(kMenu, entry, data);
}

void EncodeMenuBar(const Entry& entry, Output& out)
{
    const std::vector<Entry> menus = entry.List("menus");
    ByteWriter data;
    WriteText(data, entry.Text("about", ""), entry);
    WriteText(data, entry.Text("help", ""), entry);
    data.I16(int16_t(menus.size()));
    for (const Entry& menu : menus) {
        out.Require(kMenu, menu.Int(), menu);
        data.I16(int16_t(menu.Int()));
    }
    out.Add(FourCC("XMBR"), entry, data);
}

void EncodePalette(const Entry& entry, Output& out)
{
    const std::vector<Entry> colors = entry.List("colors");
    ByteWriter data;
    data.I16(int16_t(colors.size())).Zeros(14);
    for (const Entry& color : colors) {
        for (const int32_t shift : {16, 8, 0})
            data.U16(uint16_t((color.Int() >> shift & 0xFF) * 0x101));
        data.Zeros(10);
    }
    out.Add(FourCC("pltt"), entry, data);
}

const Encoder kMenus("menu", EncodeMenu);
const Encoder kMenuBars("menu_bar", EncodeMenuBar);
const Encoder kPalettes("palette", EncodePalette);

} // namespace

} // namespace rescomp
