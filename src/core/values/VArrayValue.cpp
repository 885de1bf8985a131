/*
 * Manages an array of equal-sized elements as raw bytes, with positions counted from 1 and spare
 * capacity possible after the last element. Subclasses give the bytes their meaning through
 * virtual calls that compare, delete and stream elements. Cleared elements are zero bytes, which
 * pointer arrays read as empty, and objects must be deleted before their bytes are dropped or
 * overwritten. Arrays can join a group, which shares one list of members; a sort started in one
 * member reorders them all, and a synchronized append grows them all. While the data is locked,
 * the storage isn't resized.
 */
#include "core/values/VArrayValue.h"

#include "core/streams/VStream.h"
#include "core/values/ArrayOrder.h"

#include <algorithm>
#include <cstring>
#include <new>

VArrayValue::VArrayValue(int32_t elementSize, int32_t count)
    : fElementSize(elementSize)
{
    if (count > 0) {
        // Resizing fills the new elements with zero bytes, so they start as zero numbers or null
        // pointers.
        SetCapacity(count);
        fCount = count;
    }
}

// The bytes are copied as they are, so a subclass that stores pointers must clone the objects
// afterwards. The copy joins no group, and its last element is current.
VArrayValue::VArrayValue(const VArrayValue& other)
    : VValueMultiple()
    , fElementSize(other.fElementSize)
    , fCount(other.fCount)
    , fCurrent(other.fCount)
    , fAutoSort(other.fAutoSort)
    , fStorage(other.fStorage)
{
}

VArrayValue& VArrayValue::operator=(const VArrayValue& other)
{
    if (&other != this) {
        Copy(&other);
        // An assigned array leaves its group, and the next line replaces the current position that
        // Copy took from the source. Copy alone keeps the group and the auto-sort setting.
        SynchronizeWith(nullptr);
        fCurrent = fCount;
        fAutoSort = other.fAutoSort;
    }
    return *this;
}

VArrayValue::~VArrayValue()
{
    // The group lists bare pointers, so a destroyed array must not stay in it.
    SynchronizeWith(nullptr);
}

void VArrayValue::Copy(const VArrayValue* source)
{
    if (!source || source == this || source->GetElemValueKind() != GetElemValueKind())
        return;
    // The copy is made whole aside, and takes the elements that it replaces away with it.
    const std::unique_ptr<VValue> copy = source->Clone();
    auto& made = static_cast<VArrayValue&>(*copy);
    // If Clone throws, this point isn't reached and the array keeps its old elements.
    std::swap(fStorage, made.fStorage);
    std::swap(fCount, made.fCount);
    fCurrent = source->fCurrent;
}

void VArrayValue::SetCount(int32_t count, bool exact)
{
    count = std::max(count, 0);
    // Growth beyond the capacity fails on locked storage, and the count then stays as it was.
    // Callers find out by comparing the count.
    if (count == fCount || (count > GetCapacity() && !SetCapacity(count)))
        return;
    // Going from 5 to 3 clears elements 4 and 5, which must precede the trimming below or their
    // objects would be lost. When growing, the number to clear is negative and nothing happens.
    ClearElements(count + 1, fCount - count);
    if (exact)
        SetCapacity(count);
    fCount = count;
    fCurrent = std::min(fCurrent, count);
}

void VArrayValue::SetCurrent(int32_t position)
{
    // Position 0 is allowed and means that there is no current element.
    fCurrent = std::clamp(position, 0, fCount);
}

void VArrayValue::Insert(int32_t position, int32_t count, bool noSort)
{
    const int32_t oldCount = fCount;
    // Must be asked before the count grows: afterwards the position just past the old end would
    // count as inside.
    const bool isInside = Holds(position);
    if (count < 0)
        return;
    if (count > INT32_MAX - oldCount)
        throw std::bad_alloc();
    SetCount(oldCount + count);
    // Inserting 2 at position 3 of 5 moves elements 3 to 5 up to 5 to 7 and leaves 3 and 4 empty.
    // A position outside the array just adds at the end.
    if (isInside && fCount > oldCount)
        MoveElements(position, position + count, oldCount + 1 - position);
    if (!noSort)
        SortIfAutomatic();
}

void VArrayValue::Delete(int32_t position, int32_t count)
{
    if (!Holds(position) || count < 1)
        return;
    count = std::min(count, fCount + 1 - position);
    // Deleting 2 at position 2 of 5 moves 4 and 5 down to 2 and 3, and SetCount drops the rest.
    // When the deleted range reaches the end, the source position isn't held and this does
    // nothing.
    MoveElements(position + count, position, fCount + 1 - position - count);
    SetCount(fCount - count, true);
}

