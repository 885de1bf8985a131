/*
 * Keeps the chosen layout and script in one global state and finds layouts in a fixed table.
 * Choosing a layout sets both at once; choosing a script sets the script and then looks for the
 * layout noted for it. Noting a layout for a script changes nothing by itself until that script is
 * next chosen.
 */
#include "platform/intl/Keyboard.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

// The first row is the layout at the start of the process and after ResetKeyboard, so its place
// matters.
constexpr KeyboardLayout kLayouts[] = {
    {0, "U.S.", kRomanScript},        {1, "French", kRomanScript},      {2, "British", kRomanScript},
    {3, "German", kRomanScript},      {6, "Belgian", kRomanScript},     {8, "Spanish", kRomanScript},
    {9, "Danish", kRomanScript},      {10, "Portuguese", kRomanScript}, {12, "Norwegian", kRomanScript},
    {15, "Australian", kRomanScript}, {17, "Finnish", kRomanScript},    {26, "Dutch", kRomanScript},
    {71, "Brazilian", kRomanScript},  {92, "Austrian", kRomanScript},   {223, "Italian - Pro", kRomanScript},
    {224, "Swedish", kRomanScript},   {16384, "KANA", kJapaneseScript}, {19456, "Russian", kCyrillicScript},
};

struct KeyboardState {
    const KeyboardLayout* layout = kLayouts;
    ScriptCode script = kRomanScript;
    std::map<ScriptCode, int32_t> layoutOfScript;
};

KeyboardState gKeyboard;

template <class Key>
const KeyboardLayout* FindBy(Key KeyboardLayout::*field, Key key)
{
    const auto* found = std::ranges::find(kLayouts, key, field);
    return found == std::end(kLayouts) ? nullptr : found;
}

} // namespace

const KeyboardLayout* FindKeyboardLayout(int32_t id)
{
    return FindBy(&KeyboardLayout::id, id);
}

const KeyboardLayout* FindKeyboardLayout(std::string_view name)
{
    return FindBy(&KeyboardLayout::name, name);
}

const KeyboardLayout& GetCurrentKeyboardLayout()
{
    return *gKeyboard.layout;
}

void SetCurrentKeyboardLayout(const KeyboardLayout& layout)
{
    // Only the address is kept, so the layout must outlive its use here, as the rows of the table
    // do.
    gKeyboard.layout = &layout;
    gKeyboard.script = layout.script;
}

ScriptCode GetKeyboardScript()
{
    return gKeyboard.script;
}

void SetKeyboardScript(ScriptCode script)
{
    gKeyboard.script = script;
    // A script with nothing noted yields id 0, which is "U.S.", so choosing Cyrillic then gives
    // that layout with script 7. If the noted id isn't in the table, the layout stays as it was.
    if (const KeyboardLayout* layout = FindKeyboardLayout(GetScriptKeyboardLayout(script)))
        gKeyboard.layout = layout;
}

int32_t GetScriptKeyboardLayout(ScriptCode script)
{
    const auto found = gKeyboard.layoutOfScript.find(script);
    return found == gKeyboard.layoutOfScript.end() ? 0 : found->second;
}

void SetScriptKeyboardLayout(ScriptCode script, int32_t layoutID)
{
    // The id isn't checked here; one that matches no layout shows only when the script is chosen.
    // A second note replaces the first.
    gKeyboard.layoutOfScript[script] = layoutID;
}

void ResetKeyboard()
{
    gKeyboard = {};
}

} // namespace platform
