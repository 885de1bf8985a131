// The columns or rows that have a size of their own, in a balanced tree with subtree sums. Every other line has the
// default size, which the caller gives with each question. All operations cost O(log n).
#pragma once

#include <cstdint>
#include <memory>

class SizeTree {
public:
    SizeTree();
    ~SizeTree();

    void Clear();
    /// A line that has a size of its own already takes the new one in place, without allocating. Otherwise a failure
    /// to allocate leaves the tree as it was.
    void Set(int32_t line, int32_t size, int32_t scaledSize);
    /// Gives the line the default size again. Allocates nothing.
    void Unset(int32_t line);
    void Insert(int32_t first, int32_t count);
    void Remove(int32_t first, int32_t count);

    /// The sum of the sizes of lines 1 to `count`.
    int64_t GetExtent(int32_t count, int32_t defaultSize, bool scaled) const;
    /// The line that covers a position, which is not negative; 0 when none does.
    int64_t Find(int64_t position, int32_t defaultSize, bool scaled) const;

    struct Node;

private:
    std::unique_ptr<Node> fRoot;
    uint32_t fRandom = 1;
};
