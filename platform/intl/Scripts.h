// The system's script, language and preferred languages: English until they are set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using ScriptCode = int32_t;
using LangCode = int32_t;

constexpr ScriptCode kRomanScript = 0;
constexpr ScriptCode kJapaneseScript = 1;
constexpr ScriptCode kCyrillicScript = 7;

constexpr LangCode kEnglishLanguage = 0;
constexpr LangCode kUnspecifiedLanguage = -128;

struct SystemLocale {
    ScriptCode script = kRomanScript;
    LangCode language = kEnglishLanguage;
    /// The person's languages, best first, as locale strings or English names.
    std::vector<std::string> preferredLanguages{};
    /// The locale string of the desktop itself.
    std::string desktopLocale{};
};

const SystemLocale& GetSystemLocale();
void SetSystemLocale(SystemLocale locale);

/// The language of a locale string such as "fr", "FR" or "fr_CA.UTF-8".
std::optional<LangCode> ParseLocaleString(std::string_view locale);

} // namespace platform
