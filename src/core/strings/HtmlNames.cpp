/*
 * Turns a character or a colour into its HTML text by binary search among named ones, with a
 * numeric form where no name is found. Surrogates are sorted out first, and a single unit then
 * goes the same way as a plain character. The answer is built in one static buffer, so a caller
 * must use or copy it before asking again, and threads must not ask at the same time. The entity
 * table must stay in ascending order of code; the colours are searched in a sorted copy, so their
 * order matters only between two names of one colour.
 */
#include "core/strings/HtmlNames.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace {

// The name goes without its ampersand and semicolon, which the format in GetUniCharHtmlName adds.
// The code is one UTF-16 unit, so a character above U+FFFF can't have an entry.
struct Entity {
    const char* name;
    char16_t code;
};

// Red is in the high byte here, while the colours that callers pass have it in the low one;
// GetColorHtmlName converts before it searches.
struct NamedColor {
    const char* name;
    uint32_t rgb; ///< 0xRRGGBB, as HTML writes it
};

// clang-format off
/// The entities of HTML 4.01, by ascending code.
constexpr Entity gUniCharNames[] = {
    {"quot", 34}, {"amp", 38}, {"lt", 60}, {"gt", 62}, {"nbsp", 160}, {"iexcl", 161}, {"cent", 162}, {"pound", 163},
    {"curren", 164}, {"yen", 165}, {"brvbar", 166}, {"sect", 167}, {"uml", 168}, {"copy", 169}, {"ordf", 170},
    {"laquo", 171}, {"not", 172}, {"shy", 173}, {"reg", 174}, {"macr", 175}, {"deg", 176}, {"plusmn", 177},
    {"sup2", 178}, {"sup3", 179}, {"acute", 180}, {"micro", 181}, {"para", 182}, {"middot", 183}, {"cedil", 184},
    {"sup1", 185}, {"ordm", 186}, {"raquo", 187}, {"frac14", 188}, {"frac12", 189}, {"frac34", 190}, {"iquest", 191},
    {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194}, {"Atilde", 195}, {"Auml", 196}, {"Aring", 197}, {"AElig", 198},
    {"Ccedil", 199}, {"Egrave", 200}, {"Eacute", 201}, {"Ecirc", 202}, {"Euml", 203}, {"Igrave", 204},
    {"Iacute", 205}, {"Icirc", 206}, {"Iuml", 207}, {"ETH", 208}, {"Ntilde", 209}, {"Ograve", 210}, {"Oacute", 211},
    {"Ocirc", 212}, {"Otilde", 213}, {"Ouml", 214}, {"times", 215}, {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218},
    {"Ucirc", 219}, {"Uuml", 220}, {"Yacute", 221}, {"THORN", 222}, {"szlig", 223}, {"agrave", 224}, {"aacute", 225},
    {"acirc", 226}, {"atilde", 227}, {"auml", 228}, {"aring", 229}, {"aelig", 230}, {"ccedil", 231}, {"egrave", 232},
    {"eacute", 233}, {"ecirc", 234}, {"euml", 235}, {"igrave", 236}, {"iacute", 237}, {"icirc", 238}, {"iuml", 239},
    {"eth", 240}, {"ntilde", 241}, {"ograve", 242}, {"oacute", 243}, {"ocirc", 244}, {"otilde", 245}, {"ouml", 246},
    {"divide", 247}, {"oslash", 248}, {"ugrave", 249}, {"uacute", 250}, {"ucirc", 251}, {"uuml", 252},
    {"yacute", 253}, {"thorn", 254}, {"yuml", 255}, {"OElig", 338}, {"oelig", 339}, {"Scaron", 352}, {"scaron", 353},
    {"Yuml", 376}, {"fnof", 402}, {"circ", 710}, {"tilde", 732}, {"Alpha", 913}, {"Beta", 914}, {"Gamma", 915},
    {"Delta", 916}, {"Epsilon", 917}, {"Zeta", 918}, {"Eta", 919}, {"Theta", 920}, {"Iota", 921}, {"Kappa", 922},
    {"Lambda", 923}, {"Mu", 924}, {"Nu", 925}, {"Xi", 926}, {"Omicron", 927}, {"Pi", 928}, {"Rho", 929},
    {"Sigma", 931}, {"Tau", 932}, {"Upsilon", 933}, {"Phi", 934}, {"Chi", 935}, {"Psi", 936}, {"Omega", 937},
    {"alpha", 945}, {"beta", 946}, {"gamma", 947}, {"delta", 948}, {"epsilon", 949}, {"zeta", 950}, {"eta", 951},
    {"theta", 952}, {"iota", 953}, {"kappa", 954}, {"lambda", 955}, {"mu", 956}, {"nu", 957}, {"xi", 958},
    {"omicron", 959}, {"pi", 960}, {"rho", 961}, {"sigmaf", 962}, {"sigma", 963}, {"tau", 964}, {"upsilon", 965},
    {"phi", 966}, {"chi", 967}, {"psi", 968}, {"omega", 969}, {"thetasym", 977}, {"upsih", 978}, {"piv", 982},
    {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205}, {"lrm", 8206}, {"rlm", 8207},
    {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216}, {"rsquo", 8217}, {"sbquo", 8218}, {"ldquo", 8220},
    {"rdquo", 8221}, {"bdquo", 8222}, {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226}, {"hellip", 8230},
    {"permil", 8240}, {"prime", 8242}, {"Prime", 8243}, {"lsaquo", 8249}, {"rsaquo", 8250}, {"oline", 8254},
    {"frasl", 8260}, {"euro", 8364}, {"image", 8465}, {"weierp", 8472}, {"real", 8476}, {"trade", 8482},
    {"alefsym", 8501}, {"larr", 8592}, {"uarr", 8593}, {"rarr", 8594}, {"darr", 8595}, {"harr", 8596},
    {"crarr", 8629}, {"lArr", 8656}, {"uArr", 8657}, {"rArr", 8658}, {"dArr", 8659}, {"hArr", 8660}, {"forall", 8704},
    {"part", 8706}, {"exist", 8707}, {"empty", 8709}, {"nabla", 8711}, {"isin", 8712}, {"notin", 8713}, {"ni", 8715},
    {"prod", 8719}, {"sum", 8721}, {"minus", 8722}, {"lowast", 8727}, {"radic", 8730}, {"prop", 8733},
    {"infin", 8734}, {"ang", 8736}, {"and", 8743}, {"or", 8744}, {"cap", 8745}, {"cup", 8746}, {"int", 8747},
    {"there4", 8756}, {"sim", 8764}, {"cong", 8773}, {"asymp", 8776}, {"ne", 8800}, {"equiv", 8801}, {"le", 8804},
    {"ge", 8805}, {"sub", 8834}, {"sup", 8835}, {"nsub", 8836}, {"sube", 8838}, {"supe", 8839}, {"oplus", 8853},
    {"otimes", 8855}, {"perp", 8869}, {"sdot", 8901}, {"lceil", 8968}, {"rceil", 8969}, {"lfloor", 8970},
    {"rfloor", 8971}, {"lang", 9001}, {"rang", 9002}, {"loz", 9674}, {"spades", 9824}, {"clubs", 9827},
    {"hearts", 9829}, {"diams", 9830},
};

