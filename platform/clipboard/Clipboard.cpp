#include "platform/clipboard/Clipboard.h"

#include "platform/intl/Encodings.h"

#include <cstring>
#include <map>

namespace platform {

namespace {

struct Scrap {
    std::map<OSType, std::string> flavors;
    DesktopClipboard* desktop = nullptr;
    /// What the desktop held when we last looked: anything else comes from another program.
    std::string desktopText;
};

Scrap& GetScrap()
{
    static Scrap scrap;
    return scrap;
}

/// Every line end, of whichever convention, becomes `lineEnd`.
std::string WithLineEnds(std::string_view text, char lineEnd)
{
    std::string result;
    result.reserve(text.size());
    char previous = 0;
    for (const char character : text) {
        if (character != '\n' || previous != '\r')
            result += character == '\r' || character == '\n' ? lineEnd : character;
        previous = character;
    }
    return result;
}

std::string TextAsUTF8(const Scrap& scrap)
{
    if (const auto unicode = scrap.flavors.find(kScrapFlavorUnicode); unicode != scrap.flavors.end()) {
        std::u16string text(unicode->second.size() / sizeof(char16_t), 0);
        std::memcpy(text.data(), unicode->second.data(), text.size() * sizeof(char16_t));
        return UTF16ToUTF8(text);
    }
    const auto roman = scrap.flavors.find(kScrapFlavorText);
    return roman == scrap.flavors.end() ? std::string() : MacRomanToUTF8(roman->second);
}

void ExportText(Scrap& scrap)
{
    if (!scrap.desktop)
        return;
    scrap.desktop->SetText(WithLineEnds(TextAsUTF8(scrap), '\n'));
    scrap.desktopText = scrap.desktop->GetText();
}

void ImportText(Scrap& scrap)
{
    if (!scrap.desktop)
        return;
    const std::string& current = scrap.desktop->GetText();
    if (current == scrap.desktopText)
        return;
    scrap.desktopText = current;
    scrap.flavors.clear();
    if (scrap.desktopText.empty())
        return;
    const std::string text = WithLineEnds(scrap.desktopText, '\r');
    const std::u16string unicode = UTF8ToUTF16(text);
    scrap.flavors[kScrapFlavorUnicode].assign(reinterpret_cast<const char*>(unicode.data()),
                                              unicode.size() * sizeof(char16_t));
    scrap.flavors[kScrapFlavorText] = UTF8ToMacRoman(text);
}

} // namespace

void ClearCurrentScrap()
{
    GetScrap().flavors.clear();
    ExportText(GetScrap());
}

void PutScrapFlavor(OSType kind, std::string_view bytes)
{
    Scrap& scrap = GetScrap();
    std::string copy(bytes);
    ImportText(scrap);
    scrap.flavors[kind] = std::move(copy);
    if (kind == kScrapFlavorUnicode || kind == kScrapFlavorText)
        ExportText(scrap);
}

void ReplaceScrap(std::vector<std::pair<OSType, std::string>> flavors)
{
    Scrap& scrap = GetScrap();
    std::map<OSType, std::string> replacement;
    for (auto& [kind, bytes] : flavors)
        replacement[kind] = std::move(bytes);
    scrap.flavors.swap(replacement);
    try {
        ExportText(scrap);
    } catch (...) {
        scrap.flavors.swap(replacement);
        throw;
    }
}

std::optional<std::string_view> GetScrapFlavor(OSType kind)
{
    Scrap& scrap = GetScrap();
    ImportText(scrap);
    const auto found = scrap.flavors.find(kind);
    if (found == scrap.flavors.end())
        return std::nullopt;
    return found->second;
}

void SetDesktopClipboard(DesktopClipboard* desktop)
{
    GetScrap().desktop = desktop;
    GetScrap().desktopText.clear();
}

} // namespace platform
