// Finding the system's script and language.

#include "core/intl/VIntlManagerRoot.h"
#include "platform/intl/Scripts.h"
#include "platform/intl/TextOrder.h"

namespace {

// A row that ties a language's code to its name. `LanguageByName` searches by `name` and then
// parses `code`.
struct LanguageName {
    std::string_view code;
    std::string_view name;
};

// clang-format off
/// The names are spelt as preferences hold them.
constexpr LanguageName sISOLanguageCodes[] = {
    {"AF", "Afrikaans"}, {"SQ", "Albanian"}, {"AR", "Arabic"}, {"AS", "Assamese"}, {"AZ", "Azerbaijani"},
    {"BE", "Byelorussian"}, {"BG", "Bulgarian"}, {"BN", "Bengali - Bangla"}, {"CA", "Catalan"}, {"CS", "Czech"},
    {"DA", "Danish"}, {"DE", "German"}, {"DIV", "Divehi"}, {"EL", "Greek"}, {"EN", "English - American"},
    {"ES", "Spanish"}, {"ET", "Estonian"}, {"EU", "Basque"}, {"FO", "Faeroese"}, {"FI", "Finnish"}, {"FR", "French"},
    {"FA", "Persian"}, {"GL", "Galician"}, {"GU", "Gujarati"}, {"HI", "Hindi"}, {"HR", "Croatian"},
    {"HU", "Hungarian"}, {"HY", "Armenian"}, {"IN", "Indonesian"}, {"IS", "Icelandic"}, {"IT", "Italian"},
    {"IW", "Hebrew"}, {"JA", "Japanese"}, {"KA", "Georgian"}, {"KK", "Kazakh"}, {"KN", "Kannada"}, {"KO", "Korean"},
    {"KS", "Kashmiri"}, {"KOK", "Konkani"}, {"KY", "Kirghiz"}, {"LT", "Lithuanian"}, {"LV", "Latvian - Lettish"},
    {"MK", "Macedonian"}, {"ML", "Malayalam"}, {"MNI", "Manipuri"}, {"MN", "Mongolian"}, {"MR", "Marathi"},
    {"MS", "Malay"}, {"NE", "Nepali"}, {"NL", "Dutch"}, {"NO", "Norwegian"}, {"OR", "Oriya"}, {"PA", "Punjabi"},
    {"PL", "Polish"}, {"PT", "Portuguese"}, {"RO", "Romanian"}, {"RU", "Russian"}, {"SA", "Sanskrit"},
    {"SD", "Sindhi"}, {"SK", "Slovak"}, {"SL", "Slovenian"}, {"SR", "Serbian"}, {"SV", "Swedish"}, {"SW", "Swahili"},
    {"SYR", "Syriac"}, {"TA", "Tamil"}, {"TE", "Tegulu"}, {"TH", "Thai"}, {"TR", "Turkish"}, {"TT", "Tatar"},
    {"UK", "Ukrainian"}, {"UR", "Urdu"}, {"UZ", "Uzbek"}, {"VI", "Vietnamese"}, {"ZH", "Chinese"},
};
// clang-format on

std::optional<platform::LangCode> LanguageByName(std::string_view name, std::string_view desktopLocale)
{
    // Rows are tried in order and the first equal name decides, so a name listed twice would only
    // ever give its first code.
    for (const LanguageName& row : sISOLanguageCodes) {
        if (platform::RelString(name, row.name, false, true) != 0)
            continue;
        const auto language = platform::ParseLocaleString(row.code);
        // The desktop locale steps in only when the name is known but its code cannot be parsed.
        // If that fails as well, the answer is nothing.
        return language ? language : platform::ParseLocaleString(desktopLocale);
    }
    // A name that is not in the list gives nothing, without a look at the desktop locale.
    return std::nullopt;
}

} // namespace

int32_t VIntlManagerRoot::GetSystemScriptCode()
{
    return platform::GetSystemLocale().script;
}

int32_t VIntlManagerRoot::GetApplicationScriptCode()
{
    // An application has no text encoding of its own on this platform.
    return GetSystemScriptCode();
}

// Tries the sources from the most direct to the least: the locale's own language, then the first
// preferred language read as a locale string, then the same text read as a language name.
int32_t VIntlManagerRoot::GetSystemScriptLang()
{
    const platform::SystemLocale& locale = platform::GetSystemLocale();
    // A specified language wins at once. An empty list returns here too, with the unspecified
    // language, so `front()` below always has an element.
    if (locale.language != platform::kUnspecifiedLanguage || locale.preferredLanguages.empty())
        return locale.language;
    // Only the first preference counts; later ones are not tried even if this one cannot be
    // understood.
    const std::string& preferred = locale.preferredLanguages.front();
    if (const auto language = platform::ParseLocaleString(preferred))
        return *language;
    // Reached when the preference is not a locale string. "German", for instance, is looked up by
    // name and leads to the code "DE". If nothing fits, the language stays unspecified.
    return LanguageByName(preferred, locale.desktopLocale).value_or(platform::kUnspecifiedLanguage);
}
