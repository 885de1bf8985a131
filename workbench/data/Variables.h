// The host's variables and arrays. Methods run in one process only, so there is one set of process variables.
#pragma once

#include "workbench/data/Array.h"
#include "workbench/data/Names.h"

#include <unordered_map>

namespace wire {
struct EngineBlock;
struct SortEntry;
} // namespace wire

namespace workbench {

class Host;
class Notifiers;

class Variables {
public:
    Variables(Host&, Notifiers&);
    ~Variables();
    Variables(const Variables&) = delete;
    Variables& operator=(const Variables&) = delete;

    /// The variable's own block, which stays where it is; null when there is none. Call `Changed` after an edit.
    wire::VariableBlock* Find(const VariableName&);

    /// The variable as an array, or one row of it; nothing when it is no such array.
    std::optional<Array> FindArray(const VariableName&, std::optional<int32_t> row = {});

    /// Undefined for an array or a variable that doesn't exist.
    Value Get(const VariableName&);
    void Set(const VariableName& name, const Value& value);

    /// Makes the block, with its handles, the variable's value, and frees the old one. When it throws, nothing has
    /// changed and the block is still the caller's.
    void Adopt(const VariableName&, const wire::VariableBlock&);

    void Changed(const VariableName&);

    /// For a test of a host without memory: the plug-in's write of a variable after `writes` more fails with the
    /// system's code for memory that can't be had, and changes nothing; -1 lets them all through. Whether that write
    /// is still to come.
    void FailWrite(int32_t writes) { fWritesBeforeFailure = writes; }
    bool WillFailWrite() const { return fWritesBeforeFailure >= 0; }

private:
    /// The variable's block, undefined when it is new.
    wire::VariableBlock& Place(const VariableName&);
    /// Can't fail.
    void Replace(wire::VariableBlock& place, const VariableName&, const wire::VariableBlock&);

    void Read(wire::EngineBlock&, bool interprocess);
    void Write(wire::EngineBlock&, bool interprocess);
    void MakePointer(wire::EngineBlock&);
    void SortArrays(wire::EngineBlock&);

    Notifiers& fNotifiers;
    std::unordered_map<std::string, wire::VariableBlock> fVariables;
    int32_t fWritesBeforeFailure = -1;
};

} // namespace workbench
