// The font families.

#include "core/values/VArrayString.h"
#include "platform/graphics/Fonts.h"
#include "platform/theme/Theme.h"
#include "system/services/VSystem.h"

namespace {

bool IsHidden(const VText& name)
{
    return name[1] == u'%' || name[1] == u'.';
}

} // namespace

void VSystem::BuildFontList()
{
    // The platform gives its families sorted, and they have no other names than these.
    fFonts.clear();
    for (const platform::FontFamily& family : platform::GetFontFamilies()) {
        VText name;
        name.FromMacBytes(family.name);
        // Comparing with the previous name is enough because the list is sorted. Of several
        // families with one name, the first keeps its number.
        if (fFonts.empty() || fFonts.back().name != name)
            fFonts.push_back({std::move(name), family.number});
    }
    // The stable form keeps the sorted order within the visible and the hidden group.
    std::ranges::stable_partition(fFonts, [](const FontFamily& family) { return !IsHidden(family.name); });

    fFontNames->Clear();
    for (const FontFamily& family : fFonts) {
        // Hidden families are left out of the list of names only. They stay in `fFonts`, so their
        // names and numbers can still be looked up.
        if (!IsHidden(family.name))
            fFontNames->AppendString(family.name);
    }
    fTypographicNames->Copy(fFontNames.get());
}

int16_t VSystem::MacGetFontNum(const VString& name) const
{
    const auto found = std::ranges::find_if(fFonts, [&](const FontFamily& family) { return name == family.name; });
    return found != fFonts.end() ? found->number : platform::GetFNum(name.ToBytes());
}

void VSystem::MacGetFontName(int16_t number, VString& name) const
{
    // These two numbers stand for whichever font is current, so they are replaced by its real
    // number before the search.
    if (number == platform::kSystemFont)
        number = platform::GetSysFont();
    else if (number == platform::kApplicationFont)
        number = platform::GetAppFont();
    // A number dropped as a duplicate name isn't in the table, so the platform has to name it.
    if (const auto found = std::ranges::find(fFonts, number, &FontFamily::number); found != fFonts.end())
        name = found->name;
    else
        name.FromMacBytes(platform::GetFontName(number));
}

int16_t VSystem::MacGetSysFontSize()
{
    return platform::GetThemeFont(platform::kThemeSystemFont).size;
}
