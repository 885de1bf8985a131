/*
 * Sorts dialect codes into the script groups whose numbers name the conversion resources. It is
 * one switch over complete codes, with no state and no fallback from a region to its language.
 */
#include "core/intl/DialectCode.h"

// The whole code decides, because the primary language is not enough. Serbian in Cyrillic (3098),
// Serbian in Latin letters (2074) and Croatian (1050) all have primary language 26, yet belong to
// three different groups.
MultiByteCode INTL_GetDialectScriptCode(DialectCode dialect)
{
    switch (dialect) {
    case DC_AFRIKAANS:
    case DC_ALBANIAN:
    case DC_BASQUE:
    case DC_CATALAN:
    case DC_DANISH:
    case DC_DUTCH:
    case DC_DUTCH_BELGIAN:
    case DC_ENGLISH_US:
    case DC_ENGLISH_UK:
    case DC_ENGLISH_AUSTRALIA:
    case DC_ENGLISH_CANADA:
    case DC_ENGLISH_NEWZEALAND:
    case DC_ENGLISH_EIRE:
    case DC_ENGLISH_SOUTH_AFRICA:
    case DC_ENGLISH_JAMAICA:
    case DC_ENGLISH_CARIBBEAN:
    case DC_ENGLISH_BELIZE:
    case DC_ENGLISH_TRINIDAD:
    case DC_FINNISH:
    case DC_FRENCH:
    case DC_FRENCH_BELGIAN:
    case DC_FRENCH_CANADIAN:
    case DC_FRENCH_SWISS:
    case DC_FRENCH_LUXEMBOURG:
    case DC_GERMAN:
    case DC_GERMAN_SWISS:
    case DC_GERMAN_AUSTRIAN:
    case DC_GERMAN_LUXEMBOURG:
    case DC_GERMAN_LIECHTENSTEIN:
    case DC_INDONESIAN:
    case DC_ITALIAN:
    case DC_ITALIAN_SWISS:
    case DC_NORWEGIAN:
    case DC_NORWEGIAN_NYNORSK:
    case DC_PORTUGUESE:
    case DC_PORTUGUESE_BRAZILIAN:
    case DC_SPANISH_CASTILLAN:
    case DC_SPANISH_MEXICAN:
    case DC_SPANISH_MODERN:
    case DC_SPANISH_GUATEMALA:
    case DC_SPANISH_COSTA_RICA:
    case DC_SPANISH_PANAMA:
    case DC_SPANISH_DOMINICAN_REPUBLIC:
    case DC_SPANISH_VENEZUELA:
    case DC_SPANISH_COLOMBIA:
    case DC_SPANISH_PERU:
    case DC_SPANISH_ARGENTINA:
    case DC_SPANISH_ECUADOR:
    case DC_SPANISH_CHILE:
    case DC_SPANISH_URUGUAY:
    case DC_SPANISH_PARAGUAY:
    case DC_SPANISH_BOLIVIA:
    case DC_SPANISH_EL_SALVADOR:
    case DC_SPANISH_HONDURAS:
    case DC_SPANISH_NICARAGUA:
    case DC_SPANISH_PUERTO_RICO:
    case DC_SWEDISH:
    case DC_SWEDISH_FINLAND: return MultiByteCode::kWestern;
    case DC_JAPANESE: return MultiByteCode::kJapanese;
    // Chinese is divided by region: 1028 and 2052 share primary language 4 but go to different
    // groups.
    case DC_CHINESE_TRADITIONAL:
    case DC_CHINESE_HONGKONG:
    case DC_CHINESE_SINGAPORE: return MultiByteCode::kTraditionalChinese;
    case DC_CHINESE_SIMPLIFIED: return MultiByteCode::kSimplifiedChinese;
    // Both Korean codes share one group, although other code may tell them apart.
    case DC_KOREAN_WANSUNG:
    case DC_KOREAN_JOHAB: return MultiByteCode::kKorean;
    case DC_ARABIC_SAUDI_ARABIA:
    case DC_ARABIC_IRAQ:
    case DC_ARABIC_EGYPT:
    case DC_ARABIC_LIBYA:
    case DC_ARABIC_ALGERIA:
    case DC_ARABIC_MOROCCO:
    case DC_ARABIC_TUNISIA:
    case DC_ARABIC_OMAN:
    case DC_ARABIC_YEMEN:
    case DC_ARABIC_SYRIA:
    case DC_ARABIC_JORDAN:
    case DC_ARABIC_LEBANON:
    case DC_ARABIC_KUWAIT:
    case DC_ARABIC_UAE:
    case DC_ARABIC_BAHRAIN:
    case DC_ARABIC_QATAR:
    // Farsi is a language of its own, with primary language 41, and joins the Arabic regions for
    // its script.
    case DC_FARSI: return MultiByteCode::kArabic;
    case DC_HEBREW: return MultiByteCode::kHebrew;
    case DC_GREEK: return MultiByteCode::kGreek;
    case DC_BULGARIAN:
    case DC_RUSSIAN:
    case DC_UKRAINIAN:
    case DC_BELARUSIAN:
    case DC_SERBIAN_CYRILLIC: return MultiByteCode::kCyrillic;
    case DC_CZECH:
    case DC_HUNGARIAN:
    case DC_POLISH:
    case DC_SLOVAK:
    case DC_ESTONIAN:
    case DC_LATVIAN:
    case DC_LITHUANIAN:
    case DC_SERBIAN_LATIN: return MultiByteCode::kCentralEuropean;
    case DC_CROATIAN:
    case DC_SLOVENIAN: return MultiByteCode::kCroatian;
    case DC_ICELANDIC:
    case DC_FAEROESE: return MultiByteCode::kIcelandic;
    case DC_ROMANIAN: return MultiByteCode::kRomanian;
    case DC_THAI: return MultiByteCode::kThai;
    case DC_VIETNAMESE: return MultiByteCode::kVietnamese;
    case DC_TURKISH: return MultiByteCode::kTurkish;
    // Reached by a region that is not listed, even when its language is: 6151 is primary language
    // 7, like German, but gets `kNone`. `kDefaultDialect` ends here as well, so it must be
    // resolved to a real dialect first.
    default: return MultiByteCode::kNone;
    }
}
