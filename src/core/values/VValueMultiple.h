// The base of every value that holds many elements: arrays, lists and the indexed list. Any item may own a sub-list,
// which makes the list a tree that a `VItemRef` can walk.
#pragma once

#include "core/containers/VItemRef.h"
#include "core/values/VValue.h"

#include <span>

class VValueMultiple : public VValue {
public:
    static constexpr int16_t kNoObjectType = -1;

    struct SubList {
        int32_t position;
        VValueMultiple* list;
    };

    explicit VValueMultiple(int16_t objectType = kNoObjectType)
        : fObjectType(objectType)
    {
    }

    std::unique_ptr<VValue> Clone() const override { return nullptr; }
    bool CanBeEvaluated() const override { return false; }
    ValueKind GetValueKind() const override { return kValueEmpty; }
    int32_t CompareTo(const VValue&, bool = false, int32_t = kCurrentElement) const override { return kNotComparable; }

    /// A new reference that has made the move. Null for arrays and indexed lists, which have no references.
    virtual std::unique_ptr<VItemRef> GetRoot(int32_t position, HLMoveSheme scheme) const;
    /// Counts the items of all sub-lists too.
    virtual int32_t GetHCount() const;
    virtual int32_t GetCount() const = 0;
    virtual std::unique_ptr<VItemRef> NewItemRef() const { return nullptr; }
    /// The items that own a sub-list, by ascending position. A list is flat unless its class overrides this.
    virtual std::span<const SubList> GetSubLists() const { return {}; }

    int16_t GetObjType() const { return fObjectType; }

protected:
    void SetObjType(int16_t objectType) { fObjectType = objectType; }

private:
    int16_t fObjectType;
};
