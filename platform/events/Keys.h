// The keyboard: modifier bits, virtual key codes, and what the keys type.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

using EventModifiers = uint16_t;

inline constexpr EventModifiers kButtonUpModifier = 0x0080; ///< The mouse button is not pressed.
inline constexpr EventModifiers kCommandModifier = 0x0100;  ///< Ctrl on a real keyboard.
inline constexpr EventModifiers kShiftModifier = 0x0200;
inline constexpr EventModifiers kCapsLockModifier = 0x0400;
inline constexpr EventModifiers kOptionModifier = 0x0800;  ///< Alt on a real keyboard.
inline constexpr EventModifiers kControlModifier = 0x1000; ///< The contextual click: the right button of a real mouse.

/// Codes run from 0 to 127. Those of letters, digits and punctuation come from `KeyForCharacter`.
enum VirtualKey : uint8_t {
    kReturnKey = 36,
    kTabKey = 48,
    kSpaceKey = 49,
    kBackspaceKey = 51,
    kEscapeKey = 53,
    kCommandKey = 55,
    kShiftKey = 56,
    kCapsLockKey = 57,
    kOptionKey = 58,
    kControlKey = 59,
    kKeypadDecimalKey = 65,
    kKeypadMultiplyKey = 67,
    kKeypadPlusKey = 69,
    kNumLockKey = 71,
    kKeypadDivideKey = 75,
    kEnterKey = 76, ///< On the keypad.
    kKeypadMinusKey = 78,
    kKeypadEqualsKey = 81,
    kHelpKey = 114,
    kHomeKey = 115,
    kPageUpKey = 116,
    kForwardDeleteKey = 117,
    kEndKey = 119,
    kPageDownKey = 121,
    kLeftArrowKey = 123,
    kRightArrowKey = 124,
    kDownArrowKey = 125,
    kUpArrowKey = 126,
    kUnlistedKey = 127, ///< Stands for the key of a character that the layout lacks.
};

/// The characters of the keys that type no text.
enum KeyCharacter : char16_t {
    kHomeCharacter = 0x01,
    kEnterCharacter = 0x03,
    kEndCharacter = 0x04,
    kHelpCharacter = 0x05,
    kBackspaceCharacter = 0x08,
    kTabCharacter = 0x09,
    kPageUpCharacter = 0x0B,
    kPageDownCharacter = 0x0C,
    kReturnCharacter = 0x0D,
    kFunctionKeyCharacter = 0x10,
    kEscapeCharacter = 0x1B,
    kLeftArrowCharacter = 0x1C,
    kRightArrowCharacter = 0x1D,
    kUpArrowCharacter = 0x1E,
    kDownArrowCharacter = 0x1F,
    kForwardDeleteCharacter = 0x7F,
};

/// F1 to F15; `kUnlistedKey` for another number.
VirtualKey FunctionKey(int number);
/// The keypad's 0 to 9; `kUnlistedKey` for another number.
VirtualKey KeypadDigitKey(int digit);

/// The ASCII character of a key on the platform's one layout, with Shift and Caps Lock applied; 0 for none.
char16_t KeyTranslate(int virtualKey, EventModifiers modifiers);

struct KeyStroke {
    VirtualKey key;
    bool shifted;
};

/// The key that types a character, if the layout has one.
std::optional<KeyStroke> KeyForCharacter(char16_t character);

/// Key k is bit k % 8 of byte k / 8.
using KeyMap = std::array<uint8_t, 16>;

/// The keys that are down now. Caps Lock and Num Lock count as down while they are on.
KeyMap GetKeys();
bool IsKeyDown(VirtualKey key);
/// The modifier keys that are down now.
EventModifiers GetCurrentKeyModifiers();

} // namespace platform
