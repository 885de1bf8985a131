// Reading and writing the block of a VMemResFile. No byte outside the block is ever read.

#include "core/memory/VAutoDispose.h"
#include "core/memory/VMemoryMgr.h"
#include "core/utilities/ResourceSwap.h"
#include "system/resources/VMemResFile.h"

namespace {

constexpr OSType kBlockTag = FourCC("VRES");
constexpr OSType kCurrentVersion = FourCC("0100");
constexpr uint32_t kRecordMarker = 0x8E8EA1A1;
constexpr size_t kBlockHeaderSize = 12;
// Marker 4, kind 4, name 32, size 4, id 2 and flags 2 bytes; it has to match what WriteRecords
// puts before the data.
constexpr size_t kRecordHeaderSize = 48;
constexpr size_t kNameWidth = MemResBlock::kMaxNameLength + 1;

// Rounds up to a multiple of four: 5 gives 8, and 0 stays 0. The size must not be negative.
constexpr size_t Padded(int32_t size)
{
    return (static_cast<size_t>(size) + 3) / 4 * 4;
}

template <class T>
T ReadNumber(ByteReader& reader, bool swapped)
{
    const T value = reader.Read<T>();
    return swapped ? ByteSwapped(value) : value;
}

/// Visits the resources in the order in which they are stored: kinds, and ids within a kind, descending.
template <class Kinds, class Visit>
void InStoredOrder(Kinds& kinds, const Visit& visit)
{
    // Read back in this order, the highest id gets the lowest serial and so wins among equal
    // names.
    for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) {
        for (auto entry = kind->second.rbegin(); entry != kind->second.rend(); ++entry)
            visit(entry->second);
    }
}

char* Put(const ByteWriter& bytes, char* target)
{
    return std::copy(bytes.Data().begin(), bytes.Data().end(), target);
}

} // namespace

void VMemResFile::_Init(bool isNew)
{
    if (!fBlock)
        return;
    if (isNew) {
        fVersion = kCurrentVersion;
        // Marked as changed so that Save writes a header even if no resource is ever made.
        fValid = fChanged = true;
        return;
    }
    const VHandleLock block(fBlock);
    ByteReader reader(block.GetData(), block.GetSize());
    const OSType tag = reader.U32();
    // The tag alone tells the byte order: read as big-endian, a little-endian block shows it
    // reversed.
    fSwapped = tag == ByteSwapped(kBlockTag);
    fVersion = ReadNumber<OSType>(reader, fSwapped);
    const auto count = ReadNumber<int32_t>(reader, fSwapped);
    fValid = !reader.Failed() && (tag == kBlockTag || fSwapped);
    if (fValid)
        ReadRecords(reader, count);
}

void VMemResFile::ReadRecords(ByteReader& reader, int32_t count)
{
    // A step over four bytes of garbage uses up the count just as a record does.
    for (; count > 0 && reader.Remaining() > 0; --count) {
        if (ReadNumber<uint32_t>(reader, fSwapped) != kRecordMarker)
            continue;
        MemResBlock resource;
        resource.kind = ReadNumber<OSType>(reader, fSwapped);
        resource.name = reader.PString(kNameWidth);
        resource.size = ReadNumber<int32_t>(reader, fSwapped);
        resource.id = ReadNumber<int16_t>(reader, fSwapped);
        // Read without swapping and written back the same way, so its two bytes keep their order.
        resource.flags = reader.U16();
        resource.dataOffset = static_cast<int32_t>(reader.Position());
        // Damage ends the reading and keeps what came before. Only the bare size has to fit, so a
        // last record that lacks its padding still counts.
        if (reader.Failed() || resource.size < 0 || static_cast<size_t>(resource.size) > reader.Remaining())
            return;
        reader.Skip(Padded(resource.size));
        _Insert(std::move(resource));
    }
}

/// `target` has room for the resource's size, and is zero where the source falls short.
void VMemResFile::CopyData(const MemResBlock& resource, char* target)
{
    const VHandleLock source(resource.data ? resource.data : fBlock);
    ByteReader reader(source.GetData(), source.GetSize());
    reader.Skip(resource.data ? 0 : resource.dataOffset);
    const std::string_view bytes = reader.Text(std::min<size_t>(resource.size, reader.Remaining()));
    std::copy(bytes.begin(), bytes.end(), target);

    // Loaded data was converted when it was loaded or is native from the start, so only bytes
    // straight from a little-endian block are converted.
    if (resource.data || !fSwapped || bytes.empty())
        return;
    if (!fSwapProc || !fSwapProc(true, resource.kind, resource.size, target))
        SwapRsrcProc(true, resource.kind, resource.size, target);
}

void VMemResFile::WriteRecords(char* target)
{
    InStoredOrder(fKinds, [&](const MemResBlock& resource) {
        ByteWriter header;
        header.U32(kRecordMarker).U32(resource.kind).PString(resource.name, kNameWidth);
        header.I32(resource.size).I16(resource.id).U16(resource.flags);
        target = Put(header, target);
        CopyData(resource, target);
        target += Padded(resource.size);
    });
}

VError VMemResFile::Save()
{
    if (!fValid)
        return kErrInvalidResourceBlock;
    if (!fChanged)
        return kNoError;

    int32_t count = 0;
    size_t size = kBlockHeaderSize;
    // A single resource of 5 bytes makes a block of 12 + 48 + 8 = 68 bytes.
    InStoredOrder(fKinds, [&](const MemResBlock& resource) {
        ++count;
        size += kRecordHeaderSize + Padded(resource.size);
    });
    // The new block is built aside, because resources that aren't loaded are copied out of the old
    // one meanwhile. If there is no room, the old block and fChanged stay as they are.
    char* scratch = size <= VMemoryMgr::kMaxBlockSize ? gMemory->NewPtrClear(static_cast<int32_t>(size)) : nullptr;
    if (!scratch)
        return kErrMemoryFull;
    const VAutoDispose scratchOwner(scratch);
    WriteRecords(Put(ByteWriter().U32(kBlockTag).U32(fVersion).I32(count), scratch));
    if (!gMemory->SetHandleSize(fBlock, static_cast<uint32_t>(size)))
        return kErrMemoryFull;
    CopyBlock(scratch, VHandleLock(fBlock).GetData(), size);

    size_t position = kBlockHeaderSize;
    // Resources that aren't loaded are found by offset, so it has to follow the new layout: after
    // 5 bytes of data at 60, the next data is at 116.
    InStoredOrder(fKinds, [&](MemResBlock& resource) {
        resource.dataOffset = static_cast<int32_t>(position + kRecordHeaderSize);
        position += kRecordHeaderSize + Padded(resource.size);
    });
    // The block is big-endian from now on; with fSwapped still set, Load would convert its data a
    // second time.
    fChanged = fSwapped = false;
    return kNoError;
}
