// A handle of the toolbox's memory manager: a slot id, never an address.
#pragma once

#include <cstddef>
#include <cstdint>

/// Whoever makes a handle disposes of it, with `gMemory->DisposeHandle`.
class VHandle {
public:
    constexpr VHandle() = default;
    constexpr VHandle(std::nullptr_t) {}
    constexpr explicit VHandle(uint32_t id)
        : fId(id)
    {
    }

    constexpr uint32_t GetId() const { return fId; }
    constexpr explicit operator bool() const { return fId != 0; }
    constexpr bool operator==(const VHandle&) const = default;

private:
    uint32_t fId = 0;
};
