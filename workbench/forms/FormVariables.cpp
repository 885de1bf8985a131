/*
 * Keeps the values behind a form's objects under folded names, and calls an object's `onSet` once
 * `Set` has stored the new value. A wildcard switch acts on the variables at hand and stays as a
 * rule. A variable made later runs through the rules in order, so the newest match wins.
 */
#include "workbench/forms/FormVariables.h"

#include "platform/intl/Encodings.h"
#include "platform/intl/TextOrder.h"
#include "workbench/data/Names.h"

#include <algorithm>

namespace workbench {

namespace {

constexpr char kWildcard = '@';

std::u16string WithoutCase(std::string_view text)
{
    std::u16string letters = platform::UTF8ToUTF16(text);
    std::ranges::transform(letters, letters.begin(), [](char16_t letter) { return platform::UpperCaseOf(letter); });
    return letters;
}

} // namespace

void FormVariable::Set(Value newValue)
{
    value = std::move(newValue);
    if (onSet)
        onSet();
}

void FormVariable::Fill(std::vector<std::string> newItems)
{
    isArray = true;
    items = std::move(newItems);
    Set(0);
}

int32_t FormVariable::Find(std::string_view text, int32_t start) const
{
    // A start past the end, such as 9 for 3 items, is clamped to 4 and finds nothing.
    const auto first = items.begin() + (std::clamp(start, 1, Count() + 1) - 1);
    auto found = std::find(first, items.end(), text);
    // Among "abc" and "ABC", "ABC" gives 2 in the first pass, while "Abc" gets here and gives 1.
    if (found == items.end())
        found = std::ranges::find(first, items.end(), WithoutCase(text), WithoutCase);
    return found == items.end() ? 0 : int32_t(found - items.begin()) + 1;
}

FormVariable& FormVariables::operator[](std::string_view name)
{
    const auto [place, isNew] = fVariables.try_emplace(FoldName(name));
    for (const Rule& rule : fRules) {
        if (isNew && place->first.starts_with(rule.prefix))
            place->second.*rule.which = rule.on;
    }
    return place->second;
}

void FormVariables::SetSwitch(std::string_view name, bool FormVariable::*which, bool on)
{
    if (!name.ends_with(kWildcard)) {
        (*this)[name].*which = on;
        return;
    }
    const std::string prefix = FoldName(name.substr(0, name.size() - 1));
    // Adding the rule anew at the end lets it override overlapping prefixes given earlier.
    std::erase_if(fRules, [&](const Rule& rule) { return rule.prefix == prefix && rule.which == which; });
    fRules.push_back({prefix, which, on});
    for (auto& [key, variable] : fVariables) {
        if (key.starts_with(prefix))
            variable.*which = on;
    }
}

} // namespace workbench
