// Notes how large the blocks are that a piece of code allocates, so that a test can show that a damaged stream never
// makes a reader ask for the memory that a stored length or count claims.
#pragma once

#include <cstddef>
#include <cstdint>

namespace test {

/// While one lives, the largest block that the process allocates is noted. Only a build with the address sanitizer
/// can see the allocations: elsewhere IsAvailable() is false and nothing is noted.
class AllocationWatch {
public:
    AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;
    ~AllocationWatch();

    static bool IsAvailable();
    /// In bytes, since the watch was made or last reset.
    size_t GetLargest() const;
    /// The bytes of every block allocated meanwhile, freed or not.
    size_t GetTotal() const;
    /// The most that the blocks allocated meanwhile, less every block freed meanwhile, came to at one time.
    int64_t GetMostHeld() const;
    void Reset();
};

} // namespace test
