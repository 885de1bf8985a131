// The platform's one keyboard layout.
#include "platform/events/Keys.h"

#include <string_view>

namespace platform {
namespace {

// Holds the place of a key code that types nothing, so that the characters after it keep their
// positions.
constexpr char16_t kGap = u'\xFFFF';

// What the keys of the main block type, by virtual key.
constexpr std::u16string_view kPlainCharacters = u"asdfhgzxcv\xFFFF"
                                                 u"bqweryt123465=97-80]ou[ip\rlj'k;\\,/nm.\t `";
// The position is the virtual key, so both strings must match place for place: index 0 is u'a'
// here and u'A' shifted.
constexpr std::u16string_view kShiftedCharacters = u"ASDFHGZXCV\xFFFF"
                                                   u"BQWERYT!@#$^%+(&_*)}OU{IP\rLJ\"K:|<?NM>\t ~";
// Catches a character lost or added ahead of these two keys, which would shift every later code.
static_assert(kPlainCharacters[kReturnKey] == kReturnCharacter && kShiftedCharacters[kSpaceKey] == u' ');

constexpr std::array<uint8_t, 15> kFunctionKeys{122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113};
constexpr std::array<uint8_t, 10> kKeypadDigitKeys{82, 83, 84, 85, 86, 87, 88, 89, 91, 92};

struct NamedKey {
    VirtualKey key;
    char16_t character;
};

constexpr NamedKey kNamedKeys[] = {
    {kBackspaceKey, kBackspaceCharacter},
    {kEscapeKey, kEscapeCharacter},
    {kEnterKey, kEnterCharacter},
    {kHelpKey, kHelpCharacter},
    {kHomeKey, kHomeCharacter},
    {kEndKey, kEndCharacter},
    {kPageUpKey, kPageUpCharacter},
    {kPageDownKey, kPageDownCharacter},
    {kForwardDeleteKey, kForwardDeleteCharacter},
    {kLeftArrowKey, kLeftArrowCharacter},
    {kRightArrowKey, kRightArrowCharacter},
    {kUpArrowKey, kUpArrowCharacter},
    {kDownArrowKey, kDownArrowCharacter},
    {kKeypadDecimalKey, u'.'},
    {kKeypadMultiplyKey, u'*'},
    {kKeypadPlusKey, u'+'},
    {kKeypadDivideKey, u'/'},
    {kKeypadMinusKey, u'-'},
    {kKeypadEqualsKey, u'='},
};

char16_t MainBlockCharacter(size_t key, EventModifiers modifiers)
{
    const char16_t plain = kPlainCharacters[key];
    if (plain == kGap)
        return 0;
    const bool isLetter = plain >= u'a' && plain <= u'z';
    // Caps Lock affects letters only: with it on, u'a' becomes u'A' but u'1' stays, while Shift
    // turns u'1' into u'!'.
    const bool shifted = (modifiers & kShiftModifier) || (isLetter && (modifiers & kCapsLockModifier));
    return shifted ? kShiftedCharacters[key] : plain;
}

} // namespace

VirtualKey FunctionKey(int number)
{
    // For 0 or a negative number the unsigned value wraps to a huge one, so the single comparison
    // below rejects both ends of the range.
    const auto index = static_cast<size_t>(number) - 1;
    return index < kFunctionKeys.size() ? static_cast<VirtualKey>(kFunctionKeys[index]) : kUnlistedKey;
}

VirtualKey KeypadDigitKey(int digit)
{
    const auto index = static_cast<size_t>(digit);
    return index < kKeypadDigitKeys.size() ? static_cast<VirtualKey>(kKeypadDigitKeys[index]) : kUnlistedKey;
}

char16_t KeyTranslate(int virtualKey, EventModifiers modifiers)
{
    // The strings cover codes 0 to 50. A negative code turns huge here, matches nothing further
    // down and gives 0.
    if (static_cast<size_t>(virtualKey) < kPlainCharacters.size())
        return MainBlockCharacter(static_cast<size_t>(virtualKey), modifiers);
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == virtualKey)
            return named.character;
    }
    for (size_t digit = 0; digit < kKeypadDigitKeys.size(); ++digit) {
        if (kKeypadDigitKeys[digit] == virtualKey)
            return static_cast<char16_t>(u'0' + digit);
    }
    // All function keys share one character; a program tells them apart by the virtual key.
    for (uint8_t key : kFunctionKeys) {
        if (key == virtualKey)
            return kFunctionKeyCharacter;
    }
    return 0;
}

std::optional<KeyStroke> KeyForCharacter(char16_t character)
{
    // The placeholder stands in both strings and would otherwise be found as a key.
    if (character == kGap)
        return std::nullopt;
    if (character == u'\n')
        character = kReturnCharacter;
    // The plain string is searched first, so a character in both, such as a space, is typed
    // without Shift.
    for (bool shifted : {false, true}) {
        const size_t key = (shifted ? kShiftedCharacters : kPlainCharacters).find(character);
        if (key != std::u16string_view::npos)
            return KeyStroke{static_cast<VirtualKey>(key), shifted};
    }
    // Reached only by characters in neither string. A u'.' has been found at main block key 47 by
    // now, so the keypad's is never the answer.
    for (const NamedKey& named : kNamedKeys) {
        if (named.character == character)
            return KeyStroke{named.key, false};
    }
    return std::nullopt;
}

} // namespace platform
