// Tells areas that host data has changed: in one batch for each area, from the event loop, never inside the write.
#pragma once

#include "wire/Arguments.h"
#include "workbench/data/Names.h"

#include <map>
#include <set>
#include <tuple>

namespace wire {
struct EngineBlock;
}

namespace workbench {

class Host;

class Notifiers {
public:
    explicit Notifiers(Host&);

    void VariableChanged(const VariableName& name) { Fire({name.Key(), 0, 0}); }
    void FieldChanged(int16_t table, int16_t field) { Fire({"", table, field}); }
    void SelectionChanged(int16_t table) { Fire({"", table, 0}); }

    /// Calls the areas whose notifiers have fired. What fires meanwhile waits for the next call. False if none had.
    bool Deliver();

    /// Drops the notifiers that a closed area left.
    void ForgetArea(wire::AreaRef);

private:
    /// A variable's key; or a table with a field, or with 0 for its selection.
    using Subject = std::tuple<std::string, int16_t, int16_t>;
    using Id = std::pair<wire::AreaRef, intptr_t>;

    struct Notifier {
        Subject subject;
        wire::NotifierCallback callback;
    };

    void Add(const wire::EngineBlock&, Subject);
    void Kill(Id);
    void Fire(const Subject&);

    std::map<Id, Notifier> fNotifiers;
    std::map<Subject, std::set<Id>> fBySubject;
    std::set<Id> fPending;
};

} // namespace workbench
