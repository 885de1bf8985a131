// Between dialects and the system's numbers for languages, scripts and keyboard layouts.

#include "core/intl/VIntlManagerRoot.h"
#include "platform/base/BigEndian.h"
#include "platform/intl/Scripts.h"
#include "platform/resources/Resources.h"

#include <algorithm>

namespace {

struct DialectLanguage {
    DialectCode dialect;
    platform::LangCode language;
};

// Searched in both directions, and the first match wins. By dialect, both Spanish rows give 6; by
// language, 6 stops at DC_SPANISH_CASTILLAN, which SystemDialect then turns into
// DC_SPANISH_MODERN. A further row with a language that is already listed can be reached by its
// dialect only.
constexpr DialectLanguage kLanguages[] = {
    {DC_ARABIC_SAUDI_ARABIA, 12},
    {DC_BULGARIAN, 44},
    {DC_CATALAN, 130},
    {DC_CHINESE_TRADITIONAL, 19},
    {DC_CZECH, 38},
    {DC_DANISH, 7},
    {DC_GERMAN, 2},
    {DC_GREEK, 14},
    {DC_ENGLISH_US, 0},
    {DC_SPANISH_CASTILLAN, 6},
    {DC_FINNISH, 13},
    {DC_FRENCH, 1},
    {DC_HEBREW, 10},
    {DC_HUNGARIAN, 26},
    {DC_ICELANDIC, 15},
    {DC_ITALIAN, 3},
    {DC_JAPANESE, 11},
    {DC_KOREAN_WANSUNG, 23},
    {DC_DUTCH, 4},
    {DC_NORWEGIAN, 9},
    {DC_POLISH, 25},
    {DC_ROMANIAN, 37},
    {DC_RUSSIAN, 32},
    {DC_CROATIAN, 18},
    {DC_SLOVAK, 39},
    {DC_ALBANIAN, 36},
    {DC_SWEDISH, 5},
    {DC_THAI, 22},
    {DC_TURKISH, 17},
    {DC_INDONESIAN, 81},
    {DC_UKRAINIAN, 45},
    {DC_BELARUSIAN, 46},
    {DC_SLOVENIAN, 40},
    {DC_LATVIAN, 28},
    {DC_LITHUANIAN, 24},
    {DC_FARSI, 31},
    {DC_VIETNAMESE, 80},
    {DC_BASQUE, 129},
    {DC_AFRIKAANS, 141},
    {DC_FAEROESE, 30},
    {DC_CHINESE_SIMPLIFIED, 33},
    {DC_PORTUGUESE, 8},
    {DC_SERBIAN_LATIN, 42},
    {DC_SPANISH_MODERN, 6},
};

constexpr platform::LangCode kNoLanguage = -1;
constexpr platform::ScriptCode kNoScript = -1;

constexpr OSType kDialectTableKind = FourCC("XDLC");
constexpr int16_t kDialectTableID = 128;

struct DialectRow {
    DialectCode dialect;
    platform::ScriptCode script;
    int32_t layoutID;
};

/// No rows when the resource is missing, or too short for the count that it declares.
std::vector<DialectRow> ReadDialectTable()
{
    // A row takes 22 bytes in the resource: 4 for the dialect, 2 for the script, 2 skipped, 2 for
    // the layout and these 12.
    constexpr size_t kUnusedTail = 12;
    const platform::Handle resource = platform::GetResource(kDialectTableKind, kDialectTableID);
    if (!resource)
        return {};
    ByteReader reader(platform::HandleBytes(resource));
    std::vector<DialectRow> rows;
    // The row is appended before it is read, so a resource that ends early leaves an incomplete
    // last row. A count of 0 or below gives no rows.
    for (int16_t count = reader.I16(); count > 0 && !reader.Failed(); --count) {
        DialectRow& row = rows.emplace_back();
        row.dialect = reader.I32();
        row.script = reader.I16();
        reader.Skip(sizeof(int16_t));
        row.layoutID = reader.I16();
        reader.Skip(kUnusedTail);
    }
    // The reader works on the resource's own bytes, so the release waits until the rows are copied
    // out.
    platform::ReleaseResource(resource);
    return reader.Failed() ? std::vector<DialectRow>() : rows;
}

/// The dialect's first row, if it has a script.
std::optional<DialectRow> FindRow(DialectCode dialect)
{
    const std::vector<DialectRow> rows = ReadDialectTable();
    const auto row = std::ranges::find(rows, dialect, &DialectRow::dialect);
    // Only the first row counts: if it has no script the dialect is treated as absent, even when a
    // later row has one.
    if (row == rows.end() || row->script == kNoScript)
        return std::nullopt;
    return *row;
}

platform::LangCode OwnLanguageOf(DialectCode dialect)
{
    const auto* found = std::ranges::find(kLanguages, dialect, &DialectLanguage::dialect);
    return found == std::end(kLanguages) ? kNoLanguage : found->language;
}

bool MeansSystemDialect(DialectCode dialect)
{
    // Every code from kDefaultDialect up to and including 0 stands for the system's dialect.
    return dialect >= kDefaultDialect && dialect <= 0;
}

DialectCode SystemDialect()
{
    const platform::LangCode language = VIntlManagerRoot::GetSystemScriptLang();
    const platform::ScriptCode script = VIntlManagerRoot::GetSystemScriptCode();
    // Without a language the script alone decides, by way of the dialect table; DC_ENGLISH_US
    // steps in when no row has that script.
    if (language == platform::kUnspecifiedLanguage) {
        const DialectCode dialect = VIntlMgr::MAC_GetDialectCodeFromMacScript(script);
        return dialect == kDefaultDialect ? DC_ENGLISH_US : dialect;
    }
    const auto* found = std::ranges::find(kLanguages, language, &DialectLanguage::language);
    if (found == std::end(kLanguages))
        return DC_ENGLISH_US;
    if (found->dialect == DC_SPANISH_CASTILLAN)
        return DC_SPANISH_MODERN;
    // Both Serbian dialects share language 42 and the table lists only the Latin one, so the
    // script tells them apart.
    if (found->dialect == DC_SERBIAN_LATIN && script == platform::kCyrillicScript)
        return DC_SERBIAN_CYRILLIC;
    return found->dialect;
}

} // namespace