void VArrayValue::MoveElements(int32_t from, int32_t to, int32_t count)
{
    // The block may reach into the spare capacity but not beyond it, hence the test against the
    // capacity.
    if (!Holds(from) || !Holds(to) || from == to || count < 1 || count > GetCapacity() + 1 - std::max(from, to))
        return;
    // Clearing what the block passes over makes the move a rotation, so no object is lost or held twice.
    if (to > from) {
        // Moving 3 elements from 3 to 5 clears 6 and 7; the rotation of 3 to 7 then brings those
        // two empty elements to 3 and 4.
        ClearElements(from + count, to - from);
        std::rotate(AddressOf(from), AddressOf(from + count), AddressOf(to + count));
        // Whatever was pushed past the last element is deleted, so that the spare capacity holds
        // no objects.
        ClearElements(fCount + 1, to + count - 1 - fCount);
    } else {
        ClearElements(to, from - to);
        std::rotate(AddressOf(to), AddressOf(from), AddressOf(from + count));
    }
}

int32_t VArrayValue::AppendBoolean(bool value, bool synchronize)
{
    // The setter is called without an index and so writes to the current element.
    return Append(synchronize, [&] { FromBoolean(value); });
}

int32_t VArrayValue::AppendWord(int16_t value, bool synchronize)
{
    return Append(synchronize, [&] { FromWord(value); });
}

int32_t VArrayValue::AppendLong(int32_t value, bool synchronize)
{
    return Append(synchronize, [&] { FromLong(value); });
}

int32_t VArrayValue::AppendReal(double value, bool synchronize)
{
    return Append(synchronize, [&] { FromReal(value); });
}

int32_t VArrayValue::AppendString(const VString& value, bool synchronize)
{
    return Append(synchronize, [&] { FromString(value); });
}

// Returns the members' counts from before the growth, in group order, so that CloseLastElement can
// undo it.
std::vector<int32_t> VArrayValue::OpenLastElement(bool synchronize)
{
    const int32_t position = fCount + 1;
    std::vector<int32_t> counts;
    if (synchronize) {
        // Every member has the room for its element before any grows, so that the group grows whole or not at all.
        for (VArrayValue* member : GetSyncGroup()) {
            counts.push_back(member->fCount);
            if (member != this && member->fCount >= member->GetCapacity() && member->fCount < INT32_MAX)
                member->SetCapacity(member->fCount + 1);
        }
    }
    SetCount(position);
    fCurrent = position;
    for (VArrayValue* member : synchronize ? GetSyncGroup() : std::span<VArrayValue* const>()) {
        // Inserted without sorting, as a sort at this stage would shift elements before the new
        // value is written.
        if (member != this)
            member->Insert(position, 1, true);
    }
    return counts;
}

void VArrayValue::CloseLastElement(int32_t position, const std::vector<int32_t>& counts)
{
    if (fCount == position)
        SetCount(position - 1, true);
    const std::span<VArrayValue* const> group = GetSyncGroup();
    // The counts are empty unless the append was synchronized, and then no other member is
    // touched.
    for (size_t index = 0; index < counts.size() && index < group.size(); ++index) {
        // For position 6, a member that had 3 elements grew at 4, and one that had 8 grew at 6;
        // the smaller of the two candidates is the one to delete.
        VArrayValue* member = group[index];
        // A member grew at the appended position, or at its end when it was shorter.
        if (member != this && member->fCount > counts[index])
            member->Delete(std::min(position, counts[index] + 1), 1);
    }
}

void VArrayValue::SetAutoSort(bool autoSort)
{
    if (autoSort == fAutoSort)
        return;
    if (autoSort)
        Sort();
    // Set only after the sort, so that a sort that throws leaves the flag off.
    fAutoSort = autoSort;
}

void VArrayValue::SortIfAutomatic()
{
    if (fAutoSort)
        Sort();
}

void VArrayValue::Sort(bool descending)
{
    const auto isOutOfStep = [this](const VArrayValue* member) { return member->fCount != fCount; };
    // One permutation serves the whole group, so a member with another count prevents the sort.
    if (fCount < 2 || std::ranges::any_of(GetSyncGroup(), isOutOfStep))
        return;

    const int32_t direction = descending ? -1 : 1;
    // Each entry is the old index, from 0, of the element that belongs there: 30, 10, 20 gives 1,
    // 2, 0. Only this array's elements are compared.
    const std::vector<int32_t> order = SortedOrder(fCount, [&](int32_t first, int32_t second) {
        return direction * CompareElements(AddressOf(first + 1), AddressOf(second + 1));
    });
    // One scratch block, had before any array changes, serves every member: the group is sorted whole or not at all.
    size_t largest = fStorage.size();
    for (const VArrayValue* member : GetSyncGroup())
        largest = std::max(largest, member->fStorage.size());
    std::vector<std::byte> scratch;
    scratch.reserve(largest);
    // Without a group the loop below visits nothing. With one it includes this array, which must
    // not be reordered twice.
    if (!fSyncGroup)
        ReOrderThrough(order.data(), scratch);
    for (VArrayValue* member : GetSyncGroup())
        member->ReOrderThrough(order.data(), scratch);
    // The current position follows its element: in the example above, 1 becomes 3. The other
    // members keep their current positions.
    if (Holds(fCurrent))
        fCurrent = static_cast<int32_t>(std::ranges::find(order, fCurrent - 1) - order.begin()) + 1;
}

