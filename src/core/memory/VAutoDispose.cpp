/*
 * Gives the held block back once: Dispose clears both fields after freeing, so that a second call
 * or the destructor finds nothing.
 */
#include "core/memory/VAutoDispose.h"

#include "core/memory/VMemoryMgr.h"

VAutoDispose::VAutoDispose(char* block, VMemoryMgr* manager)
    : fBlock(block)
    , fManager(manager)
{
}

void VAutoDispose::Set(char* block, VMemoryMgr* manager)
{
    fBlock = block;
    fManager = manager;
}

void VAutoDispose::Dispose()
{
    if (fBlock)
        (fManager ? fManager : gMemory)->DisposePtr(fBlock);
    Set(nullptr);
}
