// The small steps of which every call of the host is made.
#pragma once

#include "core/CoreStartup.h"
#include "core/intl/VIntlMgr.h"
#include "core/strings/VString.h"
#include "host/engine/HostTypes.h"
#include "platform/memory/Handles.h"

#include <algorithm>
#include <new>

/// True unless the host reports an error. Throws std::bad_alloc when the host had no memory for the call, as an
/// allocation of the plug-in's own does: the reply's fields would otherwise be read as an empty value.
inline bool CallHost(wire::Selector selector, EngineBlock& block)
{
    gCallQx(selector, &block);
    if (block.error == wire::kNoMemoryError)
        throw std::bad_alloc();
    return block.error == 0;
}

/// The reply of a service that takes nothing, or only `param1`.
inline EngineBlock AskHost(wire::Selector selector, intptr_t param1 = 0)
{
    EngineBlock block{};
    block.param1 = param1;
    CallHost(selector, block);
    return block;
}

/// A request about a table, or one of its fields.
inline EngineBlock FieldBlock(int16_t table, int16_t field = 0, bool virtualNumbers = false)
{
    EngineBlock block{};
    block.table = table;
    block.field = field;
    block.param4 = virtualNumbers ? wire::kVirtualNumbering : wire::kTrueNumbering;
    return block;
}

template <size_t Capacity>
void PutText(wire::CountedString<Capacity>& target, const VString& text, size_t maximum = Capacity)
{
    if (text.IsEmpty())
        target.Assign(std::string_view());
    else
        target.Assign(std::string_view(text.ToBytes()).substr(0, maximum));
}

template <size_t Capacity>
void GetText(VString& text, const wire::CountedString<Capacity>& source)
{
    const std::string_view bytes = source.template As<std::string_view>();
    // Most replies, every number among them, are ASCII going into UTF-16: where the dialect keeps ASCII as it is,
    // each byte is its unit. A growing text keeps its memory for what comes.
    if (text.IsUnicode() && VIntlMgr::GetDefault().KeepsAscii(CharSet::kMac)
        && text.SetLength(static_cast<int32_t>(bytes.size()))) {
        char16_t* unit = static_cast<char16_t*>(text.LockAndGetCPointer());
        uint8_t high = 0;
        for (const char byte : bytes) {
            high |= static_cast<uint8_t>(byte);
            *unit++ = static_cast<uint8_t>(byte);
        }
        if (high < 0x80) {
            text.SetNull(false);
            return;
        }
    }
    text.ClearForReuse();
    text.AppendBytes(bytes);
}

inline void GetText(VString& text, platform::Handle source)
{
    text.Clear();
    text.AppendBytes(platform::HandleText(source));
}

/// The handle in a field of a host record.
inline platform::Handle AsHandle(void* field)
{
    return static_cast<platform::Handle>(field);
}

inline platform::Handle AsHandle(intptr_t param)
{
    return wire::ToPointer<char*>(param);
}

/// Frees the handle in a field of a host record, and clears the field.
inline void DisposeField(void*& field)
{
    platform::DisposeHandle(AsHandle(field));
    field = nullptr;
}

/// Locks a handle for a scope, and then gives it its former state back.
class StHandleLocker {
public:
    explicit StHandleLocker(platform::Handle handle)
        : fHandle(handle)
        , fState(platform::HGetState(handle))
    {
        platform::HLock(handle);
    }
    StHandleLocker(const StHandleLocker&) = delete;
    StHandleLocker& operator=(const StHandleLocker&) = delete;
    ~StHandleLocker() { platform::HSetState(fHandle, fState); }

private:
    platform::Handle fHandle;
    uint8_t fState;
};
