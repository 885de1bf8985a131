/*
 * Turns a Mac font number into the id of a font name: a sorted table answers numbers met before,
 * and for others the system's name is found in the list or added.
 */
#include "model/styles/tbFontNameList.h"

#include "system/services/VSystem.h"

uint16_t tbMacFontList::FindMacFont(uint16_t number, int32_t* position) const
{
    const std::span<const tbMacFont> fonts = Items();
    const auto found = std::ranges::lower_bound(fonts, number, {}, &tbMacFont::fNumber);
    // Counted from 1: with 3 and 20 in the table, 9 gives position 2, which keeps the ascending
    // order that the binary search needs.
    if (position)
        *position = static_cast<int32_t>(found - fonts.begin()) + 1;
    return found != fonts.end() && found->fNumber == number ? found->fFontID : 0;
}

tbFontNameList::tbFontNameList(const tbFontNameList& other)
    : tbNamedList(other)
{
}

tbFontNameList& tbFontNameList::operator=(const tbFontNameList& other)
{
    tbNamedList::operator=(other);
    return *this;
}

uint16_t tbFontNameList::AddMacFont(uint16_t number)
{
    int32_t position = 0;
    if (const uint16_t known = fMacFonts.FindMacFont(number, &position))
        return known;

    VStr<tbFontName::kMaxLength> name;
    gSystem->MacGetFontName(static_cast<int16_t>(number), name);
    const uint16_t id = AddFontName(name);
    fMacFonts.AddMacFont(number, id, position);
    return id;
}

void tbFontNameList::Destroy(ListDestroy mode)
{
    tbNamedList::Destroy(mode);
    fMacFonts.Destroy(mode);
}
