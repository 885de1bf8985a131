// What the objects of a form show. The variables exist before the form opens, and also for names that it lacks.
// Names are compared without case. Texts are UTF-8.
#pragma once

#include "wire/SelectionRequest.h"
#include "workbench/data/Value.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace wire {
struct AreaParams;
}

namespace workbench {

struct FormVariable {
    /// Of an array: its current element, 0 for none.
    int32_t Long() const { return ToLong(value); }
    double Real() const { return ToReal(value); }
    std::string Text() const { return ToText(value); }
    void Set(Value newValue);

    int32_t Count() const { return int32_t(items.size()); }
    /// Empty outside the array.
    std::string Item(int32_t index) const { return index >= 1 && index <= Count() ? items[index - 1] : ""; }
    std::string CurrentItem() const { return Item(Long()); }
    /// Leaves no element current.
    void Fill(std::vector<std::string> newItems);
    /// An item that is the same in every letter goes before one that differs in case; 0 for none.
    int32_t Find(std::string_view text, int32_t start = 1) const;

    Value value;
    bool isArray = false;
    std::vector<std::string> items;
    /// Of a tree, whose items are "[Table]" and "[Table]Field": what each stands for, in true numbers.
    std::vector<wire::FieldRef> fields;

    bool enabled = true;
    bool visible = true;
    bool enterable = true;
    bool threeState = false;
    std::optional<double> minimum;
    std::optional<double> maximum;
    std::string format;
    std::function<void(wire::AreaParams&)> areaHandler;

    /// The object's, to hear of `Set`.
    std::function<void()> onSet;
};

class FormVariables {
public:
    /// Makes the variable if need be. It stays where it is.
    FormVariable& operator[](std::string_view name);

    /// A name that ends in "@" stands for all that begin like it, also for those that are made later.
    void SetSwitch(std::string_view name, bool FormVariable::*which, bool on);

    int16_t page = 1;

private:
    struct Rule {
        std::string prefix;
        bool FormVariable::*which;
        bool on;
    };

    std::map<std::string, FormVariable> fVariables;
    std::vector<Rule> fRules;
};

} // namespace workbench
