/*
 * Writes a long integer into a system variable of the host, whose name and range are looked up
 * once on construction and then used by each write.
 */
#include "host/language/VEngineStatus.h"

#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "system/resources/VMacResFile.h"

#include <new>

VEngineStatus::VEngineStatus(EngineVariable variable)
{
    VText name;
    gEngine->GetEngineVariableName(variable, name);
    fRange = VEngine::SetVarName(fName, name, EngineVarRange::kByPrefix);
}

VEngineStatus::VEngineStatus(EngineVariable variable, int32_t failure)
    : VEngineStatus(variable)
{
    Write(failure);
}

void VEngineStatus::Tell(EngineVariable variable, int32_t outcome) noexcept
{
    // The lookup of the name can run out of memory as well, so the object is made inside the try.
    try {
        VEngineStatus(variable).Write(outcome);
    } catch (const std::bad_alloc&) {
    }
}

void VEngineStatus::Report(int32_t outcome) noexcept
{
    try {
        Write(outcome);
    } catch (const std::bad_alloc&) {
    }
}

bool VEngineStatus::Write(int32_t value) const
{
    // Neither selector below serves a local variable, so it is refused without a call.
    if (fRange == EngineVarRange::kLocal)
        return false;
    VariableBlock sent{};
    sent.type = TypeKind::kLongint;
    sent.longValue = value;
    EngineBlock block{};
    block.name = fName;
    // The host gets the address of a block on the stack, valid only during this call.
    block.handle = &sent;
    block.setOption = true;
    return CallHost(
        fRange == EngineVarRange::kInterprocess ? wire::kSetInterprocessVariable : wire::kSetProcessVariable, block);
}
