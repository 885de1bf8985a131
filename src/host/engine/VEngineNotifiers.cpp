// Asking the host to tell an area when data changes.
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"

namespace {

// Registers, synchronizes and removes the notifiers that an area has with the host. The Add
// methods differ in how they name what is watched: a variable by its name, a field by its table
// and number, a selection by its table alone. Each prepares a block for that, and AddNotifier then
// sets the handle and the first three parameters, so a caller must not keep anything of its own
// there. The area and the reference identify the notifier in later calls.
void AddNotifier(wire::Selector selector, EngineBlock& block, AreaRef area, intptr_t reference, int32_t process,
                 wire::NotifierCallback callback)
{
    block.handle = wire::ToPointer<void>(area);
    block.param1 = wire::ToParam(callback);
    block.param2 = reference;
    block.param3 = process;
    CallHost(selector, block);
}

void CallWithNotifier(wire::Selector selector, AreaRef area, intptr_t reference)
{
    EngineBlock block{};
    block.handle = wire::ToPointer<void>(area);
    // The reference travels in param1 here. When a notifier is added it is in param2, since param1
    // holds the callback.
    block.param1 = reference;
    CallHost(selector, block);
}

} // namespace

void VEngine::AddVarChangeNotifier(AreaRef area, intptr_t reference, int32_t process, wire::NotifierCallback callback,
                                   const VString& name, EngineVarRange range)
{
    EngineBlock block{};
    // The range that SetVarName returns decides the flag, not the one passed in.
    block.flag1 = SetVarName(block.name, name, range) == EngineVarRange::kInterprocess;
    AddNotifier(wire::kAddVariableNotifier, block, area, reference, process, callback);
}

void VEngine::AddFieldChangeNotifier(AreaRef area, intptr_t reference, int32_t process, wire::NotifierCallback callback,
                                     int16_t table, int16_t field)
{
    EngineBlock block = FieldBlock(table, field);
    AddNotifier(wire::kAddFieldNotifier, block, area, reference, process, callback);
}

void VEngine::AddSelChangeNotifier(AreaRef area, intptr_t reference, int32_t process, wire::NotifierCallback callback,
                                   int16_t table)
{
    EngineBlock block = FieldBlock(table);
    AddNotifier(wire::kAddSelectionNotifier, block, area, reference, process, callback);
}

void VEngine::KillNotifier(AreaRef area, intptr_t reference)
{
    CallWithNotifier(wire::kKillNotifier, area, reference);
}

void VEngine::SynchronizeNotifier(AreaRef area, intptr_t reference)
{
    CallWithNotifier(wire::kSynchronizeNotifier, area, reference);
}
