/*
 * Keeps the signatures that a frame offers for dragging or accepts for dropping, and decides
 * whether a drop fits. Everything lives in one block of bytes in the wire layout, a header with
 * the records behind it, so a block from outside can be taken over by copying. Records() gives a
 * view into that block, and adding a signature may move it, so views and record pointers must be
 * fetched again afterwards. A drop fits when the kind of content is allowed and a signature
 * accepted here is offered by the source.
 */
#include "ui/drag/VDragDropProperties.h"

#include "core/strings/VString.h"
#include "core/values/VArrayString.h"
#include "ui/drag/VDragDropDragger.h"
#include "ui/frames/VFrame.h"

#include <algorithm>

namespace {

// The count is held between 0 and the capacity: 5 with a capacity of 3 gives 3, and -1 gives 0.
size_t CountOf(const wire::DragDropProperties& data)
{
    return std::max<int16_t>(std::min(data.count, data.capacity), 0);
}

VText TextOf(const wire::DragSignature& record)
{
    // The length is clamped, so a wrong one can't lead past the record's characters.
    VText text;
    text.FromUTF16(
        {record.characters, static_cast<size_t>(std::clamp<int32_t>(record.length, 0, wire::kMaxSignatureLength))});
    return text;
}

} // namespace

// The block starts with zero bytes, so the count is 0 and there is room for one record.
VDragDropProperties::VDragDropProperties()
    : fBlock(wire::DragDropPropertiesSize(1))
{
    GetData()->version = wire::kDragDropPropertiesVersion;
    GetData()->capacity = 1;
}

const wire::DragDropProperties& VDragDropProperties::Header() const
{
    return *reinterpret_cast<const wire::DragDropProperties*>(fBlock.data());
}

std::span<wire::DragSignature> VDragDropProperties::Records() const
{
    // The block's real size limits the view too, whatever the header says.
    const size_t room = (fBlock.size() - sizeof(wire::DragDropProperties)) / sizeof(wire::DragSignature);
    return {wire::Signatures(*reinterpret_cast<wire::DragDropProperties*>(fBlock.data())),
            std::min(CountOf(Header()), room)};
}

void VDragDropProperties::FromData(const wire::DragDropProperties& data)
{
    // Spare records aren't copied: a count of 3 in a capacity of 10 becomes 3 in both. The caller
    // must have that many records behind the header.
    const size_t count = CountOf(data);
    const auto* bytes = reinterpret_cast<const std::byte*>(&data);
    fBlock = std::vector(bytes, bytes + wire::DragDropPropertiesSize(count));
    GetData()->capacity = GetData()->count = static_cast<int16_t>(count);
}

void VDragDropProperties::GetMargins(int32_t& left, int32_t& top, int32_t& width, int32_t& height) const
{
    left = Header().margins[0];
    top = Header().margins[1];
    width = Header().margins[2];
    height = Header().margins[3];
}

// The pointer leads into the block and holds only until the block is resized or replaced.
wire::DragSignature* VDragDropProperties::_FindSignature(const VString& signature) const
{
    for (wire::DragSignature& record : Records()) {
        if (TextOf(record).CompareTo(signature) == 0)
            return &record;
    }
    return nullptr;
}

bool VDragDropProperties::_ReAlloc(size_t capacity)
{
    // Count and capacity are 16 bits wide in the header, so 32767 records are the most.
    if (capacity > INT16_MAX)
        return false;
    // The block never shrinks here, so room that KillSignatures freed is used again.
    fBlock.resize(std::max(fBlock.size(), wire::DragDropPropertiesSize(capacity)));
    GetData()->capacity = std::max(Header().capacity, static_cast<int16_t>(capacity));
    return true;
}

bool VDragDropProperties::AddSignature(bool drag, bool drop, const VString& signature)
{
    wire::DragSignature* record = _FindSignature(signature);
    if (!record) {
        const size_t count = Records().size() + 1;
        if (!_ReAlloc(count))
            return false;
        GetData()->count = static_cast<int16_t>(count);
        // Fetched only now, after the block may have moved and the count takes in the new record.
        record = &Records().back();
        *record = {};
        // A longer signature is cut, and the length is that of the characters really copied.
        record->length = static_cast<int16_t>(
            std::u16string(signature.ToUTF16()).copy(record->characters, wire::kMaxSignatureLength));
    }
    // Flags add up: a signature added first for dragging and later for dropping ends up with both.
    record->drag |= drag;
    record->drop |= drop;
    return true;
}

bool VDragDropProperties::AddSignatures(bool drag, bool drop, const VArrayString& signatures)
{
    // Positions in the array start at 1. If one signature fails, those before it stay added.
    for (int32_t position = 1; position <= signatures.GetCount(); ++position) {
        VText signature;
        signatures.ToValue(signature, position);
        if (!AddSignature(drag, drop, signature))
            return false;
    }
    return true;
}

void VDragDropProperties::GetSignatures(bool drag, bool drop, VArrayString& signatures) const
{
    signatures.Clear();
    for (const wire::DragSignature& record : Records()) {
        if ((drag && record.drag) || (drop && record.drop))
            signatures.AppendString(TextOf(record));
    }
}

// Takes one use away from all the signatures. If dragging is killed, a record for dragging only is
// dropped, while one for both stays for dropping. The records that stay keep their order, and the
// capacity doesn't change.
void VDragDropProperties::KillSignatures(Flag killed, Flag other)
{
    const std::span<wire::DragSignature> records = Records();
    const auto freed =
        std::ranges::remove_if(records, [&](const auto& record) { return record.*killed && !(record.*other); });
    std::ranges::fill(freed, wire::DragSignature{});
    for (wire::DragSignature& record : records)
        record.*killed = false;
    GetData()->count = static_cast<int16_t>(records.size() - freed.size());
}

bool VDragDropProperties::CanAcceptDrop(const VDragDropDragger* dragger) const
{
    const VDragDropProperties* source = dragger->GetSourceProperties();
    if (!source || (GetAllowedDrops() & dragger->GetDragContent()) == 0)
        return false;
    // The same signature on both sides isn't enough: it must be marked for dropping here and for
    // dragging at the source.
    return std::ranges::any_of(Records(), [&](const wire::DragSignature& accepted) {
        const wire::DragSignature* offered = accepted.drop ? source->_FindSignature(TextOf(accepted)) : nullptr;
        return offered && offered->drag;
    });
}

bool VFrame::CanAcceptDrop(VDragDropDragger* dragger, const VPoint&) const
{
    const VDragDropProperties* properties = GetDragDropProperties();
    return properties && properties->CanAcceptDrop(dragger);
}

VFrame* VFrame::GetDragDropFrame(VDragDropDragger* dragger, const VPoint& point) const
{
    // A frame that can't be seen is no target, nor is one that allows no kind of content.
    const VDragDropProperties* properties = fHidden || !fVisible ? nullptr : GetDragDropProperties();
    if (!properties || properties->GetAllowedDrops() == 0)
        return nullptr;
    int32_t left, top, width, height;
    properties->GetMargins(left, top, width, height);
    // The margins widen the frame on each side, and the last two belong to the right and the
    // bottom: with margins of 4, a frame of 100 by 50 reaches from (-4, -4) to (104, 54).
    const VRect area(SubtractCoords(0, left), SubtractCoords(0, top), AddCoords(fWidth, width),
                     AddCoords(fHeight, height));
    return area.HitTest(point) && CanAcceptDrop(dragger, point) ? Self() : nullptr;
}
