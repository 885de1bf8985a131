// Linked rows as the host gives them: one array of elements for each field or computed column, element i holding
// linked row top + i - 1 (element 0 is unused). A block owns its storage and the texts and pictures in it.
#pragma once

#include "core/memory/VHandle.h"
#include "model/linked/tbLinkedColumn.h"

#include <vector>

class tbRowBlock {
public:
    tbRowBlock() = default;
    tbRowBlock(const tbRowBlock&) = delete;
    tbRowBlock& operator=(const tbRowBlock&) = delete;
    ~tbRowBlock();

    /// Takes the arrays of a request's result, which it disposes of; null for none.
    static std::unique_ptr<tbRowBlock> TakeResult(VHandle result);

    int32_t GetEntryCount() const { return static_cast<int32_t>(fEntries.size()); }
    /// Entry `index`, from 1; an empty one for another index.
    tbArrayElements GetEntry(int32_t index) const;
    /// The block adopts the storage.
    void AddEntry(const tbArrayElements& entry) { fEntries.push_back(entry); }
    tbArrayElements& operator[](size_t index) { return fEntries[index]; }

    /// Appends to each entry the elements of `source` for rows `cur` to `cur + count - 1`; the source holds rows
    /// from `sourceTop`. With `move` the texts and pictures leave the source, else each block keeps copies. What the
    /// source lacks, or holds in a type other than the entry's, is appended empty.
    void AppendRows(tbRowBlock& source, int32_t sourceTop, int32_t cur, int32_t count, bool move);
    /// A block with the source's entries and types, and no rows.
    static std::unique_ptr<tbRowBlock> ShapeOf(const tbRowBlock& source);

    /// The bytes of one element; 0 for a type without a fixed layout (booleans are bits).
    static size_t ElementSize(TypeKind type, const tbArrayElements& elements);

private:
    std::vector<tbArrayElements> fEntries;
};

/// Frees an array's storage with its texts or pictures.
void DisposeArrayElements(tbArrayElements& elements);
