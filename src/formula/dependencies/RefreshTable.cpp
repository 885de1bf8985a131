#include "formula/dependencies/RefreshTable.h"

#include <bit>
#include <utility>

namespace {

constexpr size_t kFirstSlotCount = 64;
/// Runs of this many rows of one column share a hash, and lie side by side in the table.
constexpr int32_t kRunShift = 6;
constexpr uint32_t kRunMask = (1u << kRunShift) - 1;

} // namespace

size_t RefreshTable::Home(const Key& key) const
{
    const uint64_t run = uint64_t(uint32_t(key.place.fColumn)) << 32 | uint32_t(key.place.fRow) >> kRunShift;
    const uint64_t area = uint64_t(reinterpret_cast<uintptr_t>(key.area)) * 0xD6E8FEB86659FD93;
    const uint64_t hash = (run ^ area) * 0x9E3779B97F4A7C15;
    const int bits = std::countr_zero(fSlots.size());
    return (size_t(hash >> (64 - bits)) + (uint32_t(key.place.fRow) & kRunMask)) & (fSlots.size() - 1);
}

size_t RefreshTable::Probe(const Key& key) const
{
    const size_t mask = fSlots.size() - 1;
    size_t index = Home(key);
    while (fSlots[index].isUsed && !(fSlots[index].key == key))
        index = (index + 1) & mask;
    return index;
}

RefreshTable::State* RefreshTable::Find(const Key& key)
{
    if (fCount == 0)
        return nullptr;
    Slot& slot = fSlots[Probe(key)];
    return slot.isUsed ? &slot.state : nullptr;
}

RefreshTable::State& RefreshTable::FindOrAdd(const Key& key)
{
    if ((fCount + 1) * 2 > fSlots.size())
        Grow();
    Slot& slot = fSlots[Probe(key)];
    if (!slot.isUsed) {
        slot = {key, {}, true};
        ++fCount;
    }
    return slot.state;
}

/// Moves later slots of the same cluster back into the gap, so that no search stops short of its key.
void RefreshTable::Erase(const Key& key)
{
    if (fCount == 0)
        return;
    const size_t mask = fSlots.size() - 1;
    size_t gap = Probe(key);
    if (!fSlots[gap].isUsed)
        return;
    --fCount;
    for (size_t next = (gap + 1) & mask; fSlots[next].isUsed; next = (next + 1) & mask) {
        // A slot may fill the gap unless its home lies after the gap, up to the slot itself.
        const size_t home = Home(fSlots[next].key);
        if (((next - home) & mask) >= ((next - gap) & mask)) {
            fSlots[gap] = fSlots[next];
            gap = next;
        }
    }
    fSlots[gap] = {};
}

/// In place, so that an area that goes asks for no memory. A slot that an erasure moves back comes from a later one, or
/// from the start of the table into a cluster that wraps around, whose slots have been looked at already; so the slot
/// just emptied is looked at again.
void RefreshTable::EraseArea(const tbTabulon* area)
{
    for (size_t index = 0; index < fSlots.size() && fCount > 0;) {
        if (fSlots[index].isUsed && fSlots[index].key.area == area)
            Erase(Key(fSlots[index].key));
        else
            ++index;
    }
}

void RefreshTable::Grow()
{
    std::vector<Slot> slots =
        std::exchange(fSlots, std::vector<Slot>(fSlots.empty() ? kFirstSlotCount : fSlots.size() * 2));
    fCount = 0;
    for (const Slot& slot : slots) {
        if (slot.isUsed)
            Place(slot);
    }
}

void RefreshTable::Place(const Slot& slot)
{
    fSlots[Probe(slot.key)] = slot;
    ++fCount;
}
