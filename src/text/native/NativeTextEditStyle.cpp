// The character attributes of a native editor, in the toolbox's units: colour longs, whole points, Windows character
// sets and three-state answers.
#include "platform/graphics/Fonts.h"
#include "text/native/NativeTextEditGuards.h"

#include <cctype>

namespace {

using platform::CharStyle;
using platform::kWholeText;
using platform::TextRange;

/// Mac Roman, the text encoding of this application.
constexpr int32_t kApplicationTextEncoding = 0;

struct ScriptPair {
    int32_t charset;
    int32_t encoding;
};

// Searched in both directions. No charset and no encoding occurs twice, so a listed pair converts
// there and back unchanged; charsets that share an encoding are kept out and handled in
// MacFontScript.
constexpr ScriptPair kScripts[] = {
    {0, 0},    {2, 33},  {128, 1}, {129, 3}, {136, 2},  {161, 6},  {162, 35},
    {163, 30}, {177, 5}, {178, 4}, {204, 7}, {222, 21}, {238, 29},
};

platform::RGBColor ToRGB(NativeColor color)
{
    // Multiplying by 257 repeats the byte in both halves, so 0x80 becomes 0x8080 and 0xFF becomes
    // 0xFFFF. Red is the lowest byte, and the top byte of the colour is ignored.
    const auto widen = [](uint32_t channel) { return static_cast<uint16_t>((channel & 0xFF) * 257); };
    return {widen(color), widen(color >> 8), widen(color >> 16)};
}

NativeColor ToColorLong(const platform::RGBColor& color)
{
    // Undoes ToRGB exactly: 0x8080 / 257 is 0x80. Values in between round down, so 0x80FF also
    // gives 0x80.
    return NativeColor{color.red / 257u} | NativeColor{color.green / 257u} << 8 | NativeColor{color.blue / 257u} << 16;
}

bool SameName(std::string_view a, std::string_view b)
{
    // Names of different length are never equal. The characters are taken as unsigned because
    // std::tolower is undefined for negative values other than EOF.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

/// The family of a name, when there is one of that name.
std::optional<int16_t> FamilyOf(std::string_view name)
{
    // The number alone does not prove a match, so it is turned back into a name and compared with
    // the one asked for.
    const int16_t number = platform::GetFNum(name);
    if (!SameName(platform::GetFontName(number), name))
        return std::nullopt;
    return number;
}

} // namespace

int32_t MacFontScript(int32_t charset)
{
    // Charset 130 shares its encoding with 129, and 186 with 238.
    if (charset == 130)
        return 3;
    if (charset == 186)
        return 29;
    const auto found = std::ranges::find(kScripts, charset, &ScriptPair::charset);
    // An unlisted charset falls back to Mac Roman. The two shared ones do not survive a round
    // trip: 130 gives 3, which WinFontScript turns into 129.
    return found != std::end(kScripts) ? found->encoding : kApplicationTextEncoding;
}

int32_t WinFontScript(int32_t encoding)
{
    const auto found = std::ranges::find(kScripts, encoding, &ScriptPair::encoding);
    // An unlisted encoding answers charset 1, which has no entry in the table, so converting it
    // back gives 0.
    return found != std::end(kScripts) ? found->charset : 1;
}

// The attribute setters for fonts, faces and text colour end here, which keeps the guard and the
// stale mark in one place. `parts` names the fields of `style` that count; the others may hold
// defaults.
void NativeTextEditMac::ApplyStyle(TextRange range, platform::StyleParts parts, const CharStyle& style)
{
    const NativeReadOnlyMac lift(*this);
    fStyleUpToDate = false;
    fEngine->SetStyle(range, parts, style);
}

void NativeTextEditMac::SetFaceBit(TextRange range, uint8_t bit, int32_t on)
{
    CharStyle style;
    style.face = bit;
    // Adds or removes just this bit, so making text bold leaves its italics alone.
    ApplyStyle(range, on != 0 ? platform::kStyleAddFace : platform::kStyleRemoveFace, style);
}

void NativeTextEditMac::SetAllTextFaceBit(uint8_t bit, int32_t on)
{
    fStyleUpToDate = false;
    const platform::StyleSummary summary = fEngine->GetStyle(kWholeText);
    // A bit counts as held by all only when it is set and not mixed. Partly bold text is therefore
    // changed by both on and off, while fully bold text is left alone by on.
    const bool allHaveIt = (summary.style.face & bit) != 0 && (summary.mixedFace & bit) == 0;
    const bool someHaveIt = (summary.style.face & bit) != 0 || (summary.mixedFace & bit) != 0;
    if ((on != 0 && !allHaveIt) || (on == 0 && someHaveIt))
        SetFaceBit(kWholeText, bit, on);
}

int32_t NativeTextEditMac::GetFaceBit(TextRange range, uint8_t bit) const
{
    const platform::StyleSummary summary = fEngine->GetStyle(range);
    // Mixed is tested first, because the face bit says nothing about the whole range then.
    if (summary.mixedFace & bit)
        return kNativeMixed;
    return (summary.style.face & bit) != 0 ? kNativeOn : kNativeOff;
}

void NativeTextEditMac::SetTextSelectionColor(NativeColor color)
{
    CharStyle style;
    style.color = ToRGB(color);
    ApplyStyle(fEngine->GetSelection(), platform::kStyleColor, style);
}

void NativeTextEditMac::SetAllTextColor(NativeColor color)
{
    const platform::StyleSummary summary = fEngine->GetStyle(kWholeText);
    // A uniform text that already has the colour is left alone. For mixed colours the summary's
    // colour proves nothing, so the change is applied.
    if ((summary.continuous & platform::kStyleColor) && summary.style.color == ToRGB(color))
        return;
    CharStyle style;
    style.color = ToRGB(color);
    ApplyStyle(kWholeText, platform::kStyleColor, style);
}

NativeColor NativeTextEditMac::GetAllTextColor() const
{
    // Does not report mixed colours; the summary's colour is answered either way.
    return ToColorLong(fEngine->GetStyle(kWholeText).style.color);
}

void NativeTextEditMac::SetTextSelectionFont(const char* name, int32_t size, int32_t script)
{
    ApplyFont(fEngine->GetSelection(), name, size, script);
}

void NativeTextEditMac::ApplyFont(TextRange range, const char* name, int32_t size, int32_t script)
{
    CharStyle style;
    platform::StyleParts parts = 0;
    if (name) {
        // A name without a family leaves the font out of `parts`, while size and script still
        // apply.
        if (const auto family = FamilyOf(name)) {
            style.font = *family;
            parts |= platform::kStyleFont;
        }
    }
    if (size != -1) {
        // Only -1 means unchanged. Other sizes are forced into the range of int16_t from 1: 0
        // becomes 1 and 40000 becomes 32767.
        style.size = static_cast<int16_t>(std::clamp(size, 1, int32_t{INT16_MAX}));
        parts |= platform::kStyleSize;
    }
    if (script != -1) {
        style.encoding = static_cast<uint32_t>(MacFontScript(script));
        parts |= platform::kStyleEncoding;
    }
    ApplyStyle(range, parts, style);
}

void NativeTextEditMac::SetAllTextFont(const char* name, int32_t size, int32_t script)
{
    ApplyFont(kWholeText, name, size, script);
    // A change of script alone keeps the remembered name and size.
    if (!name && size == -1)
        return;
    if (fWindow) {
        fRememberedFontName.clear();
        fRememberedFontSize = -1;
        return;
    }
    // A windowless editor draws with what it was given, also where the engine kept its own.
    std::string engineName;
    int32_t engineSize = -1;
    // Read back after applying, to find what the engine did not take over. A size of 40000 reaches
    // it as 32767, so the two differ and 40000 is remembered.
    GetAllTextFont(&engineName, &engineSize, nullptr);
    if (name && !SameName(name, engineName))
        fRememberedFontName = name;
    if (size != -1 && size != engineSize)
        fRememberedFontSize = size;
}

int32_t NativeTextEditMac::GetAllTextFont(std::string* name, int32_t* size, int32_t* script) const
{
    const platform::StyleSummary summary = fEngine->GetStyle(kWholeText);
    const bool nameKnown = name && (summary.continuous & platform::kStyleFont);
    const bool sizeKnown = size && (summary.continuous & platform::kStyleSize);
    const bool scriptKnown = script && (summary.continuous & platform::kStyleEncoding);
    // One known part is enough for 0. The others keep the caller's values, so set those before
    // calling.
    if (!nameKnown && !sizeKnown && !scriptKnown)
        return 1;
    if (nameKnown)
        *name = platform::GetFontName(summary.style.font);
    if (sizeKnown)
        *size = summary.style.size;
    if (scriptKnown)
        *script = WinFontScript(static_cast<int32_t>(summary.style.encoding));
    return 0;
}

void NativeTextEditMac::SetBackColor(NativeColor color)
{
    const NativeReadOnlyMac lift(*this);
    // Recorded even while transparent; ApplyBackground decides what the engine gets.
    fBackColor = color;
    ApplyBackground();
}
