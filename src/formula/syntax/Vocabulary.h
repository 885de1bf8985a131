// The words and characters of the formula language, read from the resources once.
#pragma once

#include "formula/tokens/TBToken.h"

#include <string_view>

/// The string lists of function templates.
constexpr int16_t kTabulMethodList = 12258;
constexpr int16_t kNumaMethodList = 12280;

/// Nothing below knows a function or a local character before the first and after the second.
void LoadVocabulary();
void UnloadVocabulary();

/// The character as the parser knows it: a local operator becomes the true one, "a" to "z" capitals.
char16_t _DelocalizeChar(char16_t character);
/// A true operator as people write it.
char16_t _LocalizeChar(char16_t character);

/// The function of that name, whatever its case and accents; kTokenEnd when there is none.
TBToken _EncodeTabulMethod(std::u16string_view name);
TBToken _EncodeSylkMethod(std::u16string_view name);

/// A function's name in one of the two lists, without the places of its arguments.
std::u16string_view GetFunctionName(TBToken function, int16_t nameList = kTabulMethodList);
/// Empty for a function that is not written under a SYLK name.
std::u16string_view _DecodeSylkMethod(TBToken function);
/// How many arguments the function's native template has places for.
int32_t _CountArguments(TBToken function);
