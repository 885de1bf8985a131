#include "workbench/faces/Face.h"

#include "workbench/forms/FormScript.h"

#include <utility>

namespace workbench {

bool Face::Run(const std::string& formName, std::string_view title)
{
    fForm = Form::Open(fWorkbench, formName, fVariables);
    if (!fForm)
        return false;
    if (!title.empty())
        platform::SetWindowTitle(fForm->GetWindow(), title);

    const auto listen = [this](wire::FormEventCode code, const std::string& name, const platform::EventRecord& event) {
        Heard(code, name, event);
        if (code == wire::kFormDataChanged)
            Used(name);
        fForm->Invalidate();
    };
    Form::Ending ending = Form::Ending::kNone;
    try {
        while (ending == Form::Ending::kNone) {
            const Form::Outcome outcome = fForm->Cycle(listen);
            if (!outcome.used.empty())
                Used(outcome.used);
            ending = std::exchange(fAccepting, false) ? Form::Ending::kAccept : outcome.ending;
            if (ending == Form::Ending::kAccept && !CanAccept())
                ending = Form::Ending::kNone;
            if (!outcome.used.empty())
                fForm->Invalidate();
        }
    } catch (...) {
        // A form that a failure closes takes with it what the script meant for it, so that the next form doesn't get
        // the rest of this one's answer, such as the keys of a name being typed.
        if (fForm->HasStarted())
            FormScript::DropAnswerOf(*fForm);
        fForm.reset();
        throw;
    }
    fForm.reset();
    return ending == Form::Ending::kAccept;
}

void Face::SetNumber(std::string_view name, double number, double minimum, double maximum)
{
    FormVariable& variable = fVariables[name];
    variable.minimum = minimum;
    variable.maximum = maximum;
    variable.Set(number);
}

} // namespace workbench
