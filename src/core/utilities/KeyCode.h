// The toolbox's numbering of keys, which doesn't depend on the keyboard layout. Shortcut lists store these numbers.
#pragma once

#include <cstdint>

/// Digits, capital letters and the keypad's operators use their character code: `KeyCode{'A'}`.
enum KeyCode : uint8_t {
    kKeyNone = 0,
    kKeyTab = 9,
    kKeyReturn = 13,
    kKeySpace = 32,
    kKeyPad0 = 128, ///< The other digits follow.
    kKeyPad9 = 137,
    kKeyHome = 138,
    kKeyEnd = 139,
    kKeyPageUp = 140,
    kKeyPageDown = 141,
    kKeyLeft = 142,
    kKeyRight = 143,
    kKeyUp = 144,
    kKeyDown = 145,
    kKeyBackspace = 149,
    kKeyForwardDelete = 150,
    kKeyEnter = 152,
    kKeyEscape = 153,
    kKeyHelp = 154,
    kKeyF13 = 155,
    kKeyF14,
    kKeyF15,
    kKeyF1 = 158,
    kKeyF2,
    kKeyF3,
    kKeyF4,
    kKeyF5,
    kKeyF6,
    kKeyF7,
    kKeyF8,
    kKeyF9,
    kKeyF10,
    kKeyF11,
    kKeyF12,
};

/// The string list that names the modifiers and the special keys.
constexpr int16_t kKeyNameList = 9000;

/// Looks at the low 7 bits. `kKeyNone` for a key without a code, such as most punctuation.
KeyCode MacScanCodeToKeyCode(int16_t scanCode);

/// The item of `kKeyNameList` that names the key; 0 for a key without a name of its own.
int16_t GetSpecialKeyItem(KeyCode key);
