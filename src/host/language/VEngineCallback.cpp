#include "host/language/VEngineCallback.h"

#include "core/containers/VListOf.h"
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"

#include <new>
#include <vector>

namespace {

/// The result slot and the arguments of one call, cleared by the host however the call ends.
class MethodBlocks {
public:
    explicit MethodBlocks(VEngineCallback::Arguments arguments)
        : fCount(arguments.size() + 1)
        , fBlocks(platform::NewHandleClear(static_cast<int64_t>(fCount * sizeof(VariableBlock))))
    {
        // A method that isn't run gives no result, which would pass for an empty one.
        if (!fBlocks)
            throw std::bad_alloc();
        At(0).type = TypeKind::kUndefined;
        // A destructor doesn't run for a constructor that throws, so the blocks made so far go back here.
        try {
            for (size_t index = 0; index < arguments.size(); ++index) {
                if (arguments[index])
                    VEngine::ValueToVariable(*arguments[index], At(index + 1));
            }
        } catch (...) {
            Clear();
            throw;
        }
    }

    ~MethodBlocks() { Clear(); }

    platform::Handle GetHandle() const { return fBlocks.get(); }
    VariableBlock& At(size_t index) const { return reinterpret_cast<VariableBlock*>(*fBlocks)[index]; }

private:
    void Clear()
    {
        for (size_t index = 0; fBlocks && index < fCount; ++index)
            gEngine->ClearVariable(At(index));
    }

    size_t fCount;
    platform::OwnedHandle fBlocks;
};

std::vector<const VValue*> ToVector(const VListOf<VValue*>& list)
{
    std::vector<const VValue*> values;
    for (int32_t position = 1; position <= list.GetCount(); ++position)
        values.push_back(list.GetNth(position));
    return values;
}

} // namespace

void VEngineCallback::SetMethod(const VString& method)
{
    fMethod = method;
    fNumber = 0;
}

std::unique_ptr<VValue> VEngineCallback::RunAsFunction(Arguments arguments)
{
    return Run(arguments, true);
}

std::unique_ptr<VValue> VEngineCallback::RunAsFunction(const VListOf<VValue*>& arguments)
{
    return Run(ToVector(arguments), true);
}

void VEngineCallback::RunAsProcedure(Arguments arguments)
{
    Run(arguments, false);
}

void VEngineCallback::RunAsProcedure(const VListOf<VValue*>& arguments)
{
    Run(ToVector(arguments), false);
}

bool VEngineCallback::FindMethod()
{
    if (fNumber == 0) {
        EngineBlock block{};
        PutText(block.name, fMethod);
        CallHost(wire::kFindMethod, block);
        fNumber = static_cast<int32_t>(block.param1);
    }
    return fNumber != 0;
}

std::unique_ptr<VValue> VEngineCallback::Run(Arguments arguments, bool wantsResult)
{
    if (!FindMethod())
        return nullptr;
    const MethodBlocks blocks(arguments);
    EngineBlock block{};
    block.param1 = fNumber;
    block.param2 = static_cast<intptr_t>(arguments.size());
    block.handle = blocks.GetHandle();
    // A method that failed gives no result: what its block holds then is whatever the host left there.
    const bool ran = CallHost(wire::kCallMethod, block);
    return wantsResult && ran ? VEngine::VariableToValue(blocks.At(0)) : nullptr;
}