void VIntlMgr::_AdjustDialect()
{
    // A concrete dialect is left alone; a placeholder is overwritten, so later changes of the
    // system's script do not reach fDialect.
    if (MeansSystemDialect(fDialect))
        fDialect = SystemDialect();
}

bool VIntlMgr::MAC_GetLangFromDialectCode(DialectCode dialect, int32_t* language)
{
    if (MeansSystemDialect(dialect)) {
        *language = VIntlManagerRoot::GetSystemScriptLang();
        return true;
    }
    *language = OwnLanguageOf(dialect);
    // A dialect without a row of its own, such as DC_GERMAN_SWISS, is tried again as its primary
    // dialect. If that has none either, the answer is -1 and the result is still true.
    if (*language == kNoLanguage)
        *language = OwnLanguageOf(PrimaryDefaultOf(dialect));
    return true;
}

bool VIntlMgr::GetMacScriptFromDialectCode(DialectCode dialect, int32_t* script)
{
    auto row = FindRow(dialect);
    if (!row)
        row = FindRow(PrimaryDefaultOf(dialect));
    // On failure the caller's value stays untouched, so the result must be checked before it is
    // used.
    if (row)
        *script = row->script;
    return row.has_value();
}

bool VIntlMgr::MAC_GetMacKCHRFromDialectCode(DialectCode dialect, int32_t* layoutID)
{
    // Unlike the script, the layout has no second try with the primary dialect. A row without a
    // script fails here too, whatever its layout.
    const auto row = FindRow(dialect);
    if (row)
        *layoutID = row->layoutID;
    return row.has_value();
}

DialectCode VIntlMgr::MAC_GetDialectCodeFromMacScript(int32_t script)
{
    const std::vector<DialectRow> rows = ReadDialectTable();
    // The order of the resource's rows matters: the first one with this script picks the dialect,
    // which is then reduced to its primary one. SystemDialect relies on kDefaultDialect meaning
    // that no row was found.
    const auto row = std::ranges::find(rows, script, &DialectRow::script);
    return row == rows.end() ? kDefaultDialect : PrimaryDefaultOf(row->dialect);
}
