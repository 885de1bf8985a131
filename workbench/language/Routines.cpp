#include "workbench/language/Routines.h"

#include "workbench/data/Names.h"

namespace workbench {

namespace {

/// A method may call the plug-in, which may call a method.
constexpr int32_t kDeepestCall = 48;

} // namespace

int32_t Routines::Define(std::string_view name, Function function)
{
    const auto [entry, isNew] = fNumbers.try_emplace(FoldName(name), int32_t(fRoutines.size() + 1));
    if (isNew)
        fRoutines.emplace_back();
    fRoutines[entry->second - 1] = {std::string(name), std::move(function)};
    return entry->second;
}

int32_t Routines::NumberOf(std::string_view name) const
{
    const auto entry = fNumbers.find(FoldName(name));
    return entry == fNumbers.end() ? 0 : entry->second;
}

std::string_view Routines::NameOf(int64_t number) const
{
    // Without a copy, the host's answer can't fail for want of memory.
    return number >= 1 && number <= std::ssize(fRoutines) ? std::string_view(fRoutines[number - 1].name) : "";
}

Value Routines::Call(int64_t number, std::span<const Value> arguments)
{
    if (NameOf(number).empty())
        throw LanguageError("There is no such method.");
    if (fDepth >= kDeepestCall)
        throw LanguageError("Methods call each other too deeply.");

    struct Nesting {
        int32_t& depth;
        ~Nesting() { --depth; }
    } nesting{++fDepth};
    const Function function = fRoutines[number - 1].function; // It may define itself anew while it runs.
    return function(arguments);
}

} // namespace workbench
