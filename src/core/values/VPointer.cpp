/*
 * Puts a variable's name into the form that the host looks up, asks for its pointer through the
 * engine callback and keeps the answer as a record. The constructor does this once; the kind and
 * the handle are read from that record afterwards.
 */
#include "core/values/VPointer.h"

#include "core/CoreStartup.h"
#include "core/memory/VMemoryMgr.h"
#include "core/strings/VString.h"
#include "wire/EngineBlock.h"

#include <new>

VPointer::VPointer(const VString& name, int32_t element, wire::EngineVarRange range)
{
    _InitVar(name, element, range);
}

void VPointer::_InitVar(const VString& name, int32_t element, wire::EngineVarRange range)
{
    wire::EngineBlock block{};
    VMacStrInMem reference(block.name.Bytes(), wire::kShortStringLength, true);
    if (range == wire::EngineVarRange::kInterprocess)
        reference += wire::kInterprocessMark;
    reference += name;
    // Element 3 of `list` is asked for as `list{3}`; element 0 gets braces too.
    if (element >= 0) {
        reference += '{';
        reference.AppendLong(element);
        reference += '}';
    }
    gCallQx(wire::kGetVariablePointer, &block);
    // A pointer that the host had no memory for would point at nothing.
    if (block.error == wire::kNoMemoryError)
        throw std::bad_alloc();

    const platform::OwnedHandle answer(static_cast<platform::Handle>(block.handle));
    const auto bytes = platform::HandleBytes(answer.get());
    // Copies no more than the record holds. An empty answer leaves the record as initialised,
    // which reads as kToNothing.
    CopyBlock(bytes.data(), &fRecord, std::min(bytes.size(), sizeof fRecord));
}

VPointer::PointerKind VPointer::GetPointerKind() const
{
    if (fRecord.isVariable)
        return kToVariable;
    if (fRecord.field.table == 0)
        return kToNothing;
    return fRecord.field.field == 0 ? kToTable : kToField;
}

platform::Handle VPointer::GetPointerHandle() const
{
    return platform::NewHandleFrom(&fRecord, sizeof fRecord);
}
