/*
 * Holds the one locale of the process and finds the language number for a locale string, by the
 * part of the string before its region or encoding.
 */
#include "platform/intl/Scripts.h"

#include "platform/intl/TextOrder.h"

namespace platform {

namespace {

struct Language {
    std::string_view code;
    LangCode number;
};

// Some languages have two codes with the same number, such as "he" and "iw", so a number doesn't
// lead back to a single code.
constexpr Language kLanguages[] = {
    {"en", 0},  {"fr", 1},  {"de", 2},  {"it", 3},  {"nl", 4},  {"sv", 5},   {"es", 6},   {"da", 7},
    {"pt", 8},  {"no", 9},  {"nb", 9},  {"he", 10}, {"iw", 10}, {"ja", 11},  {"ar", 12},  {"fi", 13},
    {"el", 14}, {"is", 15}, {"tr", 17}, {"hr", 18}, {"zh", 19}, {"ur", 20},  {"hi", 21},  {"th", 22},
    {"ko", 23}, {"lt", 24}, {"pl", 25}, {"hu", 26}, {"et", 27}, {"lv", 28},  {"fo", 30},  {"fa", 31},
    {"ru", 32}, {"sq", 36}, {"ro", 37}, {"cs", 38}, {"sk", 39}, {"sl", 40},  {"sr", 42},  {"bg", 44},
    {"uk", 45}, {"be", 46}, {"vi", 80}, {"id", 81}, {"in", 81}, {"eu", 129}, {"ca", 130}, {"af", 141},
};

constexpr LangCode kSimplifiedChinese = 33;

SystemLocale gLocale;

} // namespace

const SystemLocale& GetSystemLocale()
{
    // Callers get the global itself, so a reference kept across SetSystemLocale shows the new
    // values.
    return gLocale;
}

void SetSystemLocale(SystemLocale locale)
{
    gLocale = std::move(locale);
}

std::optional<LangCode> ParseLocaleString(std::string_view locale)
{
    // Must come before the table, where the string would be cut to "zh" and give 19.
    if (locale.starts_with("zh_CN") || locale.starts_with("zh-Hans"))
        return kSimplifiedChinese;
    // "fr_CA.UTF-8" is cut to "fr" and gives 1; a string without a separator is taken whole.
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    for (const Language& language : kLanguages) {
        if (RelString(code, language.code, false, true) == 0)
            return language.number;
    }
    return std::nullopt;
}

} // namespace platform