/// Where a colour has two names, the first is used.
constexpr NamedColor gColorHtmlNames[] = {
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000}, {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A}, {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E}, {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C}, {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B}, {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400}, {"darkkhaki", 0xBDB76B}, {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC}, {"darkred", 0x8B0000}, {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F}, {"darkslateblue", 0x483D8B}, {"darkslategray", 0x2F4F4F}, {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3}, {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969},
    {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0}, {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF}, {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"green", 0x008000}, {"greenyellow", 0xADFF2F},
    {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4}, {"indianred", 0xCD5C5C}, {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA}, {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD}, {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgreen", 0x90EE90}, {"lightgrey", 0xD3D3D3}, {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA}, {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899},
    {"lightsteelblue", 0xB0C4DE}, {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD}, {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB}, {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A}, {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585}, {"midnightblue", 0x191970}, {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD}, {"navy", 0x000080}, {"oldlace", 0xFDF5E6}, {"olive", 0x808000},
    {"olivedrab", 0x6B8E23}, {"orange", 0xFFA500}, {"orangered", 0xFF4500}, {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA}, {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB}, {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"red", 0xFF0000}, {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513}, {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE}, {"sienna", 0xA0522D}, {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD}, {"slategray", 0x708090}, {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8}, {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3}, {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32},
};
// clang-format on

/// A length byte, at most 60 characters and a zero.
uint8_t gHtmlName[62];

