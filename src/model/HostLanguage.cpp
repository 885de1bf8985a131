/*
 * Keeps the host's words and the system's separators in globals, and narrows host values to the
 * kinds that cells hold. One table pairs each word with its global, so loading and forgetting
 * cover the same words. `gEngine` and `gSystem` have to exist before the words are loaded.
 */
#include "model/HostLanguage.h"

#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "system/services/VSystem.h"

VText gQxSuperGlobalStr;
VText gQxAssignStr;
VText gQxTableLeftStr;
VText gQxTableRightStr;
VText gQxArrayLeftStr;
VText gQxArrayRightStr;
char16_t gDecimalSeparator = u'.';
char16_t gThousandsSeparator = u',';

namespace {

constexpr std::pair<EngineLocalizedString, VText*> kWords[] = {
    {EngineLocalizedString::kInterprocessPrefix, &gQxSuperGlobalStr},
    {EngineLocalizedString::kAssignment, &gQxAssignStr},
    {EngineLocalizedString::kOpenTableBracket, &gQxTableLeftStr},
    {EngineLocalizedString::kCloseTableBracket, &gQxTableRightStr},
    {EngineLocalizedString::kOpenIndexBracket, &gQxArrayLeftStr},
    {EngineLocalizedString::kCloseIndexBracket, &gQxArrayRightStr},
};

} // namespace

void LoadHostLanguage()
{
    for (const auto& [which, word] : kWords)
        gEngine->GetLocalizedString(which, *word);
    // The separators come from the system and are not in the table, so `ForgetHostLanguage` leaves
    // them as they are.
    gDecimalSeparator = gSystem->GetDecimalSeparator();
    gThousandsSeparator = gSystem->GetThousandsSeparator();
}

void ForgetHostLanguage()
{
    for (const auto& [which, word] : kWords)
        word->ClearString(true);
}

std::unique_ptr<VValue> AdjustValueKind(std::unique_ptr<VValue> value)
{
    if (!value)
        return std::make_unique<VEmpty>();
    switch (value->GetValueKind()) {
    case kValueEmpty:
    case kValueBoolean:
    case kValueReal:
    case kValueHour:
    case kValueDate:
    case kValueString:
    case kValueImage: return value;
    case kValueWord:
    case kValueLong:
    // A long 7 becomes a new real 7.0, and the original is destroyed on return.
    case kValueLong8: return std::make_unique<VReal>(value->GetReal());
    // Null here means a refused kind; a null input has already become an empty value above.
    default: return nullptr;
    }
}
