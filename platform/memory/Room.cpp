#include "platform/memory/Room.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<int64_t> gPretendedRoom{-1};

/// What the kernel says it could give without swapping out, and the swap that is left.
int64_t MachineRoom()
{
    int64_t room = int64_t(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file)
        return room;
    int64_t available = -1, swapFree = 0;
    char line[128];
    while (std::fgets(line, sizeof line, file)) {
        long long kilobytes = 0;
        if (std::sscanf(line, "MemAvailable: %lld kB", &kilobytes) == 1)
            available = kilobytes * 1024;
        else if (std::sscanf(line, "SwapFree: %lld kB", &kilobytes) == 1)
            swapFree = kilobytes * 1024;
    }
    std::fclose(file);
    return (available >= 0 ? available : room) + swapFree;
}

/// What the limit on the address space leaves of it; the largest number when there is no limit.
int64_t AddressSpaceRoom()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return INT64_MAX;
    long long pages = 0;
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (file) {
        if (std::fscanf(file, "%lld", &pages) != 1)
            pages = 0;
        std::fclose(file);
    }
    const int64_t used = int64_t(pages) * sysconf(_SC_PAGESIZE);
    return std::max<int64_t>(0, int64_t(limit.rlim_cur) - used);
}

} // namespace

int64_t RoomToAllocate()
{
    if (const int64_t pretended = gPretendedRoom.load(); pretended >= 0)
        return pretended;
    return std::min(MachineRoom(), AddressSpaceRoom());
}

void SetRoomToAllocate(int64_t bytes)
{
    gPretendedRoom = bytes;
}

void RequireRoom(size_t bytes)
{
    // Called through a pointer that the compiler can't see through, so that it keeps the allocation.
    void* (*volatile allocate)(size_t) = std::malloc;
    void* room = allocate(bytes);
    if (!room)
        throw std::bad_alloc();
    std::free(room);
}

} // namespace platform
