// The host's methods, commands and expressions as the plug-in calls them.
#pragma once

#include "workbench/language/Expression.h"

namespace wire {
struct EngineBlock;
}

namespace workbench {

class Host;

class Language {
public:
    Language(Host&, Variables&, Database&);

    /// A method that throws has its message shown, and the plug-in sees a failed call.
    Routines& Methods() { return fMethods; }
    Routines& Commands() { return fCommands; }

    Value Evaluate(std::string_view line) { return workbench::Evaluate(line, fScope); }

private:
    void DefineCommands();
    void CallMethod(wire::EngineBlock&);
    void EvaluateInto(wire::EngineBlock&, const std::string& line);
    void EditFormula(wire::EngineBlock&);

    Host& fHost;
    Routines fMethods;
    Routines fCommands;
    Scope fScope;
};

} // namespace workbench
