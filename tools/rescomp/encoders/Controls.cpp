// The records of controls. Each has `id`, and may have `command`, `x`, `y`, `width` and `height`; what is left out is
// 0. A `title` or an item is a text, or ":list,item" for an item of a string list. Flags are false unless given.
//
// [[button]]        'XBUT'  title; icon, or icon_set; flags repeat, toggle, small_font, bare_icon
// [[icon_set]]      'XIC#'  only id, and the icons normal, pressed, mixed, disabled
// [[check_box]]     'XCHK'  title; flag three_state. Radio buttons use it too
// [[edit_box]]      'XEDT'  title; filter: "integer", "positive integer", "real" or "positive real"
// [[drop_down]]     'XDRP'  title; filter; list: TEXT (default), LONG, REAL, STR#, RES#, FONT or FNTT; items; lines;
//                           flags editable, sorted
// [[menu_button]]   'XMBU'  title; kind: TEXT (default, with menu, an 'XMNU' id), HCOL, HPAT, FONT or FNTT
// [[icon_control]]  'XICO'  title; icons: pairs of a value and an icon
// [[key_listener]]  'XKLI'  title; the command is -900 for Caps Lock, -899 for Num Lock
// [[text_box]]      'XTXT'  column_width
// [[chooser]]       'XCCH'  icon; menu, an 'XMNU' id

#include "tools/rescomp/Output.h"

#include <cstdio>

namespace rescomp {

namespace {

constexpr size_t kTitleSize = 32;
constexpr size_t kItemSize = 64;

/// One record in the making, its header written.
struct Record {
    const Entry& entry;
    Output& out;
    ByteWriter data;

    Record(const Entry& source, Output& output)
        : entry(source)
        , out(output)
    {
        for (const char* key : {"command", "x", "y", "width", "height"})
            data.I32(int32_t(entry.Int(key, 0)));
    }

    Record& Text(const std::string& text, size_t size)
    {
        if (text.size() >= size)
            entry.Fail("\"" + text + "\" is too long for its field");
        if (int list = 0, item = 0; std::sscanf(text.c_str(), ":%d,%d", &list, &item) == 2)
            out.RequireString(list, item, entry);
        data.PString(text, size);
        return *this;
    }

    Record& Title() { return Text(entry.Text("title", ""), kTitleSize); }

    Record& Short(int64_t value)
    {
        data.I16(int16_t(value));
        return *this;
    }

    Record& Unused() { return Short(0); }

    Record& Reference(const char* key, OSType kind)
    {
        if (entry.Has(key))
            out.Require(kind, entry.Int(key), entry);
        return Short(entry.Int(key, 0));
    }

    Record& Kind(const char* key)
    {
        data.U32(entry.Has(key) ? entry.Code(key) : FourCC("TEXT"));
        return *this;
    }

    Record& Filter()
    {
        if (!entry.Has("filter"))
            return Short(0);
        return Short(
            entry["filter"].Choice({{"integer", -1}, {"positive integer", -2}, {"real", -3}, {"positive real", -4}}));
    }

    /// A byte, from its highest bit down.
    Record& Flags(std::initializer_list<bool> flags)
    {
        uint8_t byte = 0;
        uint8_t bit = 0x80;
        for (const bool flag : flags) {
            byte |= flag ? bit : 0;
            bit >>= 1;
        }
        data.U8(byte);
        return *this;
    }

    void Add(OSType kind) { out.Add(kind, entry, data); }
};

constexpr OSType kIcon = FourCC("cicn");
constexpr OSType kIconSet = FourCC("XIC#");
constexpr OSType kMenu = FourCC("XMNU");

const Encoder kButtons("button", [](const Entry& entry, Output& out) {
    const bool isSet = entry.Has("icon_set");
    Record(entry, out)
        .Title()
        .Reference(isSet ? "icon_set" : "icon", isSet ? kIconSet : kIcon)
        .Unused()
        .Flags({entry.Flag("repeat"), entry.Flag("toggle"), entry.Flag("small_font"), entry.Flag("bare_icon"), isSet})
        .Add(FourCC("XBUT"));
});

const Encoder kIconSets("icon_set", [](const Entry& entry, Output& out) {
    out.Require(kIcon, entry.Int("normal"), entry);
    ByteWriter data;
    for (const char* key : {"normal", "pressed", "mixed", "disabled"}) {
        if (entry.Has(key))
            out.Require(kIcon, entry.Int(key), entry);
        data.I16(int16_t(entry.Int(key, 0)));
    }
    out.Add(kIconSet, entry, data);
});

const Encoder kCheckBoxes("check_box", [](const Entry& entry, Output& out) {
    Record(entry, out).Title().Unused().Flags({entry.Flag("three_state")}).Add(FourCC("XCHK"));
});

const Encoder kEditBoxes("edit_box", [](const Entry& entry, Output& out) {
    Record(entry, out).Title().Unused().Filter().Unused().Add(FourCC("XEDT"));
});

const Encoder kDropDowns("drop_down", [](const Entry& entry, Output& out) {
    const std::vector<Entry> items = entry.List("items");
    Record record(entry, out);
    record.Title().Unused().Unused().Filter().Kind("list").data.U8(uint8_t(entry.Int("lines", 0)));
    record.Flags({entry.Flag("editable"), false, false, entry.Flag("sorted")}).Short(std::ssize(items));
    for (const Entry& item : items)
        record.Unused().Text(item.IsText() ? item.Text() : std::to_string(item.Int()), kItemSize);
    record.Add(FourCC("XDRP"));
});

const Encoder kMenuButtons("menu_button", [](const Entry& entry, Output& out) {
    Record(entry, out).Title().Unused().Unused().Kind("kind").Reference("menu", kMenu).Add(FourCC("XMBU"));
});

const Encoder kIconControls("icon_control", [](const Entry& entry, Output& out) {
    const std::vector<Entry> pairs = entry.List("icons");
    Record record(entry, out);
    record.Unused().Title().Short(std::ssize(pairs));
    for (const Entry& pair : pairs) {
        const std::vector<Entry> numbers = pair.List();
        if (numbers.size() != 2)
            pair.Fail("a pair is a value and an icon");
        out.Require(kIcon, numbers[1].Int(), pair);
        record.Short(numbers[0].Int()).Short(numbers[1].Int());
    }
    record.Add(FourCC("XICO"));
});

const Encoder kKeyListeners("key_listener", [](const Entry& entry, Output& out) {
    Record(entry, out).Unused().Title().Add(FourCC("XKLI"));
});

const Encoder kTextBoxes("text_box", [](const Entry& entry, Output& out) {
    Record(entry, out).Unused().Short(entry.Int("column_width", 0)).Add(FourCC("XTXT"));
});

const Encoder kChoosers("chooser", [](const Entry& entry, Output& out) {
    Record(entry, out).Unused().Reference("icon", kIcon).Reference("menu", kMenu).Add(FourCC("XCCH"));
});

} // namespace

} // namespace rescomp
