// Finds which of many rectangles hold a cell or meet a range. The owner gives each rectangle a positive index, its
// position in the owner's list, and where several match, the lowest wins. Rectangles may overlap.
//
// Additions, removals and look-ups can alternate freely and cost about O(log n) each: the rectangles lie in a few
// balanced trees of bounding boxes, each less than half as large as the one before, which look-ups merge as needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class tbRange;

class tbRangeIndex {
public:
    /// An empty range is never found.
    void Add(const tbRange& range, int32_t index);
    /// Takes out what was added with this range and index.
    void Remove(const tbRange& range, int32_t index);

    /// The lowest index of the rectangles that hold the cell, or 0.
    int32_t Find(int32_t column, int32_t row) const;
    /// The lowest index of the rectangles that overlap the range, or 0.
    int32_t FindFirst(const tbRange& range) const;
    /// The indexes of all of them, ascending.
    std::vector<int32_t> FindAll(const tbRange& range) const;

private:
    /// One rectangle and its index, or the bounds of several and their lowest index. A new box holds nothing.
    struct Box {
        int32_t fLeft = INT32_MAX;
        int32_t fTop = INT32_MAX;
        int32_t fRight = INT32_MIN;
        int32_t fBottom = INT32_MIN;
        int32_t fIndex = INT32_MAX;

        static Box Of(const tbRange& range, int32_t index = 0);
        bool IsVacant() const { return fIndex == INT32_MAX; }
        bool Meets(const Box& other) const;
        void Include(const Box& other);
    };

    /// A complete binary tree in one array: node n has the children 2n and 2n + 1, and the second half are leaves.
    class Tree {
    public:
        explicit Tree(std::vector<Box> boxes);

        size_t GetCount() const { return fCount; }
        void CopyBoxesTo(std::vector<Box>& boxes) const;
        void LowerToFirst(const Box& query, int32_t& best, size_t node = 1) const;
        void Collect(const Box& query, std::vector<int32_t>& indexes, size_t node = 1) const;
        bool Remove(const Box& box, size_t node = 1);

    private:
        bool IsLeaf(size_t node) const { return node >= fNodes.size() / 2; }
        void Build(size_t node, Box* first, Box* last);
        void Refit(size_t node);

        std::vector<Box> fNodes;
        size_t fCount;
    };

    int32_t FindFirst(const Box& query) const;
    void PlantRecent() const;

    mutable std::vector<Tree> fTrees;
    mutable std::vector<Box> fRecent; ///< Not in a tree yet.
};
