#include "core/utilities/KeyCode.h"

#include "platform/events/Keys.h"

namespace {

struct FixedKey {
    uint8_t scanCode;
    uint8_t key;
};

// clang-format off
/// The keys whose meaning is the same on every layout.
constexpr FixedKey kFixedKeys[] = {
    {18, '1'}, {19, '2'}, {20, '3'}, {21, '4'}, {23, '5'}, {22, '6'}, {26, '7'}, {28, '8'}, {25, '9'}, {29, '0'},
    {36, kKeyReturn}, {44, '='}, {48, kKeyTab}, {49, kKeySpace}, {51, kKeyBackspace}, {52, kKeyEnter},
    {76, kKeyEnter}, {53, kKeyEscape},
    {65, '.'}, {67, '*'}, {69, '+'}, {75, '/'}, {78, '-'},
    {82, kKeyPad0}, {83, kKeyPad0 + 1}, {84, kKeyPad0 + 2}, {85, kKeyPad0 + 3}, {86, kKeyPad0 + 4},
    {87, kKeyPad0 + 5}, {88, kKeyPad0 + 6}, {89, kKeyPad0 + 7}, {91, kKeyPad0 + 8}, {92, kKeyPad9},
    {122, kKeyF1}, {120, kKeyF2}, {99, kKeyF3}, {118, kKeyF4}, {96, kKeyF5}, {97, kKeyF6}, {98, kKeyF7},
    {100, kKeyF8}, {101, kKeyF9}, {109, kKeyF10}, {103, kKeyF11}, {111, kKeyF12}, {105, kKeyF13}, {107, kKeyF14},
    {113, kKeyF15},
    {114, kKeyHelp}, {115, kKeyHome}, {116, kKeyPageUp}, {117, kKeyForwardDelete}, {119, kKeyEnd},
    {121, kKeyPageDown}, {123, kKeyLeft}, {124, kKeyRight}, {125, kKeyDown}, {126, kKeyUp},
};

/// Consecutive keys whose names are consecutive items.
struct NamedKeys {
    KeyCode first;
    KeyCode last;
    int16_t firstItem;
};

constexpr NamedKeys kNamedKeys[] = {
    {kKeyF1, kKeyF12, 5},
    {kKeyF13, kKeyF15, 17},
    {kKeyHelp, kKeyHelp, 20},
    {kKeyForwardDelete, kKeyForwardDelete, 21},
    {kKeyHome, kKeyDown, 22},
    {kKeyTab, kKeyTab, 30},
    {kKeySpace, kKeySpace, 31},
    {kKeyBackspace, kKeyBackspace, 33},
    {kKeyEnter, kKeyEscape, 34},
    {kKeyReturn, kKeyReturn, 37},
};
// clang-format on

} // namespace

KeyCode MacScanCodeToKeyCode(int16_t scanCode)
{
    const int virtualKey = scanCode & 0x7F;
    for (const FixedKey& fixed : kFixedKeys) {
        if (fixed.scanCode == virtualKey)
            return KeyCode{fixed.key};
    }
    const char16_t shifted = platform::KeyTranslate(virtualKey, platform::kShiftModifier);
    const bool hasCode = (shifted >= u'0' && shifted <= u'9') || (shifted >= u'A' && shifted <= u'Z');
    return hasCode ? static_cast<KeyCode>(shifted) : kKeyNone;
}

int16_t GetSpecialKeyItem(KeyCode key)
{
    for (const NamedKeys& named : kNamedKeys) {
        if (key >= named.first && key <= named.last)
            return static_cast<int16_t>(named.firstItem + key - named.first);
    }
    return 0;
}
