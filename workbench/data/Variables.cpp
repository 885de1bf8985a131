#include "workbench/data/Variables.h"

#include "workbench/data/Notifiers.h"
#include "workbench/data/Sorting.h"
#include "workbench/host/Host.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>

namespace workbench {

using wire::EngineBlock;
using wire::TypeKind;
using wire::VariableBlock;

namespace {

void* MainHandle(const VariableBlock& block)
{
    switch (block.type) {
    case TypeKind::kText: return block.text.handle;
    case TypeKind::kPicture: return block.picture.handle;
    case TypeKind::kBlob: return block.blob.handle;
    case TypeKind::kPointer: return block.pointer;
    default: return Array::Holds(block.type) ? block.array.handle : nullptr;
    }
}

/// Element 0 first, then where each element came from, from 1.
void WritePermutation(platform::Handle handle, const std::vector<int32_t>& order)
{
    int32_t* position = reinterpret_cast<int32_t*>(*handle);
    *position++ = 0;
    for (const int32_t row : order)
        *position++ = row + 1;
}

} // namespace

Variables::Variables(Host& host, Notifiers& notifiers)
    : fNotifiers(notifiers)
{
    host.Register(wire::kGetProcessVariable, [this](EngineBlock& block) { Read(block, false); });
    host.Register(wire::kGetInterprocessVariable, [this](EngineBlock& block) { Read(block, true); });
    host.Register(wire::kSetProcessVariable, [this](EngineBlock& block) { Write(block, false); });
    host.Register(wire::kSetInterprocessVariable, [this](EngineBlock& block) { Write(block, true); });
    host.Register(wire::kClearVariable,
                  [](EngineBlock& block) { ClearBlock(*wire::ToPointer<VariableBlock>(block.param1)); });
    host.Register(wire::kGetCompiledVarName, [this](EngineBlock& block) {
        if (!Find({block.name.As<std::string_view>(), block.flag1}))
            block.error = kNotFound;
    });
    host.Register(wire::kGetVariablePointer, this, &Variables::MakePointer);
    host.Register(wire::kSortArrays, this, &Variables::SortArrays);

    Set("OK", 0);
    Set("Document", std::string());
    Set("KeyCode", 0);
}

Variables::~Variables()
{
    for (auto& [key, block] : fVariables)
        ClearBlock(block);
}

VariableBlock* Variables::Find(const VariableName& name)
{
    const auto variable = fVariables.find(name.Key());
    return variable == fVariables.end() ? nullptr : &variable->second;
}

std::optional<Array> Variables::FindArray(const VariableName& name, std::optional<int32_t> row)
{
    VariableBlock* block = Find(name);
    if (!block || !Array::Holds(block->type))
        return std::nullopt;
    return row ? Array(*block).Row(*row) : Array(*block);
}

Value Variables::Get(const VariableName& name)
{
    const VariableBlock* block = Find(name);
    return block ? ReadBlock(*block) : Value();
}

void Variables::Set(const VariableName& name, const Value& value)
{
    OwnedBlock made(MakeBlock(value));
    Adopt(name, made.block);
    made.block = {};
}

void Variables::Adopt(const VariableName& name, const VariableBlock& block)
{
    Replace(Place(name), name, block);
}

VariableBlock& Variables::Place(const VariableName& name)
{
    return fVariables.try_emplace(name.Key()).first->second;
}

void Variables::Replace(VariableBlock& place, const VariableName& name, const VariableBlock& block)
{
    // What was read, edited in place and written back keeps its handles.
    if (MainHandle(place) != MainHandle(block))
        ClearBlock(place);
    place = block;
    Changed(name);
}

void Variables::Changed(const VariableName& name)
{
    fNotifiers.VariableChanged(name);
}

void Variables::Read(EngineBlock& block, bool interprocess)
{
    if (const VariableBlock* variable = Find({block.name.As<std::string_view>(), interprocess}))
        *static_cast<VariableBlock*>(block.handle) = *variable;
    else
        block.error = kNotFound;
}

void Variables::Write(EngineBlock& block, bool interprocess)
{
    if (fWritesBeforeFailure >= 0 && fWritesBeforeFailure-- == 0)
        throw std::bad_alloc();
    const VariableName name(block.name.As<std::string_view>(), interprocess);
    VariableBlock& place = Place(name);
    if (!block.setOption)
        place = MakeBlock({}); // The caller has taken the old storage.
    Replace(place, name, *static_cast<VariableBlock*>(block.handle));
}

void Variables::MakePointer(EngineBlock& block)
{
    const auto spelt = block.name.As<std::string_view>();
    const size_t brace = spelt.find('{');
    const VariableName name(spelt.substr(0, brace));

    wire::PointerBlock pointer{};
    pointer.isVariable = true;
    pointer.range = uint8_t(name.interprocess ? wire::EngineVarRange::kInterprocess : wire::EngineVarRange::kProcess);
    pointer.variable.name.Assign(name.name);
    int32_t element = wire::kWholeVariable;
    if (brace != std::string_view::npos)
        std::from_chars(spelt.data() + brace + 1, spelt.data() + spelt.size(), element);
    pointer.variable.element = element;
    block.handle = Find(name) ? MakeBlock(pointer).pointer : nullptr;
}

void Variables::SortArrays(EngineBlock& block)
{
    std::vector<std::pair<Array, std::vector<Value>>> arrays;
    std::vector<VariableName> names;
    std::vector<SortColumn> keys;
    platform::Handle permutation = nullptr;
    size_t count = SIZE_MAX;

    for (const wire::SortEntry& entry : std::span(wire::SortEntries(block), std::max<int16_t>(block.sortCount, 0))) {
        if (entry.scope == wire::kPermutationEntry) {
            permutation = AsHandle(entry.permutation);
            continue;
        }
        const bool interprocess = entry.scope == int16_t(wire::EngineVarRange::kInterprocess);
        const VariableName& name = names.emplace_back(entry.name.As<std::string_view>(), interprocess);
        const auto array =
            FindArray(name, entry.index == wire::kNoArrayIndex ? std::nullopt : std::optional<int32_t>(entry.index));
        if (!array) {
            block.error = kNotFound;
            return;
        }
        const std::vector<Value>& elements = arrays.emplace_back(*array, array->Elements()).second;
        count = std::min(count, elements.size());
        if (entry.order != wire::kArrayFollows)
            keys.push_back({elements, entry.order == wire::kArrayDescending});
    }

    // Whatever can fail comes first: the elements then move without being made again, so that the arrays are sorted
    // whole or not at all.
    const std::vector<int32_t> order = SortedOrder(keys, arrays.empty() ? 0 : count);
    if (permutation && !platform::SetHandleSize(permutation, int64_t(order.size() + 1) * int64_t(sizeof(int32_t))))
        throw std::bad_alloc();
    std::vector<std::vector<char>> storages;
    for (const auto& entry : arrays)
        storages.push_back(entry.first.Storage());
    for (size_t index = 0; index < arrays.size(); ++index)
        arrays[index].first.Reorder(storages[index], order);
    for (const VariableName& name : names)
        Changed(name);
    if (permutation)
        WritePermutation(permutation, order);
}

} // namespace workbench
