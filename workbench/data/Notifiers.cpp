#include "workbench/data/Notifiers.h"

#include "workbench/host/Host.h"

#include <new>
#include <utility>
#include <vector>

namespace workbench {

using wire::EngineBlock;

namespace {

wire::AreaRef AreaOf(const EngineBlock& block)
{
    return wire::AreaRef(wire::ToParam(block.handle));
}

} // namespace

Notifiers::Notifiers(Host& host)
{
    host.Register(wire::kAddVariableNotifier, [this](EngineBlock& block) {
        Add(block, {VariableName(block.name.As<std::string_view>(), block.flag1).Key(), 0, 0});
    });
    host.Register(wire::kAddFieldNotifier, [this](EngineBlock& block) { Add(block, {"", block.table, block.field}); });
    host.Register(wire::kAddSelectionNotifier, [this](EngineBlock& block) { Add(block, {"", block.table, 0}); });
    host.Register(wire::kKillNotifier, [this](EngineBlock& block) { Kill({AreaOf(block), block.param1}); });
    host.Register(wire::kSynchronizeNotifier, [this](EngineBlock& block) {
        fPending.erase({AreaOf(block), block.param1});
    });
}

void Notifiers::Add(const EngineBlock& block, Subject subject)
{
    const Id id{AreaOf(block), block.param2};
    Kill(id);
    // Both lists name it, or neither: a notifier that only its subject names would fire for nobody.
    auto& notifier = fNotifiers[id];
    try {
        fBySubject[subject].insert(id);
    } catch (...) {
        fNotifiers.erase(id);
        throw;
    }
    notifier = {std::move(subject), reinterpret_cast<wire::NotifierCallback>(block.param1)};
}

void Notifiers::Kill(Id id)
{
    // Nothing here allocates: the plug-in kills its notifiers as its objects go.
    if (const auto notifier = fNotifiers.extract(id)) {
        if (const auto listeners = fBySubject.find(notifier.mapped().subject); listeners != fBySubject.end())
            listeners->second.erase(id);
    }
    fPending.erase(id);
}

void Notifiers::ForgetArea(wire::AreaRef area)
{
    for (auto next = fNotifiers.lower_bound({area, INTPTR_MIN}); next != fNotifiers.end() && next->first.first == area;)
        Kill(next++->first);
}

void Notifiers::VariableChanged(const VariableName& name) noexcept
{
    Fire([&] { return Subject{name.Key(), 0, 0}; });
}

void Notifiers::FieldChanged(int16_t table, int16_t field) noexcept
{
    Fire([=] { return Subject{"", table, field}; });
}

void Notifiers::SelectionChanged(int16_t table) noexcept
{
    Fire([=] { return Subject{"", table, 0}; });
}

template <class MakeSubject>
void Notifiers::Fire(const MakeSubject& subject) noexcept
{
    try {
        if (const auto listeners = fBySubject.find(subject()); listeners != fBySubject.end())
            fPending.insert(listeners->second.begin(), listeners->second.end());
    } catch (const std::bad_alloc&) {
        fAllPending = true;
    }
}

bool Notifiers::Deliver()
{
    std::set<Id> pending = fPending;
    if (fAllPending) {
        for (const auto& [id, notifier] : fNotifiers)
            pending.insert(id);
    }
    fPending.clear();
    fAllPending = false;

    std::map<std::pair<wire::AreaRef, intptr_t>, std::vector<intptr_t>> batches;
    for (const Id& id : pending)
        batches[{id.first, wire::ToParam(fNotifiers.at(id).callback)}].push_back(id.second);

    for (auto& [target, references] : batches) {
        const wire::AreaRef area = target.first;
        // An earlier batch may have run a method that closed this area.
        std::erase_if(references, [&](intptr_t reference) { return !fNotifiers.contains({area, reference}); });
        if (!references.empty())
            fNotifiers.at({area, references.front()}).callback(area, references.data(), int32_t(references.size()));
    }
    return !batches.empty();
}

} // namespace workbench
