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

    // These can't fail, since they follow a change that is made: without the memory to tell which notifiers fire,
    // they all do.
    void VariableChanged(const VariableName& name) noexcept;
    void FieldChanged(int16_t table, int16_t field) noexcept;
    void SelectionChanged(int16_t table) noexcept;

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
    /// `subject()` makes the subject that has changed.
    template <class MakeSubject>
    void Fire(const MakeSubject& subject) noexcept;

    std::map<Id, Notifier> fNotifiers;
    std::map<Subject, std::set<Id>> fBySubject;
    std::set<Id> fPending;
    bool fAllPending = false;
};

} // namespace workbench
