// The host's variables, by name.
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "system/resources/VMacResFile.h"

namespace {

// An absent prefix removes zero characters, so the view stays whole and the next prefix can be
// tried on it.
bool RemovePrefix(std::string_view& name, std::string_view prefix)
{
    const bool found = name.starts_with(prefix);
    name.remove_prefix(found ? prefix.size() : 0);
    return found;
}

// At most one prefix is taken off, and the first that matches decides: "<>total" becomes "total"
// and interprocess, "$i" becomes "i" and local, and "total" stays as it is and belongs to the
// process.
EngineVarRange RemoveScopePrefix(std::string_view& name)
{
    if (RemovePrefix(name, {&wire::kInterprocessMark, 1}) || RemovePrefix(name, "<>"))
        return EngineVarRange::kInterprocess;
    return RemovePrefix(name, "$") ? EngineVarRange::kLocal : EngineVarRange::kProcess;
}

bool CallForVariable(wire::Selector ofProcess, wire::Selector interprocess, EngineBlock& block, const VString& name,
                     EngineVarRange range)
{
    // The returned range replaces the one passed in, because kByPrefix is settled only once the
    // name has been read.
    range = VEngine::SetVarName(block.name, name, range);
    // A local variable is refused here, before any call to the host, so the caller gets false just
    // as it does when the host fails.
    return range != EngineVarRange::kLocal
           && CallHost(range == EngineVarRange::kInterprocess ? interprocess : ofProcess, block);
}

/// Frees what `ValueToVariable` made.
void DisposeContent(VariableBlock& variable)
{
    if (variable.type == TypeKind::kPicture)
        DisposeField(variable.picture.handle);
    else if (variable.type == TypeKind::kPointer)
        DisposeField(variable.pointer);
}

} // namespace

EngineVarRange VEngine::SetVarName(wire::String255& destination, const VString& name, EngineVarRange range)
{
    const std::string bytes = name.ToBytes();
    // The view points into `bytes`, which must therefore live until Assign has copied the name.
    std::string_view bare = bytes;
    // A range given outright leaves the name untouched, so a leading "$" is then sent as part of
    // the name.
    if (range == EngineVarRange::kByPrefix)
        range = RemoveScopePrefix(bare);
    destination.Assign(bare);
    return range;
}

bool VEngine::GetVariable(VariableBlock& variable, const VString& name, EngineVarRange range)
{
    EngineBlock block{};
    block.handle = &variable;
    return CallForVariable(wire::kGetProcessVariable, wire::kGetInterprocessVariable, block, name, range);
}

std::unique_ptr<VValue> VEngine::GetVariable(const VString& name, EngineVarRange range)
{
    VariableBlock variable{};
    return GetVariable(variable, name, range) ? VariableToValue(variable) : nullptr;
}

bool VEngine::SetVariable(const VariableBlock& variable, const VString& name, EngineVarRange range, bool freeOldValue)
{
    // The request takes a pointer that isn't const, so a copy goes out and the caller's block
    // can't be changed through it.
    VariableBlock sent = variable;
    EngineBlock block{};
    block.handle = &sent;
    block.setOption = freeOldValue;
    return CallForVariable(wire::kSetProcessVariable, wire::kSetInterprocessVariable, block, name, range);
}

bool VEngine::SetVariable(const VValue& value, const VString& name, EngineVarRange range, bool freeOldValue)
{
    VariableBlock variable{};
    if (ValueToVariable(value, variable) && SetVariable(variable, name, range, freeOldValue))
        return true;
    // Reached when the value can't be converted and when the host refuses it; in both cases the
    // content is still ours to free. After a success it must not be freed here.
    DisposeContent(variable);
    return false;
}

void VEngine::ClearVariable(VariableBlock& variable)
{
    AskHost(wire::kClearVariable, wire::ToParam(&variable));
}

bool VEngine::GetCompiledVarName(VString& name, EngineVarRange range)
{
    EngineBlock block{};
    // The name goes out and comes back in the same field of the block. The caller's string is
    // replaced only after the host has succeeded.
    block.flag1 = SetVarName(block.name, name, range) == EngineVarRange::kInterprocess;
    if (!CallHost(wire::kGetCompiledVarName, block))
        return false;
    GetText(name, block.name);
    return true;
}

void VEngine::GetEngineVariableName(EngineVariable variable, VString& name) const
{
    name.FromStrListResource(*fQxResFile, wire::kEngineVariableNames, static_cast<int32_t>(variable));
    // Positions count from 1 and 0 means not found. In "Name:rest" the colon is at 5, so the
    // length becomes 4 and "Name" is left.
    if (const int32_t colon = name.FindUniChar(u':'))
        name.SetLength(colon - 1);
}

bool VEngine::SetEngineVariable(EngineVariable variable, const VValue& value)
{
    VText name;
    GetEngineVariableName(variable, name);
    // The scope comes from the prefix, if there is one, that the name has in the resource.
    return SetVariable(value, name, EngineVarRange::kByPrefix, true);
}

void VEngine::SetVariableOK(bool ok)
{
    SetEngineVariable(EngineVariable::kOK, VLong(ok));
}

void VEngine::SetVariableDocument(const VString& path)
{
    SetEngineVariable(EngineVariable::kDocument, path);
}
