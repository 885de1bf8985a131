// Fills the plug-in's table of handles, so that a test can show what a command does when the table can't grow.
#pragma once

#include "core/memory/VMemoryMgr.h"
#include "tests/area/FailingAllocations.h"

#include <vector>

namespace test {

/// While one lives, the table of handles is full: the next handle that is made has it grow.
class FullHandleTable {
public:
    FullHandleTable()
    {
        // A handle of no bytes allocates its record alone, unless the table must grow for it.
        for (VHandle handle;; fFilling.push_back(handle)) {
            const FailingAllocations failing(1);
            if (handle = gMemory->NewHandle(0u); !handle)
                break;
        }
    }
    FullHandleTable(const FullHandleTable&) = delete;
    FullHandleTable& operator=(const FullHandleTable&) = delete;
    ~FullHandleTable()
    {
        for (const VHandle handle : fFilling)
            gMemory->DisposeHandle(handle);
    }

private:
    std::vector<VHandle> fFilling;
};

} // namespace test
