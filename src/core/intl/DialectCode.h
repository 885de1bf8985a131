// Dialects (a language with its region, in the Windows numbering) and the script groups that they belong to.
#pragma once

#include <cstdint>

/// The sublanguage times 1024, plus the primary language.
using DialectCode = int32_t;

/// Asks for the system's dialect, or for the default manager.
constexpr DialectCode kDefaultDialect = -2;

// 1078 is 1 * 1024 + 54: region 1 of primary language 54. The constants up to `DC_SWEDISH_FINLAND`
// are those that `INTL_GetDialectScriptCode` counts as Western; a new one needs a case there, or
// it gets `kNone`.
constexpr DialectCode DC_AFRIKAANS = 1078;
constexpr DialectCode DC_ALBANIAN = 1052;
constexpr DialectCode DC_BASQUE = 1069;
constexpr DialectCode DC_CATALAN = 1027;
constexpr DialectCode DC_DANISH = 1030;
constexpr DialectCode DC_DUTCH = 1043;
// Region 2 of primary language 19: 2 * 1024 + 19. `DC_DUTCH` is region 1 of the same language.
constexpr DialectCode DC_DUTCH_BELGIAN = 2067;
constexpr DialectCode DC_ENGLISH_US = 1033;
constexpr DialectCode DC_ENGLISH_UK = 2057;
constexpr DialectCode DC_ENGLISH_AUSTRALIA = 3081;
constexpr DialectCode DC_ENGLISH_CANADA = 4105;
constexpr DialectCode DC_ENGLISH_NEWZEALAND = 5129;
constexpr DialectCode DC_ENGLISH_EIRE = 6153;
constexpr DialectCode DC_ENGLISH_SOUTH_AFRICA = 7177;
constexpr DialectCode DC_ENGLISH_JAMAICA = 8201;
constexpr DialectCode DC_ENGLISH_CARIBBEAN = 9225;
constexpr DialectCode DC_ENGLISH_BELIZE = 10249;
constexpr DialectCode DC_ENGLISH_TRINIDAD = 11273;
constexpr DialectCode DC_FINNISH = 1035;
constexpr DialectCode DC_FRENCH = 1036;
constexpr DialectCode DC_FRENCH_BELGIAN = 2060;
constexpr DialectCode DC_FRENCH_CANADIAN = 3084;
constexpr DialectCode DC_FRENCH_SWISS = 4108;
constexpr DialectCode DC_FRENCH_LUXEMBOURG = 5132;
constexpr DialectCode DC_GERMAN = 1031;
constexpr DialectCode DC_GERMAN_SWISS = 2055;
constexpr DialectCode DC_GERMAN_AUSTRIAN = 3079;
constexpr DialectCode DC_GERMAN_LUXEMBOURG = 4103;
constexpr DialectCode DC_GERMAN_LIECHTENSTEIN = 5127;
constexpr DialectCode DC_INDONESIAN = 1057;
constexpr DialectCode DC_ITALIAN = 1040;
constexpr DialectCode DC_ITALIAN_SWISS = 2064;
constexpr DialectCode DC_NORWEGIAN = 1044;
constexpr DialectCode DC_NORWEGIAN_NYNORSK = 2068;
// European Portuguese is region 2 and Brazilian is region 1, so `PrimaryDefaultOf` turns 2070 into
// 1046, the Brazilian code.
constexpr DialectCode DC_PORTUGUESE = 2070;
constexpr DialectCode DC_PORTUGUESE_BRAZILIAN = 1046;
constexpr DialectCode DC_SPANISH_CASTILLAN = 1034;
constexpr DialectCode DC_SPANISH_MEXICAN = 2058;
// Region 3 of Spanish. `PrimaryDefaultOf` answers 1034, `DC_SPANISH_CASTILLAN`, which is a
// different constant, so code that compares with one of them misses the other.
constexpr DialectCode DC_SPANISH_MODERN = 3082;
constexpr DialectCode DC_SPANISH_GUATEMALA = 4106;
constexpr DialectCode DC_SPANISH_COSTA_RICA = 5130;
constexpr DialectCode DC_SPANISH_PANAMA = 6154;
constexpr DialectCode DC_SPANISH_DOMINICAN_REPUBLIC = 7178;
constexpr DialectCode DC_SPANISH_VENEZUELA = 8202;
constexpr DialectCode DC_SPANISH_COLOMBIA = 9226;
constexpr DialectCode DC_SPANISH_PERU = 10250;
constexpr DialectCode DC_SPANISH_ARGENTINA = 11274;
constexpr DialectCode DC_SPANISH_ECUADOR = 12298;
constexpr DialectCode DC_SPANISH_CHILE = 13322;
constexpr DialectCode DC_SPANISH_URUGUAY = 14346;
constexpr DialectCode DC_SPANISH_PARAGUAY = 15370;
constexpr DialectCode DC_SPANISH_BOLIVIA = 16394;
constexpr DialectCode DC_SPANISH_EL_SALVADOR = 17418;
constexpr DialectCode DC_SPANISH_HONDURAS = 18442;
constexpr DialectCode DC_SPANISH_NICARAGUA = 19466;
constexpr DialectCode DC_SPANISH_PUERTO_RICO = 20490;
constexpr DialectCode DC_SWEDISH = 1053;
constexpr DialectCode DC_SWEDISH_FINLAND = 2077;

constexpr DialectCode DC_JAPANESE = 1041;

