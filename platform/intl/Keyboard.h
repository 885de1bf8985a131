// Which keyboard layout and script are chosen. This is state only: the desktop turns keys into characters, and a key
// event carries its own (GetEventCharacter).
#pragma once

#include "platform/intl/Scripts.h"

namespace platform {

struct KeyboardLayout {
    int32_t id;
    std::string_view name;
    ScriptCode script;
};

/// Layouts live for the whole process. Null when there is no such layout.
const KeyboardLayout* FindKeyboardLayout(int32_t id);
const KeyboardLayout* FindKeyboardLayout(std::string_view name);

/// "U.S." at first. Choosing a layout also chooses its script.
const KeyboardLayout& GetCurrentKeyboardLayout();
void SetCurrentKeyboardLayout(const KeyboardLayout& layout);

/// Choosing a script also chooses the layout that is noted for it, if that layout exists.
ScriptCode GetKeyboardScript();
void SetKeyboardScript(ScriptCode script);

/// The layout id noted for a script; 0 until one is.
int32_t GetScriptKeyboardLayout(ScriptCode script);
void SetScriptKeyboardLayout(ScriptCode script, int32_t layoutID);

/// Back to the state at the start of the process.
void ResetKeyboard();

} // namespace platform
