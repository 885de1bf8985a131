// The commands that say which host commands, methods and variables the formulas of an area may reach while the area
// is closed to outside calls. The lists sort themselves, so that each test is a search.

#include "area/tbAreaCommandContext.h"
#include "core/values/VArrays.h"
#include "host/VEngine.h"

namespace {

/// Host numbers start at 1; 0 is what the host answers for a name that it doesn't know.
constexpr int16_t kUnknownName = 0;

/// The list keeps itself sorted once it is whole: sorting it again after each element would cost the square of its
/// length.
std::unique_ptr<VArrayWord> Sorted(std::unique_ptr<VArrayWord> words)
{
    words->SetAutoSort(true);
    return words;
}

void RequireStrings(const tbAreaCommandContext& view, const VariableBlock& names)
{
    view.Require(VEngine::IsStringArray(names), TBLanguageErrorKind::kStringArrayExpected);
}

/// The names of the first elements of the list, as many as the host's array has.
template <class Name>
void WriteNames(const VArrayWord& list, VariableBlock& names, Name name)
{
    const int32_t count = std::min(list.GetCount(), VEngine::GetArrayCount(names));
    for (int32_t position = 1; position <= count; ++position) {
        VText text;
        name(text, list.GetWord(position));
        VEngine::SetArrayString(names, position, text);
    }
}

} // namespace

void tbPackage::tbSetAllowedCommands(AreaRef area, VariableBlock& commands)
{
    const tbAreaCommandContext view(this, area);
    const bool numbers = VEngine::IsNumericArray(commands);
    view.Require(numbers || VEngine::IsStringArray(commands), TBLanguageErrorKind::kBadArrayType);
    auto list = std::make_unique<VArrayWord>();
    for (int32_t position = 1; position <= VEngine::GetArrayCount(commands); ++position) {
        const std::unique_ptr<VValue> element = VEngine::GetArrayValue(commands, position);
        if (!element)
            continue;
        VText name;
        element->ToString(name);
        const int16_t number = numbers ? static_cast<int16_t>(element->GetLong()) : gEngine->GetQxCommandID(name);
        // A misspelt name must not stand for the number that every other text is looked up as.
        if (number != kUnknownName)
            list->AppendWord(number);
    }
    view->SetAllowedCommands(Sorted(std::move(list)));
}

void tbPackage::tbGetAllowedCommands(AreaRef area, VariableBlock& commands)
{
    const tbAreaCommandContext view(this, area);
    const bool numbers = VEngine::IsNumericArray(commands);
    view.Require(numbers || VEngine::IsStringArray(commands), TBLanguageErrorKind::kBadArrayType);
    const VArrayWord* list = view->GetAllowedCommands();
    if (!list)
        return;
    if (numbers)
        gEngine->VariableFromValue(*list, commands);
    else
        WriteNames(*list, commands, [](VText& name, int16_t number) { gEngine->GetQxCommandName(name, number); });
}

void tbPackage::tbSetAllowedMethods(AreaRef area, VariableBlock& names)
{
    const tbAreaCommandContext view(this, area);
    RequireStrings(view, names);
    auto list = std::make_unique<VArrayWord>();
    for (int32_t position = 1; position <= VEngine::GetArrayCount(names); ++position) {
        const std::unique_ptr<VValue> element = VEngine::GetArrayValue(names, position);
        if (!element)
            continue;
        VText name;
        element->ToString(name);
        if (const int16_t number = gEngine->GetUserMethodID(name); number != kUnknownName)
            list->AppendWord(number);
    }
    view->SetAllowedMethods(Sorted(std::move(list)));
}

void tbPackage::tbGetAllowedMethods(AreaRef area, VariableBlock& names)
{
    const tbAreaCommandContext view(this, area);
    RequireStrings(view, names);
    if (const VArrayWord* list = view->GetAllowedMethods())
        WriteNames(*list, names, [](VText& name, int16_t number) { gEngine->GetUserMethodName(name, number); });
}

void tbPackage::tbSetAllowedVariables(AreaRef area, VariableBlock& names)
{
    const tbAreaCommandContext view(this, area);
    RequireStrings(view, names);
    std::unique_ptr<VValue> value = VEngine::VariableToValue(names);
    auto* strings = dynamic_cast<VArrayString*>(value.get());
    auto list = std::make_unique<VArrayString>();
    if (strings)
        list->Copy(strings);
    list->SetAutoSort(true);
    view->SetAllowedVariables(std::move(list));
}

void tbPackage::tbGetAllowedVariables(AreaRef area, VariableBlock& names)
{
    const tbAreaCommandContext view(this, area);
    RequireStrings(view, names);
    if (const VArrayString* list = view->GetAllowedVariables())
        gEngine->VariableFromValue(*list, names);
}
