#include "core/utilities/ShortcutList.h"

#include "platform/base/BigEndian.h"

namespace {

enum ModifierBit : uint8_t {
    kCtrl = 0x80,
    kAlt = 0x40,
    kShift = 0x20,
    kExtra = 0x10,
    kCtrlMustMatch = 0x08,
    kAltMustMatch = 0x04,
    kShiftMustMatch = 0x02,
};

} // namespace

bool ReadShortcutRecords(std::span<const uint8_t> resource, std::vector<ShortcutRecord>& records)
{
    records.clear();
    ByteReader reader(resource);
    for (int left = reader.I16(); left > 0 && !reader.Failed(); --left) {
        const int32_t command = reader.I32();
        const KeyCode key{reader.U8()};
        const auto has = [modifiers = reader.U8()](ModifierBit bit) { return (modifiers & bit) != 0; };
        records.push_back({command, key, has(kCtrl), has(kAlt), has(kShift), has(kExtra), has(kCtrlMustMatch),
                           has(kAltMustMatch), has(kShiftMustMatch)});
    }
    if (reader.Failed())
        records.clear();
    return !reader.Failed();
}
