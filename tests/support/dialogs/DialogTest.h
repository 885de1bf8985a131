// A document in a whole workbench, whose forms the test works through `FormScript`. Cells are named as in a formula,
// and texts are UTF-8.
#pragma once

#include "host/package/VPackage.h"
#include "tests/support/model/SheetTest.h"
#include "tests/support/workbench/WorkbenchTest.h"
#include "workbench/forms/FormScript.h"

namespace test {

/// Only for the areas that a form holds.
class FormPackage : public VPackage {
public:
    using VPackage::VPackage;
    void DoLanguageCommand(int32_t, void*, void*) override {}
};

class DialogTest : public WorkbenchTest {
    ToolboxSession fToolbox{bench.host};
    FormPackage fFormPackage{bench.host.GetStartupBlock()};

public:
    using Form = workbench::Form;
    using FormScript = workbench::FormScript;

    /// As the user would type it.
    void Enter(const char* cell, std::string_view text);
    std::string Shown(const char* cell);
    void Select(const char* range);
    /// What a language call sets the host's OK variable to; nothing while it is untouched.
    std::optional<int32_t> VariableOK();
    /// Whether an entry of the form shows its whole text, and a column of a list every item whole.
    static bool ShowsWhole(Form& form, std::string_view entry);
    static bool ShowsWhole(Form& form, std::string_view list, size_t column);

    PlainPackage package;
    PlainArea& area = package.NewArea();
    tbTabulon& sheet = *area.sheet;
};

} // namespace test

using test::DialogTest;
