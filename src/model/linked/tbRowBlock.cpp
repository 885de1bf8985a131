// Blocks of linked rows, and the joining of blocks into the one that a pane shows.
//
// Nothing here trusts a count: a host method may have left its array shorter, longer or of another type than it
// was prepared. Only stored elements are copied; what is missing joins the block as empty elements.
#include "model/linked/tbRowBlock.h"

#include "core/memory/VMemoryMgr.h"
#include "host/VEngine.h"
#include "host/language/HostArray.h"
#include "host/requests/VSelectionToArrayRequest.h"
#include "wire/SelectionRequest.h"

#include <cstring>

namespace {

// Keeps arrays from the host as owned storage handles, and builds one block of rows out of parts
// of others. TakeResult moves the arrays out of a request's result into a block; ShapeOf makes a
// rowless block with the same entry types, and AppendRows then grows each entry and copies rows
// into it. Sizes come from the real byte length of the storage, and the copying helpers rely on
// AppendRows to limit the range first. Texts and pictures are handles inside the elements, so
// after the byte copy ShareHandles settles which block owns each one.
int16_t SlotSizeOf(platform::Handle data)
{
    const std::span<uint8_t> bytes = platform::HandleBytes(data);
    if (bytes.size() < wire::kStringArrayHeaderSize)
        return 0;
    int16_t size;
    // The slot size stands in the first two bytes of the storage; memcpy reads it without a demand
    // on alignment. A negative size becomes 0.
    std::memcpy(&size, bytes.data(), sizeof size);
    return std::max<int16_t>(size, 0);
}

/// How many elements, element 0 included, the storage really holds.
size_t StoredElements(const tbArrayElements& elements)
{
    const size_t bytes = static_cast<size_t>(platform::GetHandleSize(elements.data));
    if (elements.type == TypeKind::kBooleanArray)
        return bytes * 8;
    const size_t size = tbRowBlock::ElementSize(elements.type, elements);
    if (size == 0)
        return 0;
    const size_t header = elements.type == TypeKind::kStringArray ? wire::kStringArrayHeaderSize : 0;
    // Rounds down, so a partly stored last element doesn't count: 22 bytes of longints give 5
    // elements, of which 4 follow element 0.
    return bytes > header ? (bytes - header) / size : 0;
}

size_t HeaderOf(TypeKind type)
{
    return type == TypeKind::kStringArray ? wire::kStringArrayHeaderSize : 0;
}

/// Grows the storage to `count` elements after element 0, with the new bytes cleared.
bool Grow(tbArrayElements& elements, int32_t count)
{
    // A string entry's slot size is kept only in its storage, which is why ShapeOf gives such an
    // entry a header even without rows.
    const int16_t slot = elements.type == TypeKind::kStringArray ? SlotSizeOf(elements.data) : 0;
    const size_t wanted = wire::ArrayStorageSize(elements.type, static_cast<size_t>(count), slot);
    if (wanted == 0) {
        elements.count = count;
        return true;
    }
    if (!elements.data) {
        elements.data = platform::NewHandleClear(static_cast<int64_t>(wanted));
        if (!elements.data)
            return false;
    } else {
        const size_t old = static_cast<size_t>(platform::GetHandleSize(elements.data));
        if (wanted > old) {
            if (!platform::SetHandleSize(elements.data, static_cast<int64_t>(wanted)))
                return false;
            // Resizing may move the bytes, so the handle is dereferenced again after it. Clearing
            // the tail is what makes missing elements empty, with null handles in the new text and
            // picture elements.
            std::memset(*elements.data + old, 0, wanted - old);
        }
    }
    elements.count = count;
    return true;
}

uint8_t* ElementBytes(const tbArrayElements& elements, size_t index)
{
    return reinterpret_cast<uint8_t*>(*elements.data) + HeaderOf(elements.type)
           + index * tbRowBlock::ElementSize(elements.type, elements);
}

// Goes bit by bit because the two ranges may start at different places within a byte. Element 11
// is bit 3 of byte 1.
void CopyBits(const tbArrayElements& source, size_t from, tbArrayElements& target, size_t to, size_t count)
{
    const std::span<uint8_t> in = platform::HandleBytes(source.data);
    const std::span<uint8_t> out = platform::HandleBytes(target.data);
    for (size_t k = 0; k < count; ++k) {
        const size_t s = from + k;
        const size_t d = to + k;
        const bool bit = (in[s / 8] >> (s % 8)) & 1;
        out[d / 8] = static_cast<uint8_t>(bit ? out[d / 8] | (1 << d % 8) : out[d / 8] & ~(1 << d % 8));
    }
}

/// Copies counted strings slot by slot, cut to the target's slot.
void CopyStrings(const tbArrayElements& source, size_t from, tbArrayElements& target, size_t to, size_t count)
{
    const size_t inSize = tbRowBlock::ElementSize(source.type, source);
    const size_t outSize = tbRowBlock::ElementSize(target.type, target);
    if (inSize == 0 || outSize == 0)
        return;
    for (size_t k = 0; k < count; ++k) {
        const uint8_t* in = ElementBytes(source, from + k);
        uint8_t* out = ElementBytes(target, to + k);
        // Byte 0 of a slot is the length, so a 4-byte slot holds 3 bytes of text: a length of 5
        // from a 16-byte slot is cut to min(5, 15, 3) = 3. The source's slot is a limit too, so a
        // length byte too large for it reads nothing of the next slot.
        const size_t length = std::min<size_t>({in[0], inSize - 1, outSize - 1});
        out[0] = static_cast<uint8_t>(length);
        std::memcpy(out + 1, in + 1, length);
    }
}

/// Texts and pictures: with `move` the source lets go of its handles, else the target gets copies.
void ShareHandles(tbArrayElements& source, size_t from, tbArrayElements& target, size_t to, size_t count, bool move)
{
    // AppendRows has already copied the elements' bytes, so both blocks name the same handles
    // here. One side must change, or both would dispose of the same text or picture.
    for (size_t k = 0; k < count; ++k) {
        if (target.type == TypeKind::kTextArray) {
            auto* in = reinterpret_cast<TextBlock*>(ElementBytes(source, from + k));
            auto* out = reinterpret_cast<TextBlock*>(ElementBytes(target, to + k));
            if (move) {
                *in = {};
            } else {
                out->handle = platform::DuplicateHandle(AsHandle(out->handle));
                if (!out->handle)
                    out->length = 0;
            }
        } else if (target.type == TypeKind::kPictureArray) {
            auto* in = reinterpret_cast<void**>(ElementBytes(source, from + k));
            auto* out = reinterpret_cast<void**>(ElementBytes(target, to + k));
            if (move)
                *in = nullptr;
            else
                *out = platform::DuplicateHandle(AsHandle(*out));
        }
    }
}

/// The arrays that a result holds, read from its locked block.
std::span<wire::SelectionArray> ResultArrays(const VHandleLock& lock)
{
    if (lock.GetSize() < wire::SelectionResult::SizeFor(0))
        return {};
    auto& header = *reinterpret_cast<wire::SelectionResult*>(lock.GetData());
    const size_t count = std::max<int16_t>(header.arrayCount, 0);
    // A count that needs more than the block's size gives no arrays at all, not a part of them.
    // The span points into the locked block, so it may be used only while the lock lives.
    return {header.Arrays(), wire::SelectionResult::SizeFor(count) <= lock.GetSize() ? count : 0};
}

} // namespace

