/*
 * Reads a bar's description from its resource, and writes back its visibility and place. Both
 * directions depend on one layout: docking in byte 0, flags in byte 1, then two coordinates of
 * four bytes. Patch edits this fixed head where it lies, so the names and items behind it stay as
 * they were.
 */
#include "ui/docking/BarRecord.h"

#include "system/resources/VResourceFile.h"

#include <algorithm>

namespace {

constexpr size_t kFlagsOffset = 1;
constexpr size_t kLeftOffset = 2;
constexpr size_t kTopOffset = 6;
// The whole head: 1 + 1 + 4 + 4 bytes.
constexpr int32_t kPlaceSize = 10;
constexpr size_t kNameWidth = 32;

/// Stored positions come back from preferences files; none beyond this is of any use.
int32_t ReadCoordinate(ByteReader& reader)
{
    return std::clamp<int32_t>(reader.I32(), INT16_MIN, INT16_MAX);
}

} // namespace

std::optional<BarRecord> BarRecord::Read(VResourceFile& file, OSType kind, int16_t id)
{
    const ResourceData data(file, kind, id);
    ByteReader reader = data.Reader();
    BarRecord record;
    record.fPlace.fDocking = static_cast<Docking>(reader.U8());
    record.fFlags = reader.U8();
    record.fPlace.fX = ReadCoordinate(reader);
    record.fPlace.fY = ReadCoordinate(reader);
    file.MakeString(record.fTitle, reader.PString(kNameWidth));
    // These names stand before the item count, so they must be read for the count to be found.
    if (kind == kMenuToolBarResource) {
        file.MakeString(record.fAboutName, reader.PString(kNameWidth));
        file.MakeString(record.fHelpName, reader.PString(kNameWidth));
    }
    int32_t count = reader.I16();
    if (reader.Failed())
        return std::nullopt;

    for (; count > 0; --count) {
        // Braces fix the order of evaluation, so the kind is read before the id.
        const BarItem item{reader.U32(), reader.I16()};
        if (reader.Failed())
            break;
        record.fItems.push_back(item);
    }
    return record;
}

void BarRecord::Patch(VResourceFile& file, OSType kind, int16_t id, bool visible, const BarPlace* place)
{
    const ResHandle handle = file.GetResource(kind, id);
    if (!handle)
        return;
    if (file.GetResHandleSize(handle) >= kPlaceSize) {
        char* bytes = file.LockResHandle(handle);
        // Other flags survive: 0xA0 becomes 0x20 when the bar is hidden, which keeps kDraggable.
        bytes[kFlagsOffset] = static_cast<char>((bytes[kFlagsOffset] & ~kVisible) | (visible ? kVisible : 0));
        if (place) {
            bytes[0] = static_cast<char>(place->fDocking);
            StoreBig<int32_t>(bytes + kLeftOffset, place->fX);
            StoreBig<int32_t>(bytes + kTopOffset, place->fY);
        }
        file.UnlockResHandle(handle);
        file.SaveResource(handle);
    }
    file.ReleaseResource(handle);
}