void VArrayValue::Unsort()
{
    // Swaps every second pair from the outside in, so 1 2 3 4 5 6 becomes 6 2 4 3 5 1. Other group
    // members aren't touched.
    for (int32_t low = 1, high = fCount; low < high; low += 2, high -= 2)
        std::swap_ranges(AddressOf(low), AddressOf(low + 1), AddressOf(high));
}

// The permutation must name each old index from 0 to the count less 1 exactly once; a repeated one
// would leave two positions with the same object.
void VArrayValue::ReOrder(const int32_t* permutation)
{
    std::vector<std::byte> scratch;
    ReOrderThrough(permutation, scratch);
}

void VArrayValue::ReOrderThrough(const int32_t* permutation, std::vector<std::byte>& scratch)
{
    // Elements are written over in place, so they are read from this copy. Sort reserves the room
    // beforehand, and then this doesn't allocate.
    scratch.assign(fStorage.begin(), fStorage.begin() + ptrdiff_t{fCount} * fElementSize);
    for (int32_t index = 0; index < fCount; ++index)
        std::memcpy(AddressOf(index + 1), &scratch[ptrdiff_t{permutation[index]} * fElementSize], fElementSize);
}

void VArrayValue::SynchronizeWith(VArrayValue* other)
{
    // Moving the pointer out detaches this array, while `former` keeps the list alive for the
    // edits. A group left with one member is dissolved.
    if (const std::shared_ptr<SyncGroup> former = std::move(fSyncGroup)) {
        std::erase(*former, this);
        if (former->size() == 1)
            former->front()->fSyncGroup.reset();
    }
    if (!other || other == this)
        return;
    // A new group starts with the other array as its first member.
    if (!other->fSyncGroup)
        other->fSyncGroup = std::make_shared<SyncGroup>(1, other);
    fSyncGroup = other->fSyncGroup;
    fSyncGroup->push_back(this);
}

std::span<VArrayValue* const> VArrayValue::GetSyncGroup() const
{
    return fSyncGroup ? *fSyncGroup : std::span<VArrayValue* const>();
}

void* VArrayValue::GetLockedData() const
{
    // Null means that no lock was counted. Otherwise SetCapacity refuses to resize while the lock
    // count is above 0, which keeps the returned address valid.
    if (fStorage.empty())
        return nullptr;
    ++fLockCount;
    return fStorage.data();
}

VError VArrayValue::ReadFromStream(VStream* stream, OSType)
{
    const int32_t count = stream->GetLong();
    try {
        // The stream is asked for the least number of bytes first, so that a false count doesn't
        // cause a large allocation.
        SetCount(count < 0 || !stream->ExpectBytes(GetLeastStreamSize(count)) ? 0 : count);
    } catch (const std::bad_alloc&) {
        // A reader learns of a count that can't be had from the error below, as the stream form has it.
    }
    if (count < 0)
        return stream->Fail(kErrEndOfData);
    // The stream is still without error, so it was the storage that couldn't take the count, being
    // locked or too large.
    if (fCount != count && stream->GetLastError() == kNoError)
        return fLockCount > 0 ? kErrHandleLocked : kErrMemoryFull;
    if (fCount > 0)
        ReadElements(*stream);
    return stream->GetLastError();
}

VError VArrayValue::WriteToStream(VStream* stream, OSType tag) const
{
    // ReadFromStream begins with the count, so whatever is written here has to be read before it
    // is called.
    WriteKind(stream, tag);
    stream->PutLong(fCount);
    if (fCount > 0)
        WriteElements(*stream);
    return stream->GetLastError();
}

bool VArrayValue::Satisfies(std::partial_ordering order, CompareMethod method)
{
    // An unordered result, as from a NaN, fails all five tests.
    switch (method) {
    case CompareMethod::kGreaterOrEqual: return order >= 0;
    case CompareMethod::kGreater: return order > 0;
    case CompareMethod::kEqual: return order == 0;
    case CompareMethod::kLess: return order < 0;
    case CompareMethod::kLessOrEqual: return order <= 0;
    }
    return true;
}

std::byte* VArrayValue::AddressOf(int32_t position) const
{
    // Position 3 of 8-byte elements lies at offset 16. The position isn't checked, and the wider
    // type keeps the product from overflowing.
    return fStorage.data() + ptrdiff_t{position - 1} * fElementSize;
}

bool VArrayValue::SetCapacity(int32_t capacity)
{
    const int64_t size = int64_t{capacity} * fElementSize;
    if (fLockCount > 0)
        return false;
    // The limit is on bytes, so 8-byte elements stop at 268435455.
    if (size >= INT32_MAX)
        throw std::bad_alloc();
    // New bytes are zero. The storage may move, which ends the validity of element pointers, and
    // shrinking deletes no objects.
    fStorage.resize(size);
    if (fStorage.empty())
        fStorage.shrink_to_fit();
    return true;
}

void VArrayValue::ClearElements(int32_t position, int32_t count)
{
    if (count < 1)
        return;
    // Must come before the fill, which would wipe out the pointers to the objects.
    DeleteElements(position, count);
    std::fill(AddressOf(position), AddressOf(position + count), std::byte{});
}