VariableBlock tbArrayElements::AsVariable() const
{
    VariableBlock variable{};
    variable.type = type;
    variable.array = {count, data, 0};
    return variable;
}

void DisposeArrayElements(tbArrayElements& elements)
{
    if (elements.data && (elements.type == TypeKind::kTextArray || elements.type == TypeKind::kPictureArray))
        DisposeArrayElements(elements.type, {elements.count, elements.data, 0}, 0);
    platform::DisposeHandle(elements.data);
    // The emptied entry no longer names the freed storage, so a second call on it frees nothing
    // twice.
    elements = {};
}

tbRowBlock::~tbRowBlock()
{
    for (tbArrayElements& entry : fEntries)
        DisposeArrayElements(entry);
}

std::unique_ptr<tbRowBlock> tbRowBlock::TakeResult(VHandle result)
{
    if (!result)
        return nullptr;
    // The result keeps its arrays until the block has room for all of them.
    std::unique_ptr<tbRowBlock> block;
    try {
        block = std::make_unique<tbRowBlock>();
        const VHandleLock lock(result);
        block->fEntries.reserve(ResultArrays(lock).size());
    } catch (...) {
        VSelectionToArrayRequest::DisposeData(result);
        throw;
    }
    {
        const VHandleLock lock(result);
        for (wire::SelectionArray& entry : ResultArrays(lock)) {
            // The room reserved above keeps this from throwing halfway, with some arrays moved and
            // others not. A negative count from the host becomes 0.
            block->fEntries.push_back(
                {static_cast<TypeKind>(entry.type), std::max(entry.count, 0), AsHandle(entry.handle)});
            entry.handle = nullptr;
            entry.count = 0;
        }
    }
    // Only the outer handle goes: its entries were emptied above, and the block owns the arrays
    // now.
    gMemory->DisposeHandle(result);
    return block;
}

