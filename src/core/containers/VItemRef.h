// A position in a list whose items may own sub-lists: a chain of references, one per level, of which the deepest
// names the item. It neither keeps its list alive nor hears of changes to it.
#pragma once

#include "core/VObject.h"

#include <cstdint>
#include <memory>

class VValueMultiple;

/// The ways in which `VItemRef::Pos` moves. "Deepest" moves act on the level of the item that is named.
enum class HLMoveSheme {
    kToFlatPosition = 0, ///< The position counts every item and, after each, its descendants.
    kToItem = 1,
    kDeepestToFlatPosition = 2,
    kDeepestToItem = 3,
    kNextInTree = 4,
    kPreviousInTree = 5,
    kDeepestNext = 6,
    kDeepestPrevious = 7,
    kNextOrClimb = 8,
    kPreviousOrClimb = 9,
    kToFirstChild = 10,
    kToLastDescendant = 11,
    kToParent = 12,
    kToFirst = 13,
    kDeepestFirst = 14,
    kDeepestLast = 15,
};

class VItemRef : public VObject {
public:
    /// Starts over at level 1 and makes the move.
    void Init(int32_t position, HLMoveSheme scheme);
    void Set(int16_t level, int32_t position, bool isNull, std::unique_ptr<VItemRef> subReference);
    /// Moves. Only the first four schemes look at the position.
    VItemRef& Pos(int32_t position, HLMoveSheme scheme);

    /// True when the last move found no item.
    bool NullRef() const { return Deepest().fNull; }
    /// The position in this reference's own list.
    int32_t GetPosition() const { return fPosition; }
    const VItemRef* GetSubReference() const { return fSubReference.get(); }
    /// The sub-list of the item at this reference's own position, or null.
    VValueMultiple* GetChildList() const;

    virtual int16_t GetLevel() const { return Deepest().fLevel; }
    virtual bool HasSons() const { return Deepest().GetChildList() != nullptr; }
    virtual const VValueMultiple* GetList() const = 0;
    virtual int16_t GetObjType() const = 0;
    virtual std::unique_ptr<VItemRef> Clone() const = 0;
    virtual bool IsLast() const = 0;
    virtual bool IsFirst() const = 0;

protected:
    int16_t fLevel = 0;
    std::unique_ptr<VItemRef> fSubReference;
    int32_t fPosition = 0;
    bool fNull = false;

private:
    const VItemRef& Deepest() const;
    void MoveWithSubReference(int32_t position, HLMoveSheme scheme);
    void MoveAlone(int32_t position, HLMoveSheme scheme);
    void MoveToItem(int64_t position);
    void MoveToFlatPosition(int32_t position);
    void Step(bool forward);
    bool Descend();
    void DescendToLast();
};
