// The keyboard layout of each dialect, for a host whose own table is empty.
#include "core/intl/VKeyboardSettings.h"

namespace {

// The members stand in the order in which a table row fills them: the first two come from the
// DIALECT macro, the last two are written out. Reordering them would break the rows.
struct DefaultKeyboard {
    // The spelling of the constant itself, such as "DC_CZECH", not a name meant for display.
    const char* dialectName;
    DialectCode dialect;
    const char* layoutName; ///< Empty for a dialect without a layout.
    // Carried into the entry but not used to find the layout, as these rows are looked up by name.
    // It cannot show that a layout is absent, since 0 belongs both to "U.S." and to the rows with
    // an empty name. Nor is it unique: "Swiss French" and "Swiss German" both have 19.
    int32_t layoutID;
};

// Yields two initializers from one token, so that the text and the code cannot drift apart:
// DIALECT(DC_CZECH) becomes "DC_CZECH", DC_CZECH. It is undefined again right after the table.
#define DIALECT(name) #name, name
// Each dialect has one row. VKeyboardManager::SwitchKeyboard stops at the first entry for a
// dialect, so a second row for it further down would not be reached. A row with an empty layout
// name still has an effect: the search ends there with no layout, whereas a dialect that is
// missing altogether makes SwitchKeyboard change the script.
constexpr DefaultKeyboard sDialectList[] = {
    {DIALECT(DC_AFRIKAANS), "U.S.", 0},
    {DIALECT(DC_ALBANIAN), "", 0},
    {DIALECT(DC_ARABIC_ALGERIA), "Arabic", -17920},
    {DIALECT(DC_ARABIC_BAHRAIN), "Arabic", -17920},
    {DIALECT(DC_ARABIC_EGYPT), "Arabic", -17920},
    {DIALECT(DC_ARABIC_IRAQ), "Arabic", -17920},
    {DIALECT(DC_ARABIC_JORDAN), "Arabic", -17920},
    {DIALECT(DC_ARABIC_KUWAIT), "Arabic", -17920},
    {DIALECT(DC_ARABIC_LEBANON), "Arabic", -17920},
    {DIALECT(DC_ARABIC_LIBYA), "Arabic", -17920},
    {DIALECT(DC_ARABIC_MOROCCO), "Arabic", -17920},
    {DIALECT(DC_ARABIC_OMAN), "Arabic", -17920},
    {DIALECT(DC_ARABIC_QATAR), "Arabic", -17920},
    {DIALECT(DC_ARABIC_SAUDI_ARABIA), "Arabic", -17920},
    {DIALECT(DC_ARABIC_SYRIA), "Arabic", -17920},
    {DIALECT(DC_ARABIC_TUNISIA), "Arabic", -17920},
    {DIALECT(DC_ARABIC_UAE), "Arabic", -17920},
    {DIALECT(DC_ARABIC_YEMEN), "Arabic", -17920},
    {DIALECT(DC_BASQUE), "", 0},
    {DIALECT(DC_BELARUSIAN), "", 0},
    {DIALECT(DC_BULGARIAN), "Bulgarian", 19528},
    {DIALECT(DC_CATALAN), "", 0},
    {DIALECT(DC_CHINESE_HONGKONG), "TRADITIONAL CHINESE", 16896},
    {DIALECT(DC_CHINESE_SIMPLIFIED), "SIMPLIFIED CHINESE", 28672},
    {DIALECT(DC_CHINESE_SINGAPORE), "TRADITIONAL CHINESE", 16896},
    {DIALECT(DC_CHINESE_TRADITIONAL), "TRADITIONAL CHINESE", 16896},
    {DIALECT(DC_CROATIAN), "Croatian", -68},
    {DIALECT(DC_CZECH), "Czech", 30776},
    {DIALECT(DC_DANISH), "Danish", 9},
    {DIALECT(DC_DUTCH), "Dutch", 26},
    {DIALECT(DC_DUTCH_BELGIAN), "Dutch", 26},
    {DIALECT(DC_ENGLISH_AUSTRALIA), "Australian", 15},
    {DIALECT(DC_ENGLISH_BELIZE), "U.S.", 0},
    {DIALECT(DC_ENGLISH_CANADA), "U.S.", 0},
    {DIALECT(DC_ENGLISH_CARIBBEAN), "U.S.", 0},
    {DIALECT(DC_ENGLISH_EIRE), "U.S.", 0},
    {DIALECT(DC_ENGLISH_JAMAICA), "U.S.", 0},
    {DIALECT(DC_ENGLISH_NEWZEALAND), "U.S.", 0},
    {DIALECT(DC_ENGLISH_SOUTH_AFRICA), "U.S.", 0},
    {DIALECT(DC_ENGLISH_TRINIDAD), "U.S.", 0},
    {DIALECT(DC_ENGLISH_UK), "British", 2},
    {DIALECT(DC_ENGLISH_US), "U.S.", 0},
    {DIALECT(DC_ESTONIAN), "Estonian", 30764},
    {DIALECT(DC_FAEROESE), "Faroese", -47},
    {DIALECT(DC_FARSI), "Arabic", -17920},
    {DIALECT(DC_FINNISH), "Finnish", 17},
    {DIALECT(DC_FRENCH), "French", 1},
    {DIALECT(DC_FRENCH_BELGIAN), "Belgian", 6},
    {DIALECT(DC_FRENCH_CANADIAN), "French", 1},
    {DIALECT(DC_FRENCH_LUXEMBOURG), "French", 1},
    {DIALECT(DC_FRENCH_SWISS), "Swiss French", 19},
    {DIALECT(DC_GERMAN), "German", 3},
    {DIALECT(DC_GERMAN_AUSTRIAN), "Austrian", 92},
    {DIALECT(DC_GERMAN_LIECHTENSTEIN), "German", 3},
    {DIALECT(DC_GERMAN_LUXEMBOURG), "German", 3},
    {DIALECT(DC_GERMAN_SWISS), "Swiss German", 19},
    {DIALECT(DC_GREEK), "Greek", -18944},
    {DIALECT(DC_HEBREW), "Hebrew", -18432},
    {DIALECT(DC_HUNGARIAN), "Hungarian", 30763},
    {DIALECT(DC_ICELANDIC), "Icelandic", -21},
    {DIALECT(DC_INDONESIAN), "", 0},
    {DIALECT(DC_ITALIAN), "Italian - Pro", 223},
    {DIALECT(DC_ITALIAN_SWISS), "Italian - Pro", 223},
    {DIALECT(DC_JAPANESE), "KANA", 16384},
    {DIALECT(DC_KOREAN_JOHAB), "KOREAN", 17408},
    {DIALECT(DC_KOREAN_WANSUNG), "KOREAN", 17408},
    {DIALECT(DC_LATVIAN), "Latvian", 30765},
    {DIALECT(DC_LITHUANIAN), "Lithuanian", 30761},
    {DIALECT(DC_NORWEGIAN), "Norwegian", 12},
    {DIALECT(DC_NORWEGIAN_NYNORSK), "Norwegian Extended", -12},
    {DIALECT(DC_POLISH), "Polish", 30762},
    {DIALECT(DC_PORTUGUESE), "Portuguese", 10},
    {DIALECT(DC_PORTUGUESE_BRAZILIAN), "Brazilian", 71},
    {DIALECT(DC_ROMANIAN), "Romanian", -39},
    {DIALECT(DC_RUSSIAN), "Russian", 19456},
    {DIALECT(DC_SERBIAN_CYRILLIC), "Serbian", 19521},
    {DIALECT(DC_SERBIAN_LATIN), "Serbian-Latin", -19521},
    {DIALECT(DC_SLOVAK), "Slovak", 30777},
    {DIALECT(DC_SLOVENIAN), "Slovenian", -66},
    {DIALECT(DC_SPANISH_ARGENTINA), "Spanish", 8},
    {DIALECT(DC_SPANISH_BOLIVIA), "Spanish", 8},
    {DIALECT(DC_SPANISH_CASTILLAN), "Spanish", 8},
    {DIALECT(DC_SPANISH_CHILE), "Spanish", 8},
    {DIALECT(DC_SPANISH_COLOMBIA), "Spanish", 8},
    {DIALECT(DC_SPANISH_COSTA_RICA), "Spanish", 8},
    {DIALECT(DC_SPANISH_DOMINICAN_REPUBLIC), "Spanish", 8},
    {DIALECT(DC_SPANISH_ECUADOR), "Spanish", 8},
    {DIALECT(DC_SPANISH_EL_SALVADOR), "Spanish", 8},
    {DIALECT(DC_SPANISH_GUATEMALA), "Spanish", 8},
    {DIALECT(DC_SPANISH_HONDURAS), "Spanish", 8},
    {DIALECT(DC_SPANISH_MEXICAN), "Spanish", 8},
    {DIALECT(DC_SPANISH_MODERN), "Spanish", 8},
    {DIALECT(DC_SPANISH_NICARAGUA), "Spanish", 8},
    {DIALECT(DC_SPANISH_PANAMA), "Spanish", 8},
    {DIALECT(DC_SPANISH_PARAGUAY), "Spanish", 8},
    {DIALECT(DC_SPANISH_PERU), "Spanish", 8},
    {DIALECT(DC_SPANISH_PUERTO_RICO), "Spanish", 8},
    {DIALECT(DC_SPANISH_URUGUAY), "Spanish", 8},
    {DIALECT(DC_SPANISH_VENEZUELA), "Spanish", 8},
    {DIALECT(DC_SWEDISH), "Swedish", 224},
    {DIALECT(DC_SWEDISH_FINLAND), "Swedish", 224},
    {DIALECT(DC_THAI), "Thai", -26624},
    {DIALECT(DC_TURKISH), "Turkish", -24},
    {DIALECT(DC_UKRAINIAN), "Ukrainian", 19518},
    {DIALECT(DC_VIETNAMESE), "Vietnamese", -31232},
};
#undef DIALECT

} // namespace

// Adds to whatever fEntries holds and clears nothing, so calling it twice doubles the list. The
// loading code in VKeyboardManager calls it only when the list is empty. fVersion, fEnabled and
// fDialect keep their values: a host that switched the feature off and sent no entries gets the
// defaults but stays switched off.
void VKeyboardSettingsV2::AppendDefaults()
{
    for (const DefaultKeyboard& row : sDialectList) {
        // Tests the first character, which is the terminator for an empty name. DC_BASQUE
        // therefore gets kNone, for which FindLayout answers null without asking the system, while
        // DC_GERMAN gets kByName and is found as "German". No default entry is looked up by its
        // number.
        const KeyboardLookup kind = *row.layoutName ? KeyboardLookup::kByName : KeyboardLookup::kNone;
        // The constructor takes the layout before the dialect, the reverse of the table's order.
        // The list owns the new entry, and the destructor of the settings destroys it.
        fEntries.Add(new VKeyboardInfo(row.layoutName, row.layoutID, row.dialect, row.dialectName, kind));
    }
}
