// Answers the selectors by which the plug-in runs forms as dialogs.
#pragma once

#include "platform/memory/Handles.h"
#include "wire/EngineBlock.h"

#include <functional>
#include <map>
#include <memory>

namespace workbench {

class Workbench;
struct FormVariable;

class FormService {
public:
    explicit FormService(Workbench&);
    ~FormService();

private:
    struct Dialog;

    /// Both set `error` for a dialog that doesn't exist.
    void Serve(wire::Selector, std::function<void(Dialog&, wire::EngineBlock&)>);
    void ServeObject(wire::Selector, std::function<void(FormVariable&, wire::EngineBlock&)>);
    /// The same for one that changes what the form shows.
    void ServeChange(wire::Selector, std::function<void(FormVariable&, wire::EngineBlock&)>);
    /// The same for one that hands the host the handle in `handle`, which the host owns from the call on.
    void ServeHandedOver(wire::Selector, std::function<void(FormVariable&, platform::Handle)>);

    void ServeDialogs();
    void ServeValues();
    void ServeStates();
    void ServeArrays();
    void ServeFieldTrees();

    void Open(Dialog&, wire::EngineBlock&);
    void RunCycle(Dialog&, wire::EngineBlock&);
    void FindByWindow(wire::EngineBlock&) const;
    void FillFieldTree(FormVariable&, const wire::EngineBlock&) const;

    Workbench& fWorkbench;
    std::map<intptr_t, std::shared_ptr<Dialog>> fDialogs;
    intptr_t fLastDialog = 0;
};

} // namespace workbench
