// The resource that lists keyboard shortcuts: a count, then for each a command, a key and a byte of modifiers.
#pragma once

#include "core/utilities/KeyCode.h"
#include "platform/base/FourCC.h"

#include <span>
#include <vector>

class VObject;
class VResourceFile;
template <class T>
class VListOf;

constexpr OSType kShortcutListKind = FourCC("XKEY");

struct ShortcutRecord {
    int32_t command;
    KeyCode key;
    bool ctrl, alt, shift;
    bool extra;
    bool ctrlMustMatch, altMustMatch, shiftMustMatch;
};

/// False for a resource that is too short for what it declares, which counts as missing.
bool ReadShortcutRecords(std::span<const uint8_t> resource, std::vector<ShortcutRecord>& records);

/// Replaces the list's objects by one `VShortcut` per record; leaves the list alone when the resource is missing.
/// Defined in ui/, beside `VShortcut`.
void BuildShortcutList(VListOf<VObject*>& list, VResourceFile* file, int16_t id);
