/*
 * Holds the manager's default answers, built on its virtual calls, and the raw block operations.
 */
#include "core/memory/VMemoryMgr.h"

#include <cstring>

VMemoryMgr* gMemory = nullptr;

VHandle VMemoryMgr::NewHandle()
{
    // Two plain zeros would pick the overload for bytes and a length.
    return NewHandle(uint32_t{0}, uint16_t{0});
}

VHandle VMemoryMgr::NewHandle(const VString&)
{
    return nullptr;
}

VHandle VMemoryMgr::IncrementHandleRefCount(VHandle handle)
{
    return NewHandle(handle);
}

void VMemoryMgr::DecrementHandleRefCount(VHandle handle)
{
    DisposeHandle(handle);
}

int32_t VMemoryMgr::GetHandleRefCount(VHandle handle)
{
    return handle ? 1 : 0;
}

void VMemoryMgr::Fill(void* block, int32_t count, uint8_t value)
{
    if (count > 0)
        std::memset(block, value, count);
}

bool VMemoryMgr::EqualBlocks(const void* first, const void* second, int32_t count)
{
    // memcmp takes an unsigned count, so a negative one would turn huge if it got through.
    return count == 0 || (count > 0 && std::memcmp(first, second, count) == 0);
}

void CopyBlock(const void* source, void* target, size_t count)
{
    if (count > 0)
        std::memmove(target, source, count);
}
