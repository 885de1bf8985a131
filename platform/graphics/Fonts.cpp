/*
 * Looks up font families in one constant table, either by name or by number. Every lookup by
 * number goes through `FindFamily`, which first swaps the two placeholder numbers for real
 * families, so a name and a typeface asked for the same number come from the same row. Nothing
 * here changes at run time, so calls need no order.
 */
#include "platform/graphics/Fonts.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

constexpr int16_t kGeneva = 3;
constexpr int16_t kLucidaGrande = 1024;

// The numbers below 1024 are those by which old pictures and documents know these families.
constexpr FontFamily kFamilies[] = {
    {"Arial", 2001, Typeface::Sans},
    {"Arial Narrow", 2002, Typeface::Narrow},
    {"Charcoal", 2003, Typeface::Sans},
    {"Chicago", 2004, Typeface::Sans},
    {"Courier", 22, Typeface::Mono},
    {"Courier New", 2005, Typeface::Mono},
    {"Geneva", kGeneva, Typeface::Sans},
    {"Georgia", 2006, Typeface::Serif},
    {"Helvetica", 21, Typeface::Sans},
    {"Liberation Mono", 2007, Typeface::Mono},
    {"Liberation Sans", 2008, Typeface::Sans},
    {"Liberation Sans Narrow", 2009, Typeface::Narrow},
    {"Liberation Serif", 2010, Typeface::Serif},
    {"Lucida Grande", kLucidaGrande, Typeface::Sans},
    {"Monaco", 4, Typeface::Mono},
    {"New York", 2, Typeface::Serif},
    {"Palatino", 16, Typeface::Serif},
    {"Tahoma", 2011, Typeface::Sans},
    {"Times", 20, Typeface::Serif},
    {"Times New Roman", 2012, Typeface::Serif},
    {"Verdana", 2013, Typeface::Sans},
};

// Gives null for a number outside the table. `kSystemFont` (0) becomes 1024 and finds Lucida
// Grande; `kApplicationFont` (1) becomes 3 and finds Geneva.
const FontFamily* FindFamily(int16_t number)
{
    if (number == kSystemFont || number == kApplicationFont)
        number = number == kSystemFont ? GetSysFont() : GetAppFont();
    const auto found = std::ranges::find(kFamilies, number, &FontFamily::number);
    return found == std::end(kFamilies) ? nullptr : found;
}

} // namespace

std::span<const FontFamily> GetFontFamilies()
{
    return kFamilies;
}

int16_t GetFNum(std::string_view name)
{
    // The parameter is unsigned because `std::tolower` is undefined for the negative values that a
    // plain `char` can hold.
    const auto lower = [](unsigned char character) { return std::tolower(character); };
    for (const FontFamily& family : kFamilies) {
        if (std::ranges::equal(family.name, name, {}, lower, lower))
            return family.number;
    }
    // No row has the number 0, so this answer can't be mistaken for a family that was found.
    return kSystemFont;
}

std::string_view GetFontName(int16_t number)
{
    const FontFamily* family = FindFamily(number);
    return family ? family->name : std::string_view();
}

int16_t GetSysFont()
{
    return kLucidaGrande;
}

int16_t GetAppFont()
{
    return kGeneva;
}

Typeface GetTypeface(int16_t number)
{
    const FontFamily* family = FindFamily(number);
    return family ? family->typeface : Typeface::Sans;
}

} // namespace platform