constexpr DialectCode DC_CHINESE_TRADITIONAL = 1028;
constexpr DialectCode DC_CHINESE_HONGKONG = 3076;
constexpr DialectCode DC_CHINESE_SINGAPORE = 4100;

// Shares primary language 4 with the three codes above. `PrimaryDefaultOf` turns it into 1028,
// which is Traditional Chinese and another script group.
constexpr DialectCode DC_CHINESE_SIMPLIFIED = 2052;

constexpr DialectCode DC_KOREAN_WANSUNG = 1042;
constexpr DialectCode DC_KOREAN_JOHAB = 2066;

// The Arabic codes run through regions 1 to 16 of primary language 1, so the last is 16 * 1024 + 1
// = 16385.
constexpr DialectCode DC_ARABIC_SAUDI_ARABIA = 1025;
constexpr DialectCode DC_ARABIC_IRAQ = 2049;
constexpr DialectCode DC_ARABIC_EGYPT = 3073;
constexpr DialectCode DC_ARABIC_LIBYA = 4097;
constexpr DialectCode DC_ARABIC_ALGERIA = 5121;
constexpr DialectCode DC_ARABIC_MOROCCO = 6145;
constexpr DialectCode DC_ARABIC_TUNISIA = 7169;
constexpr DialectCode DC_ARABIC_OMAN = 8193;
constexpr DialectCode DC_ARABIC_YEMEN = 9217;
constexpr DialectCode DC_ARABIC_SYRIA = 10241;
constexpr DialectCode DC_ARABIC_JORDAN = 11265;
constexpr DialectCode DC_ARABIC_LEBANON = 12289;
constexpr DialectCode DC_ARABIC_KUWAIT = 13313;
constexpr DialectCode DC_ARABIC_UAE = 14337;
constexpr DialectCode DC_ARABIC_BAHRAIN = 15361;
constexpr DialectCode DC_ARABIC_QATAR = 16385;
constexpr DialectCode DC_FARSI = 1065;

constexpr DialectCode DC_HEBREW = 1037;

constexpr DialectCode DC_GREEK = 1032;

constexpr DialectCode DC_BULGARIAN = 1026;
constexpr DialectCode DC_RUSSIAN = 1049;
constexpr DialectCode DC_UKRAINIAN = 1058;
constexpr DialectCode DC_BELARUSIAN = 1059;
// Region 3 of primary language 26, which it shares with `DC_SERBIAN_LATIN` and `DC_CROATIAN`. Its
// primary default is therefore 1050, the Croatian code.
constexpr DialectCode DC_SERBIAN_CYRILLIC = 3098;

constexpr DialectCode DC_CZECH = 1029;
constexpr DialectCode DC_HUNGARIAN = 1038;
constexpr DialectCode DC_POLISH = 1045;
constexpr DialectCode DC_SLOVAK = 1051;
constexpr DialectCode DC_ESTONIAN = 1061;
constexpr DialectCode DC_LATVIAN = 1062;
constexpr DialectCode DC_LITHUANIAN = 1063;
constexpr DialectCode DC_SERBIAN_LATIN = 2074;

constexpr DialectCode DC_CROATIAN = 1050;
constexpr DialectCode DC_SLOVENIAN = 1060;

constexpr DialectCode DC_ICELANDIC = 1039;
constexpr DialectCode DC_FAEROESE = 1080;

constexpr DialectCode DC_ROMANIAN = 1048;

constexpr DialectCode DC_THAI = 1054;

constexpr DialectCode DC_VIETNAMESE = 1066;

constexpr DialectCode DC_TURKISH = 1055;

// Keeps the low ten bits, which hold the language: 5132 is 5 * 1024 + 12 and gives 12. Different
// dialects can share the result, so it does not settle the script group.
constexpr int32_t PrimaryLanguageOf(DialectCode dialect)
{
    return dialect & 0x3FF;
}

/// The same language in its first region.
constexpr DialectCode PrimaryDefaultOf(DialectCode dialect)
{
    // 0x400 is region 1 in the bits above the language: 5132 gives 12 + 1024 = 1036, `DC_FRENCH`.
    // `kDefaultDialect` must be resolved beforehand, since -2 would give 2046, which is none of
    // the codes above.
    return PrimaryLanguageOf(dialect) | 0x400;
}

/// A family of byte character sets. The number is also the id of the family's conversion resources.
enum class MultiByteCode : int32_t {
    // Lies outside the numbers of the groups, so it has to be ruled out before the value serves as
    // an index or a resource id.
    kNone = -1,
    kWestern = 0,
    kJapanese = 1,
    kTraditionalChinese = 2,
    kSimplifiedChinese = 3,
    kKorean = 4,
    kArabic = 5,
    kHebrew = 6,
    kGreek = 7,
    kCyrillic = 8,
    kCentralEuropean = 9,
    kCroatian = 10,
    kIcelandic = 11,
    // The number 12 is passed over. As the numbers are resource ids, closing the gap would make
    // the later groups point to other resources.
    kRomanian = 13,
    kThai = 14,
    kVietnamese = 15,
    kTurkish = 16,
};

// One more than the highest group number, 16, and not the number of groups: the unused 12 is
// counted too. A group numbered 17 or more needs a larger value here.
constexpr int32_t kScriptGroupCount = 17;

/// `kNone` for any code but those named above.
MultiByteCode INTL_GetDialectScriptCode(DialectCode dialect);