tbArrayElements tbRowBlock::GetEntry(int32_t index) const
{
    return index >= 1 && index <= GetEntryCount() ? fEntries[static_cast<size_t>(index) - 1] : tbArrayElements{};
}

size_t tbRowBlock::ElementSize(TypeKind type, const tbArrayElements& elements)
{
    switch (type) {
    case TypeKind::kRealArray: return sizeof(double);
    case TypeKind::kIntegerArray: return sizeof(int16_t);
    case TypeKind::kLongintArray: return sizeof(int32_t);
    case TypeKind::kDateArray: return sizeof(DateBlock);
    case TypeKind::kTextArray: return sizeof(TextBlock);
    case TypeKind::kPictureArray: return sizeof(void*);
    case TypeKind::kStringArray: return static_cast<size_t>(SlotSizeOf(elements.data));
    default: return 0;
    }
}

std::unique_ptr<tbRowBlock> tbRowBlock::ShapeOf(const tbRowBlock& source)
{
    auto block = std::make_unique<tbRowBlock>();
    // Room first: a storage made for an entry that then had no place would be lost.
    block->fEntries.reserve(source.fEntries.size());
    for (const tbArrayElements& entry : source.fEntries) {
        tbArrayElements shape{entry.type, 0, nullptr};
        if (entry.type == TypeKind::kStringArray) {
            // At least 1, the room for the length byte, so that elements have a width even when
            // the source's slot size is 0.
            const int16_t slot = std::max<int16_t>(SlotSizeOf(entry.data), 1);
            shape.data = platform::NewHandleClear(static_cast<int64_t>(wire::ArrayStorageSize(entry.type, 0, slot)));
            if (!shape.data)
                return nullptr;
            std::memcpy(*shape.data, &slot, sizeof slot);
        }
        block->fEntries.push_back(shape);
    }
    return block;
}

void tbRowBlock::AppendRows(tbRowBlock& source, int32_t sourceTop, int32_t cur, int32_t count, bool move)
{
    if (count <= 0)
        return;
    for (size_t k = 0; k < fEntries.size(); ++k) {
        tbArrayElements& target = fEntries[k];
        const size_t to = static_cast<size_t>(target.count) + 1;
        // Growing comes before the checks on the source: what the source can't give is then
        // already there as cleared elements.
        if (!Grow(target, target.count + count))
            continue;
        if (k >= source.fEntries.size())
            continue;
        tbArrayElements& from = source.fEntries[k];
        if (from.type != target.type || !from.data || !target.data)
            continue;
        // A source that starts at row 10, asked for row 12, begins at its element 3. If it holds 4
        // elements and count is 5, then 4 - 3 + 1 = 2 are copied and the other three stay empty.
        const int64_t first = int64_t{cur} - sourceTop + 1;
        // The count and the storage may disagree, and the smaller one holds. Element 0 is taken
        // off, so empty storage gives -1, which the clamp below turns into 0 elements to copy.
        const int64_t available = std::min<int64_t>(from.count, static_cast<int64_t>(StoredElements(from)) - 1);
        const int64_t taken = std::clamp<int64_t>(std::min<int64_t>(count, available - first + 1), 0, count);
        if (first < 1 || taken == 0)
            continue;
        const auto s = static_cast<size_t>(first);
        const auto n = static_cast<size_t>(taken);
        switch (target.type) {
        case TypeKind::kBooleanArray: CopyBits(from, s, target, to, n); break;
        case TypeKind::kStringArray: CopyStrings(from, s, target, to, n); break;
        default:
            if (const size_t size = ElementSize(target.type, target))
                std::memcpy(ElementBytes(target, to), ElementBytes(from, s), n * size);
            ShareHandles(from, s, target, to, n, move);
        }
    }
}
