// The refresh records of one area: for each formula cell, here or in another area, how many formulas claim it and
// whether one of them waits for the next change. One flat table with open addressing, at most half full, so that a
// lookup touches one or two cache lines; runs of rows of one column lie side by side, as formulas are mostly read.
#pragma once

#include "model/SheetTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class tbTabulon;

class RefreshTable {
public:
    struct Key {
        tbCell place;
        tbTabulon* area; ///< Null for the table's own area.

        bool operator==(const Key&) const = default;
    };

    struct State {
        int32_t count = 0; ///< Above 1 only while one formula has moved onto the record of another that is about to.
        bool isAwake = false;
    };

    /// Null when there is no such record. The pointer holds until the next record is added or removed.
    State* Find(const Key& key);
    /// A new record starts with a count of 0, asleep.
    State& FindOrAdd(const Key& key);
    void Erase(const Key& key);
    /// Removes every record of that area's formulas.
    void EraseArea(const tbTabulon* area);
    void Clear() { *this = {}; }
    /// Calls `visit(key)` for every record, in no order; `visit` must not change the table.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (const Slot& slot : fSlots) {
            if (slot.isUsed)
                visit(slot.key);
        }
    }

    size_t GetCount() const { return fCount; }

private:
    struct Slot {
        Key key;
        State state;
        bool isUsed = false;
    };

    size_t Home(const Key& key) const;
    /// The slot that holds the key, or the free one where it would go.
    size_t Probe(const Key& key) const;
    void Grow();
    void Place(const Slot& slot);

    std::vector<Slot> fSlots;
    size_t fCount = 0;
};
