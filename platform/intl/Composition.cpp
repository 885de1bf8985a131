/*
 * One table of marks serves both directions. JoinMark finds a letter among the plain ones and
 * returns its counterpart at the same position; BaseLetter goes the other way. Compose walks the
 * text once and joins each unit to the last one written where it can, so several marks build up on
 * one letter.
 */
#include "platform/intl/Composition.h"

namespace platform {

namespace {

/// A combining mark, the letters that take it, and what each becomes.
struct Mark {
    char16_t code;
    // Must run parallel to the marked letters, one for one, as a position found in either is used
    // in the other without a check.
    std::u16string_view plain;
    std::u16string_view marked;
};

// Sorted by rising code, because JoinMark stops at the first row whose code is greater than the
// one it seeks.
constexpr Mark kMarks[] = {
    {0x0300, u"AEIOUaeiouÜüNnĒēŌōWwÂâĂăÊêÔôƠơƯưYy", u"ÀÈÌÒÙàèìòùǛǜǸǹḔḕṐṑẀẁẦầẰằỀềỒồỜờỪừỲỳ"},
    {0x0301, u"AEIOUYaeiouyCcLlNnRrSsZzÜüGgÅåÆæØøÇçĒēÏïKkMmÕõŌōPpŨũWwÂâĂăÊêÔôƠơƯư",
     u"ÁÉÍÓÚÝáéíóúýĆćĹĺŃńŔŕŚśŹźǗǘǴǵǺǻǼǽǾǿḈḉḖḗḮḯḰḱḾḿṌṍṒṓṔṕṸṹẂẃẤấẮắẾếỐốỚớỨứ"},
    {0x0302, u"AEIOUaeiouCcGgHhJjSsWwYyZzẠạẸẹỌọ", u"ÂÊÎÔÛâêîôûĈĉĜĝĤĥĴĵŜŝŴŵŶŷẐẑẬậỆệỘộ"},
    {0x0303, u"ANOanoIiUuVvÂâĂăEeÊêÔôƠơƯưYy", u"ÃÑÕãñõĨĩŨũṼṽẪẫẴẵẼẽỄễỖỗỠỡỮữỸỹ"},
    {0x0304, u"AaEeIiOoUuÜüÄäȦȧÆæǪǫÖöÕõȮȯYyGgḶḷṚṛ", u"ĀāĒēĪīŌōŪūǕǖǞǟǠǡǢǣǬǭȪȫȬȭȰȱȲȳḠḡḸḹṜṝ"},
    {0x0306, u"AaEeGgIiOoUuȨȩẠạ", u"ĂăĔĕĞğĬĭŎŏŬŭḜḝẶặ"},
    {0x0307, u"CcEeGgIZzAaOoBbDdFfHhMmNnPpRrSsŚśŠšṢṣTtWwXxYyſ", u"ĊċĖėĠġİŻżȦȧȮȯḂḃḊḋḞḟḢḣṀṁṄṅṖṗṘṙṠṡṤṥṦṧṨṩṪṫẆẇẊẋẎẏẛ"},
    {0x0308, u"AEIOUaeiouyYHhÕõŪūWwXxt", u"ÄËÏÖÜäëïöüÿŸḦḧṎṏṺṻẄẅẌẍẗ"},
    {0x0309, u"AaÂâĂăEeÊêIiOoÔôƠơUuƯưYy", u"ẢảẨẩẲẳẺẻỂểỈỉỎỏỔổỞởỦủỬửỶỷ"},
    {0x030A, u"AaUuwy", u"ÅåŮůẘẙ"},
    {0x030B, u"OoUu", u"ŐőŰű"},
    {0x030C, u"CcDdEeLlNnRrSsTtZzAaIiOoUuÜüGgKkƷʒjHh", u"ČčĎďĚěĽľŇňŘřŠšŤťŽžǍǎǏǐǑǒǓǔǙǚǦǧǨǩǮǯǰȞȟ"},
    {0x030F, u"AaEeIiOoRrUu", u"ȀȁȄȅȈȉȌȍȐȑȔȕ"},
    {0x0311, u"AaEeIiOoRrUu", u"ȂȃȆȇȊȋȎȏȒȓȖȗ"},
    {0x031B, u"OoUu", u"ƠơƯư"},
    {0x0323, u"BbDdHhKkLlMmNnRrSsTtVvWwZzAaEeIiOoƠơUuƯưYy", u"ḄḅḌḍḤḥḲḳḶḷṂṃṆṇṚṛṢṣṬṭṾṿẈẉẒẓẠạẸẹỊịỌọỢợỤụỰựỴỵ"},
    {0x0324, u"Uu", u"Ṳṳ"},
    {0x0325, u"Aa", u"Ḁḁ"},
    {0x0326, u"SsTt", u"ȘșȚț"},
    {0x0327, u"CcGgKkLlNnRrSsTtEeDdHh", u"ÇçĢģĶķĻļŅņŖŗŞşŢţȨȩḐḑḨḩ"},
    {0x0328, u"AaEeIiUuOo", u"ĄąĘęĮįŲųǪǫ"},
    {0x032D, u"DdEeLlNnTtUu", u"ḒḓḘḙḼḽṊṋṰṱṶṷ"},
    {0x032E, u"Hh", u"Ḫḫ"},
    {0x0330, u"EeIiUu", u"ḚḛḬḭṴṵ"},
    {0x0331, u"BbDdKkLlNnRrTtZzh", u"ḆḇḎḏḴḵḺḻṈṉṞṟṮṯẔẕẖ"},
};

constexpr char16_t kFirstMarkedLetter = 0xC0;

} // namespace

char16_t JoinMark(char16_t letter, char16_t markCode)
{
    for (const Mark& mark : kMarks) {
        if (mark.code > markCode)
            break;
        if (mark.code != markCode)
            continue;
        if (const size_t index = mark.plain.find(letter); index != mark.plain.npos)
            return mark.marked[index];
    }
    return 0;
}

std::u16string Compose(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (const char16_t unit : text) {
        // 'A', 0x0302, 0x0301 becomes 'Â' and then 'Ấ'. A mark that doesn't join is kept as it is,
        // and marks after it are then tried against that mark, no longer against the letter.
        if (const char16_t joined = result.empty() ? u'\0' : JoinMark(result.back(), unit))
            result.back() = joined;
        else
            result += unit;
    }
    return result;
}

char16_t BaseLetter(char16_t unit)
{
    // No marked letter in the table lies below this, so plain ASCII skips the search.
    if (unit < kFirstMarkedLetter)
        return unit;
    for (const Mark& mark : kMarks) {
        // A letter may carry two marks, and each round takes one off: 'Ấ' gives 'Â', which gives
        // 'A'. Letters such as 'Ø' appear only on the plain side and come back unchanged.
        if (const size_t index = mark.marked.find(unit); index != mark.marked.npos)
            return BaseLetter(mark.plain[index]);
    }
    return unit;
}

} // namespace platform
