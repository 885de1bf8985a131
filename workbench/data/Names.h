// The host's names are Mac Roman, and case does not count in them.
#pragma once

#include "wire/VariableBlock.h"

#include <string>
#include <string_view>

namespace workbench {

/// The form in which a name is a key.
std::string FoldName(std::string_view name);

struct VariableName {
    /// As the language spells it: "<>" or the lozenge marks an interprocess variable.
    VariableName(std::string_view spelt);
    VariableName(const char* spelt)
        : VariableName(std::string_view(spelt))
    {
    }
    VariableName(const std::string& spelt)
        : VariableName(std::string_view(spelt))
    {
    }
    VariableName(std::string_view bare, bool isInterprocess)
        : name(bare)
        , interprocess(isInterprocess)
    {
    }

    std::string Key() const { return (interprocess ? "<>" : "") + FoldName(name); }

    std::string name;
    bool interprocess = false;
};

} // namespace workbench
