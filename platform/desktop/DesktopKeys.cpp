/*
 * Translates SDL's key codes and modifier bits into the platform's keys. A key code passes through
 * a series of tests, from the keypad and function keys through a table to plain characters and at
 * last the key's place, and the first match decides. Modifier keys match none of them; their state
 * reaches the key map through the modifier bits instead.
 */
#include "platform/desktop/DesktopKeys.h"

#include "platform/events/InputState.h"

#include <SDL_keyboard.h>

namespace platform {
namespace {

struct KeyPair {
    SDL_Keycode desktop;
    VirtualKey key;
};

// The entry for the keypad's period counts only with Num Lock, as `ToVirtualKey` answers earlier
// without it.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_KP_ENTER, kEnterKey},
    {SDLK_INSERT, kHelpKey},
    {SDLK_HOME, kHomeKey},
    {SDLK_END, kEndKey},
    {SDLK_PAGEUP, kPageUpKey},
    {SDLK_PAGEDOWN, kPageDownKey},
    {SDLK_LEFT, kLeftArrowKey},
    {SDLK_RIGHT, kRightArrowKey},
    {SDLK_UP, kUpArrowKey},
    {SDLK_DOWN, kDownArrowKey},
    {SDLK_KP_PERIOD, kKeypadDecimalKey},
    {SDLK_KP_MULTIPLY, kKeypadMultiplyKey},
    {SDLK_KP_PLUS, kKeypadPlusKey},
    {SDLK_KP_MINUS, kKeypadMinusKey},
    {SDLK_KP_DIVIDE, kKeypadDivideKey},
    {SDLK_KP_EQUALS, kKeypadEqualsKey},
};

/// What the keypad's 0 to 9 do without Num Lock.
constexpr VirtualKey kKeypadMoves[] = {kHelpKey,     kEndKey,        kDownArrowKey, kPageDownKey, kLeftArrowKey,
                                       kUnlistedKey, kRightArrowKey, kHomeKey,      kUpArrowKey,  kPageUpKey};

// Finds the key that types the character, and drops any modifiers that the stroke would need.
VirtualKey KeyOfCharacter(int32_t character)
{
    const auto stroke = KeyForCharacter(static_cast<char16_t>(character));
    return stroke ? stroke->key : kUnlistedKey;
}

} // namespace

VirtualKey ToVirtualKey(const SDL_Keysym& key)
{
    const bool numLock = key.mod & KMOD_NUM;
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_0) {
        // SDL orders these codes 1 to 9 and then 0: the first gives 1 % 10 = 1, the last 10 % 10 =
        // 0.
        const int digit = (key.sym - SDLK_KP_1 + 1) % 10;
        return numLock ? KeypadDigitKey(digit) : kKeypadMoves[digit];
    }
    if (key.sym == SDLK_KP_PERIOD && !numLock)
        return kForwardDeleteKey;
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return FunctionKey(key.sym - SDLK_F1 + 1);
    // F13 doesn't follow F12 in SDL's codes, so this run is counted apart: F14 gives 1 + 13 = 14.
    if (key.sym >= SDLK_F13 && key.sym <= SDLK_F15)
        return FunctionKey(key.sym - SDLK_F13 + 13);
    if (const auto* named = std::ranges::find(kNamedKeys, key.sym, &KeyPair::desktop); named != std::end(kNamedKeys))
        return named->key;
    // Codes up to Delete are ASCII characters, Return and Tab among them. A Cyrillic letter lies
    // above and goes on to the test by place, where the third letter place gives 'a' + 2 = 'c'.
    if (key.sym <= SDLK_DELETE)
        return KeyOfCharacter(key.sym);
    // On a keyboard without Latin letters, shortcuts go by the key's place.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return KeyOfCharacter('a' + (key.scancode - SDL_SCANCODE_A));
    return kUnlistedKey;
}

// Feeds releases as well as presses, so a key let go unnoticed comes up again here. Left and right
// Ctrl or Shift count as one key.
void FeedModifiers(uint16_t desktopModifiers)
{
    FeedKeyState(kCommandKey, desktopModifiers & KMOD_CTRL);
    FeedKeyState(kShiftKey, desktopModifiers & KMOD_SHIFT);
    // The right Alt key types characters on many layouts.
    FeedKeyState(kOptionKey, desktopModifiers & KMOD_LALT);
    FeedKeyState(kCapsLockKey, desktopModifiers & KMOD_CAPS);
    FeedKeyState(kNumLockKey, desktopModifiers & KMOD_NUM);
}

} // namespace platform
