// Room for more elements at the end of a vector, asked for ahead of adding them so that the additions can't fail.
#pragma once

#include <algorithm>
#include <cstddef>

/// Grows the capacity by at least as much as the vector holds, as appending would, so that asking for room one
/// element at a time costs what appending costs instead of moving every element each time.
template <class Vector>
void ReserveMore(Vector& vector, std::size_t more)
{
    if (vector.capacity() - vector.size() < more)
        vector.reserve(std::max(vector.size() + more, 2 * vector.size()));
}
