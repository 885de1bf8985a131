#include "workbench/data/Names.h"

#include "platform/intl/Encodings.h"
#include "platform/intl/TextOrder.h"

namespace workbench {

std::string FoldName(std::string_view name)
{
    std::string folded(name);
    for (char& character : folded) {
        const char16_t upper = platform::UpperCaseOf(platform::MacRomanToUnicode(uint8_t(character)));
        character = char(platform::UnicodeToMacRoman(upper).value_or(character));
    }
    return folded;
}

VariableName::VariableName(std::string_view spelt)
{
    const size_t prefix = spelt.starts_with("<>") ? 2 : spelt.starts_with(wire::kInterprocessMark) ? 1 : 0;
    name = spelt.substr(prefix);
    interprocess = prefix > 0;
}

} // namespace workbench
