#include "platform/clipboard/Clipboard.h"

#include "platform/intl/Composition.h"
#include "platform/intl/Encodings.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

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

/// Where the next piece of a text begins, about `length` bytes on: before a character that nothing composes with and
/// that no sequence of bytes or line end goes on into, so that the pieces convert as the whole text does.
size_t EndOfPiece(std::string_view text, size_t start, size_t length)
{
    size_t end = std::min(text.size(), start + length);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) >= 0x80 || text[end - 1] == '\r'))
        ++end;
    return end;
}

/// The desktop's text, in every form that this clipboard gives, a piece at a time so that only the forms are held
/// whole. Whole or not at all: when memory runs out, the next look tries again.
void ImportText(Scrap& scrap)
{
    if (!scrap.desktop)
        return;
    const std::string& current = scrap.desktop->GetText();
    if (current == scrap.desktopText)
        return;
    scrap.flavors.clear();
    scrap.desktopText.clear();
    if (current.empty())
        return;
    constexpr size_t kPiece = 1 << 16;
    try {
        // Each byte gives at most one unit of each form.
        std::string unicode;
        unicode.reserve(current.size() * sizeof(char16_t));
        std::string roman;
        roman.reserve(current.size());
        for (size_t start = 0; start < current.size();) {
            const size_t end = EndOfPiece(current, start, kPiece);
            const std::u16string piece =
                UTF8ToUTF16(WithLineEnds(std::string_view(current).substr(start, end - start), '\r'));
            unicode.append(reinterpret_cast<const char*>(piece.data()), piece.size() * sizeof(char16_t));
            roman += UTF16ToMacRoman(Compose(piece));
            start = end;
        }
        std::string known = current;
        scrap.flavors[kScrapFlavorUnicode] = std::move(unicode);
        scrap.flavors[kScrapFlavorText] = std::move(roman);
        scrap.desktopText = std::move(known);
    } catch (...) {
        scrap.flavors.clear();
        throw;
    }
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

// A text copied before the desktop came is the newest that this process knows of, so the desktop is offered it.
// Should that fail for want of memory, the desktop's own text is taken at the next look instead.
void SetDesktopClipboard(DesktopClipboard* desktop)
{
    Scrap& scrap = GetScrap();
    scrap.desktop = desktop;
    scrap.desktopText.clear();
    if (desktop && (scrap.flavors.count(kScrapFlavorUnicode) || scrap.flavors.count(kScrapFlavorText))) {
        try {
            ExportText(scrap);
        } catch (const std::bad_alloc&) {
            scrap.desktopText.clear();
        }
    }
}

} // namespace platform
