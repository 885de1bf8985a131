/*
 * Moves a reference through a list whose items may own sub-lists. `Pos` either moves this level
 * alone or passes the move down the chain to the deepest reference. When a deeper level runs out
 * of items, the climbing schemes drop it and carry on here. `fNull` of the deepest reference tells
 * whether the move found an item.
 */
#include "core/containers/VItemRef.h"

#include "core/values/VValueMultiple.h"

#include <algorithm>

using enum HLMoveSheme;

void VItemRef::Init(int32_t position, HLMoveSheme scheme)
{
    Set(1, 0, true, nullptr);
    Pos(position, scheme);
}

void VItemRef::Set(int16_t level, int32_t position, bool isNull, std::unique_ptr<VItemRef> subReference)
{
    fLevel = level;
    fPosition = position;
    fNull = isNull;
    fSubReference = std::move(subReference);
}

VItemRef& VItemRef::Pos(int32_t position, HLMoveSheme scheme)
{
    fNull = false;
    if (scheme == kToFlatPosition || scheme == kToItem || scheme == kToFirst)
        fSubReference.reset();
    if (fSubReference)
        MoveWithSubReference(position, scheme);
    else
        MoveAlone(position, scheme);
    return *this;
}

VValueMultiple* VItemRef::GetChildList() const
{
    for (const auto& subList : GetList()->GetSubLists()) {
        if (subList.position == fPosition)
            return subList.list;
    }
    return nullptr;
}

const VItemRef& VItemRef::Deepest() const
{
    return fSubReference ? fSubReference->Deepest() : *this;
}

void VItemRef::MoveWithSubReference(int32_t position, HLMoveSheme scheme)
{
    if (scheme > kDeepestLast)
        return;
    const bool isParentOfDeepest = !fSubReference->fSubReference;
    if (scheme == kToParent && isParentOfDeepest) {
        fSubReference.reset();
        return;
    }

    // The "OrClimb" schemes climb a single level, whereas the "InTree" ones climb as far as they
    // must.
    const bool climbsAndSteps = isParentOfDeepest && (scheme == kNextOrClimb || scheme == kPreviousOrClimb);
    const bool climbs = climbsAndSteps || scheme == kNextInTree || scheme == kPreviousInTree;
    if (!fSubReference->Pos(position, scheme).NullRef() || !climbs)
        return;
    fSubReference.reset();
    // Going backwards in the tree, an item comes just before its first child, so this item is
    // itself the answer and no step follows.
    if (scheme != kPreviousInTree)
        Step(scheme != kPreviousOrClimb);
}

void VItemRef::MoveAlone(int32_t position, HLMoveSheme scheme)
{
    switch (scheme) {
    case kToFlatPosition:
    case kDeepestToFlatPosition: MoveToFlatPosition(position); break;
    case kToItem:
    case kDeepestToItem: MoveToItem(position); break;
    case kNextInTree:
        // A sub-list that yields no item counts as no children, and the move goes on to the next
        // sibling.
        if (!Descend() || NullRef()) {
            fSubReference.reset();
            Step(true);
        }
        break;
    case kPreviousInTree:
        Step(false);
        if (!fNull) {
            DescendToLast();
            // `DescendToLast` marks an item without children as null, but here the sibling itself
            // is a valid result.
            fNull = false;
        }
        break;
    case kDeepestNext:
    case kNextOrClimb: Step(true); break;
    case kDeepestPrevious:
    case kPreviousOrClimb: Step(false); break;
    case kToFirstChild: fNull = !Descend(); break;
    case kToLastDescendant: DescendToLast(); break;
    // Reached at the top level only; a deeper reference is dropped by its parent instead.
    case kToParent: fNull = true; break;
    case kToFirst:
    case kDeepestFirst: fPosition = 1; break;
    case kDeepestLast: fPosition = GetList()->GetCount(); break;
    }
}

void VItemRef::MoveToItem(int64_t position)
{
    fPosition = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(position, 1), GetList()->GetCount()));
    // Past the end the position stays on the last item and the reference is null. The test for
    // less than 1 matters in an empty list, where position 0 would equal the clamped 0.
    fNull = position < 1 || fPosition != position;
}

void VItemRef::MoveToFlatPosition(int32_t position)
{
    // Relies on sub-lists in ascending order. If item 2 has three descendants, flat 4 is the
    // second inside it, and flat 6 becomes 6 - 3, item 3.
    for (const auto& subList : GetList()->GetSubLists()) {
        if (position <= subList.position)
            break;
        const int32_t inside = position - subList.position;
        const int32_t descendants = subList.list->GetHCount();
        if (inside <= descendants) {
            MoveToItem(subList.position);
            if (!fNull && Descend())
                fSubReference->Pos(inside, kToFlatPosition);
            return;
        }
        position -= descendants;
    }
    MoveToItem(position);
}

void VItemRef::Step(bool forward)
{
    if (forward) {
        MoveToItem(int64_t{fPosition} + 1);
        return;
    }
    fNull = fPosition <= 1;
    fPosition = fNull ? 1 : fPosition - 1;
}

bool VItemRef::Descend()
{
    const VValueMultiple* children = GetChildList();
    fSubReference = children ? children->GetRoot(1, kToFlatPosition) : nullptr;
    if (fSubReference)
        fSubReference->fLevel = static_cast<int16_t>(fLevel + 1);
    return fSubReference != nullptr;
}

void VItemRef::DescendToLast()
{
    fNull = !Descend();
    // The last call leaves a childless item null, so the mark is cleared at each level on the way
    // back.
    if (fSubReference)
        fSubReference->Pos(0, kDeepestLast).Pos(0, kToLastDescendant).fNull = false;
}
