// A form that the workbench runs for itself. The forms are in resources/system/faces.toml.
#pragma once

#include "workbench/forms/Form.h"

namespace workbench {

class Face {
public:
    explicit Face(Workbench& workbench)
        : fWorkbench(workbench)
    {
    }
    virtual ~Face() = default;

    FormVariable& operator[](std::string_view name) { return fVariables[name]; }

    /// True when the form was accepted. Without a title it keeps its own.
    bool Run(const std::string& formName, std::string_view title = {});

protected:
    /// An object was clicked or chosen in, or an entry was changed and left.
    virtual void Used(const std::string& /*name*/) {}
    virtual void Heard(wire::FormEventCode, const std::string& /*name*/, const platform::EventRecord&) {}
    /// False keeps the form open.
    virtual bool CanAccept() { return true; }

    /// As if the accept button were pressed.
    void Accept() { fAccepting = true; }
    void SetNumber(std::string_view name, double number, double minimum, double maximum);

    Workbench& fWorkbench;
    FormVariables fVariables;
    std::unique_ptr<Form> fForm; ///< During the run.

private:
    bool fAccepting = false;
};

} // namespace workbench
