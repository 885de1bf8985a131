// Separators, and the words for days, months and truth values.

#include "core/intl/VIntlMgr.h"
#include "platform/intl/IntlResources.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

namespace {

// Fills fIntl with separators, date order and time suffixes from the platform's number format, and
// supplies words for truth values, days and months. Text from the platform arrives as Mac bytes
// and becomes Unicode on the way. The truth words are read on the first request that finds a
// resource file, and kept.
constexpr int16_t kBooleanWordsList = 9003;
constexpr int16_t kFalseItem = 1;
constexpr int16_t kTrueItem = 2;

char16_t ToUnicode(char byte)
{
    // Where char is signed, a byte such as 0xCA would be -54 without the cast.
    return VIntlMgr::GetDefault().Mac2Uni(static_cast<uint8_t>(byte));
}

void SetTimeSuffix(VString& suffix, const std::string& text)
{
    // The space keeps the suffix apart from the time: "AM" becomes " AM", while " AM" and an empty
    // text stay as they are.
    suffix.FromMacBytes(text.empty() || text.starts_with(' ') ? text : ' ' + text);
}

bool IsAccentedLetter(uint8_t byte)
{
    // In Mac Roman, 0x80 to 0x9F run from Ä to ü, 0xAE and 0xBE are Æ and æ, and 0xCB to 0xCF are
    // À, Ã, Õ, Œ and œ. 0xCA, just below, is the no-break space.
    return (byte >= 0x80 && byte <= 0x9F) || byte == 0xAE || byte == 0xBE || (byte >= 0xCB && byte <= 0xCF);
}

} // namespace

void VSystem::_InitIntl()
{
    // Reset first, so that without a platform format the defaults stand and not the values of an
    // earlier call.
    fIntl = IntlSettings();
    const auto format = platform::GetNumberFormat();
    if (!format)
        return;
    fIntl.decimalSeparator = ToUnicode(format->decimalSeparator);
    fIntl.thousandsSeparator = ToUnicode(format->thousandsSeparator);
    fIntl.dateSeparator = ToUnicode(format->dateSeparator);
    fIntl.timeSeparator = ToUnicode(format->timeSeparator);
    fIntl.dateOrder = static_cast<DateOrder>(format->dateOrder);
    SetTimeSuffix(fIntl.morningText, format->morningText);
    SetTimeSuffix(fIntl.eveningText, format->eveningText);
}

void VSystem::GetBoolString(VString& text, bool value)
{
    // fTrueText stands for the pair. While gResFile is null nothing is loaded, and a later call
    // tries again.
    if (fTrueText.IsEmpty() && gResFile) {
        gResFile->GetString(fFalseText, kBooleanWordsList, kFalseItem);
        gResFile->GetString(fTrueText, kBooleanWordsList, kTrueItem);
    }
    text = value ? fTrueText : fFalseText;
}

void VSystem::GetWeekDayName(WeekDay day, bool abbreviated, VString& name)
{
    name.FromMacBytes(platform::GetDayName(day, abbreviated));
}

void VSystem::GetMonthName(int16_t month, bool abbreviated, VString& name)
{
    name.FromMacBytes(platform::GetMonthName(month, abbreviated));
}

bool VSystem::IsAMacCharacter(uint8_t character, uint8_t characterClass)
{
    const bool digit = character >= '0' && character <= '9';
    // The underscore counts as a letter, so it passes each class that takes letters.
    const bool letter =
        (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') || character == '_';
    switch (characterClass) {
    // Bytes from 0x80 up pass too; of the control characters, only return and tab do.
    case kPrintableCharacters: return character == '\r' || character == '\t' || (character >= ' ' && character != 0x7F);
    case kLettersAndDigits: return digit || letter || IsAccentedLetter(character);
    case kLettersOnly: return letter || IsAccentedLetter(character);
    case kAsciiLettersAndDigits: return digit || letter;
    case kAsciiLettersOnly: return letter;
    case kDigitsOnly: return digit;
    default: return false;
    }
}
