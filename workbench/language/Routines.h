// A list of functions that can be called by name or number: the host's methods, or its commands.
#pragma once

#include "workbench/data/Value.h"

#include <deque>
#include <functional>
#include <span>
#include <stdexcept>
#include <unordered_map>

namespace workbench {

/// A line of host language that can't be read or has no meaning.
struct LanguageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Routines {
public:
    using Function = std::function<Value(std::span<const Value> arguments)>;

    /// Numbers count from 1. A name that is defined again keeps its number.
    int32_t Define(std::string_view name, Function);

    /// 0, or an empty name, for none.
    int32_t NumberOf(std::string_view name) const;
    /// Lasts until the next `Define`.
    std::string_view NameOf(int64_t number) const;

    /// Throws LanguageError for an unknown number or calls nested too deep, and whatever the function throws.
    Value Call(int64_t number, std::span<const Value> arguments);

private:
    struct Routine {
        std::string name;
        Function function;
    };

    std::deque<Routine> fRoutines;
    std::unordered_map<std::string, int32_t> fNumbers;
    int32_t fDepth = 0;
};

} // namespace workbench
