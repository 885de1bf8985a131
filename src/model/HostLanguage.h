// The words of the host's language that formulas and references are written with, and the values that it hands over.
#pragma once

#include "core/strings/VString.h"

#include <memory>

extern VText gQxSuperGlobalStr; ///< Precedes the name of an interprocess variable.
extern VText gQxAssignStr;
extern VText gQxTableLeftStr;
extern VText gQxTableRightStr;
extern VText gQxArrayLeftStr;
extern VText gQxArrayRightStr;
extern char16_t gDecimalSeparator;
extern char16_t gThousandsSeparator;

/// Asks the host and the system for all of the above. The package does so at start-up, before the formula engine's.
void LoadHostLanguage();
void ForgetHostLanguage();

/// Brings a value to a kind that a cell can hold: null becomes an empty value and integers become reals. Any other
/// kind that no cell holds gives null; the evaluator makes its own error of that.
std::unique_ptr<VValue> AdjustValueKind(std::unique_ptr<VValue> value);