// The text is written behind the length byte with a zero after it, so from the second byte on it
// also reads as a C string. The argument goes to snprintf as it is and must have the type that the
// format wants: a C string for %s, an int for %d and %c, an unsigned int for %X.
template <class Argument>
const uint8_t* Answer(const char* format, Argument argument)
{
    char* text = reinterpret_cast<char*>(gHtmlName + 1);
    // snprintf answers the length that the text would have uncut, so the length byte is right only
    // for texts that fit. The longest one here is "lightgoldenrodyellow" with 20 characters; new
    // names and formats must stay within 60.
    gHtmlName[0] = static_cast<uint8_t>(std::snprintf(text, sizeof gHtmlName - 1, format, argument));
    return gHtmlName;
}

} // namespace

// The cases are tried in turn: a letter or digit, a named entity, another ASCII character from the
// space on, a return, and a number for what is left. So 'A' gives "A", '<' gives "&lt;", '+' gives
// "+" and a line feed gives "&#10;".
const uint8_t* GetUniCharHtmlName(char16_t character)
{
    // The entities below 0x7F are punctuation, so letters and digits are plain.
    if ((character >= u'0' && character <= u'9') || (character >= u'A' && character <= u'Z')
        || (character >= u'a' && character <= u'z')) {
        // This needs neither the search nor snprintf, but must leave the buffer as Answer does:
        // length, text, zero.
        gHtmlName[0] = 1;
        gHtmlName[1] = static_cast<uint8_t>(character);
        gHtmlName[2] = 0;
        return gHtmlName;
    }
    // This finds the first entity whose code isn't below the character, which may be another one:
    // 930 has no entity and lands on Sigma with 931, so the codes are compared before the name is
    // used. Above 9830, the last code, the search gives the end.
    const Entity* entity = std::ranges::lower_bound(gUniCharNames, character, {}, &Entity::code);
    if (entity != std::end(gUniCharNames) && entity->code == character)
        return Answer("&%s;", entity->name);
    // This comes after the search because '&', '<', '>' and the double quote are in this range too
    // and must go out as entities.
    if (character >= u' ' && character <= 0x7F)
        return Answer("%c", int{character});
    if (character == u'\r')
        return Answer("%s", "<br>");
    return Answer("&#%d;", int{character});
}

// A caller that walks a text moves on by `taken` after each call. It has to stop at the end by
// itself: empty units answer "&#0;" and take 0, so a loop would stay where it is.
const uint8_t* GetHtmlNameAt(std::u16string_view units, size_t& taken)
{
    // No entity has this code, so it goes out as "&#65533;".
    constexpr char16_t kReplacement = 0xFFFD;
    const auto isHigh = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto isLow = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    taken = units.empty() ? 0 : 1;
    if (units.empty() || (!isHigh(units[0]) && !isLow(units[0])))
        return GetUniCharHtmlName(units.empty() ? u'\0' : units[0]);
    // A low surrogate in front, a high one at the end and a high one without a low one behind it
    // all end here. Of 0xD800 and 'a', only the first unit is taken, and the next call gives the
    // 'a'.
    if (!isHigh(units[0]) || units.size() < 2 || !isLow(units[1]))
        return GetUniCharHtmlName(kReplacement);
    taken = 2;
    // Each half carries ten bits, the high one the upper ten, counted from 0x10000. For 0xD83D
    // 0xDE00 that is 0x10000 + 0xF400 + 0x200 = 0x1F600, written as "&#128512;".
    const int32_t codePoint = 0x10000 + ((units[0] - 0xD800) << 10) + (units[1] - 0xDC00);
    return Answer("&#%d;", codePoint);
}

const uint8_t* GetColorHtmlName(uint32_t color, bool quoted)
{
    // Red and blue change places, green stays, and the top byte is dropped: 0x0000A5FF becomes
    // 0xFFA500, which is "orange".
    const uint32_t rgb = (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
    // The names by colour, the first of two names ahead, so that a search finds the one that the list puts first.
    static const auto byColor = [] {
        std::array<NamedColor, std::size(gColorHtmlNames)> sorted;
        std::ranges::copy(gColorHtmlNames, sorted.begin());
        // The sort must be stable to keep the list's order among equal colours: 0x00FFFF has
        // "aqua" and then "cyan", and lower_bound takes the first.
        std::ranges::stable_sort(sorted, {}, &NamedColor::rgb);
        return sorted;
    }();
    const NamedColor* named = std::ranges::lower_bound(byColor, rgb, {}, &NamedColor::rgb);
    if (named != byColor.end() && named->rgb == rgb)
        return Answer("%s", named->name);
    // The number is padded to six digits, so a colour of 0x00010000 gives "#000001".
    return Answer(quoted ? "\"#%06X\"" : "#%06X", rgb);
}
