// What a frame offers and accepts in drag and drop: kinds of content, margins, and signatures, which are short names
// compared without regard to case. The data is one block, which the host is given too.
#pragma once

#include "ui/drag/DragTypes.h"
#include "wire/DragDropProperties.h"

#include <cstddef>
#include <span>
#include <vector>

class VArrayString;
class VDragDropDragger;
class VString;

class VDragDropProperties : public VObject {
public:
    VDragDropProperties();

    DragContentKind GetAllowedDrops() const { return Header().allowedDrops; }
    void SetAllowedDrops(DragContentKind kinds) { GetData()->allowedDrops = kinds; }
    void AddDropBit(DragContentKind kind) { SetAllowedDrops(GetAllowedDrops() | kind); }
    /// How far the drop area reaches to the left and upwards, and what is added to its width and its height.
    void GetMargins(int32_t& left, int32_t& top, int32_t& width, int32_t& height) const;

    /// Cut to 32 characters; one that is there already gains the flags. False when the block is full.
    bool AddSignature(bool drag, bool drop, const VString& signature);
    /// Stops at the first failure.
    bool AddSignatures(bool drag, bool drop, const VArrayString& signatures);
    /// Those that have a flag that is asked for.
    void GetSignatures(bool drag, bool drop, VArrayString& signatures) const;
    /// Each clears its flag everywhere, and removes the signatures that had only that one.
    void KillDragSignatures() { KillSignatures(&wire::DragSignature::drag, &wire::DragSignature::drop); }
    void KillDropSignatures() { KillSignatures(&wire::DragSignature::drop, &wire::DragSignature::drag); }
    /// No signature is left.
    bool CanBeDeleted() const { return Records().empty(); }

    /// The content is allowed, and the source offers a signature that is accepted here.
    bool CanAcceptDrop(const VDragDropDragger* dragger) const;

    /// Valid until a signature is added.
    wire::DragDropProperties* GetData() { return reinterpret_cast<wire::DragDropProperties*>(fBlock.data()); }
    /// Copies a block of the host's, whose count is not trusted beyond its capacity.
    void FromData(const wire::DragDropProperties& data);

private:
    using Flag = uint8_t wire::DragSignature::*;

    const wire::DragDropProperties& Header() const;
    std::span<wire::DragSignature> Records() const;
    wire::DragSignature* _FindSignature(const VString& signature) const;
    bool _ReAlloc(size_t capacity);
    void KillSignatures(Flag killed, Flag other);

    mutable std::vector<std::byte> fBlock;
};
