// [[shortcuts]] makes an 'XKEY' resource, the keys that run commands:
//
//   keys = [{ command = 100, key = "N", ctrl = true }, { command = 2, key = "Z", ctrl = true, shift = true },
//           { command = 126, key = "F3" }, { command = 196, key = "B", ctrl = true, toggle = true }]
//
// A `toggle` switches the command's value before the command runs.
// A key is a capital letter, a digit or one of kNamedKeys. Ctrl, Alt and Shift must be as given unless `loose` lists
// the modifiers that may be either way: loose = ["shift"].

#include "tools/rescomp/Output.h"

#include <string_view>

namespace rescomp {

namespace {

enum ModifierBit : uint8_t {
    kCtrl = 0x80,
    kAlt = 0x40,
    kShift = 0x20,
    kToggle = 0x10,
    kCtrlMustMatch = 0x08,
    kAltMustMatch = 0x04,
    kShiftMustMatch = 0x02,
};

constexpr std::pair<std::string_view, uint8_t> kNamedKeys[] = {
    {"Tab", 9},        {"Return", 13}, {"Space", 32},   {"Home", 138}, {"End", 139},  {"PageUp", 140},
    {"PageDown", 141}, {"Left", 142},  {"Right", 143},  {"Up", 144},   {"Down", 145}, {"Backspace", 149},
    {"Delete", 150},   {"Enter", 152}, {"Escape", 153}, {"Help", 154}, {"F1", 158},   {"F2", 159},
    {"F3", 160},       {"F4", 161},    {"F5", 162},     {"F6", 163},   {"F7", 164},   {"F8", 165},
    {"F9", 166},       {"F10", 167},   {"F11", 168},    {"F12", 169},
};

uint8_t KeyCodeOf(const Entry& item)
{
    const std::string key = item.Text("key");
    if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9')))
        return uint8_t(key[0]);
    for (const auto& [name, code] : kNamedKeys) {
        if (name == key)
            return code;
    }
    item["key"].Fail("a key is a capital letter, a digit or a key's name");
}

uint8_t ModifiersOf(const Entry& item)
{
    uint8_t mustMatch = kCtrlMustMatch | kAltMustMatch | kShiftMustMatch;
    if (item.Has("loose")) {
        for (const Entry& loose : item.List("loose")) {
            mustMatch &=
                uint8_t(~loose.Choice({{"ctrl", kCtrlMustMatch}, {"alt", kAltMustMatch}, {"shift", kShiftMustMatch}}));
        }
    }
    return uint8_t((item.Flag("ctrl") ? kCtrl : 0) | (item.Flag("alt") ? kAlt : 0) | (item.Flag("shift") ? kShift : 0)
                   | (item.Flag("toggle") ? kToggle : 0) | mustMatch);
}

void EncodeShortcuts(const Entry& entry, Output& out)
{
    const std::vector<Entry> keys = entry.List("keys");
    ByteWriter data;
    data.I16(int16_t(keys.size()));
    for (const Entry& item : keys)
        data.I32(int32_t(item.Int("command"))).U8(KeyCodeOf(item)).U8(ModifiersOf(item));
    out.Add(FourCC("XKEY"), entry, data);
}

const Encoder kShortcuts("shortcuts", EncodeShortcuts);

} // namespace

} // namespace rescomp
