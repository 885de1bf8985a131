// The texts of the language errors, and the alerts that tell a person of one. What is said of the memory error needs
// no memory: its text is read at start-up and kept in fixed room, and when no other text can be had, the code is told
// alone, which needs none either.
#pragma once

#include "model/LanguageError.h"

#include <cstdint>

class VString;

/// No error's text is longer.
inline constexpr int32_t kLongestErrorText = 80;

/// Reads the memory error's text while there is memory to read it with.
void KeepMemoryErrorText();
/// The error's text, into a text of fixed room (kLongestErrorText), for the memory error the one kept at start-up.
/// Empty when the resources can't give it, for want of memory among other causes.
void GetLanguageErrorText(TBLanguageErrorKind error, VString& text);
/// "Error: N", a carriage return and, for the memory error, its kept text: what is left to tell when no text could be
/// made. Nothing is allocated on this side of the host; a host that has no memory for the text is told the code alone.
void AlertErrorWithoutMemory(int32_t code) noexcept;
/// Tells a person of an error outside a language call: in item `message` of kSheetMessages if one is given, or else in
/// the error's text. When neither can be had, as when memory has run out, the code is told as AlertErrorWithoutMemory
/// does, and a host that can't show even that shows nothing.
void AlertLanguageError(TBLanguageErrorKind error, int16_t message = 0) noexcept;
