/*
 * Builds tree references and totals from the items and sub-lists that a derived class reports.
 */
#include "core/values/VValueMultiple.h"

std::unique_ptr<VItemRef> VValueMultiple::GetRoot(int32_t position, HLMoveSheme scheme) const
{
    std::unique_ptr<VItemRef> root = NewItemRef();
    if (root)
        root->Init(position, scheme);
    return root;
}

int32_t VValueMultiple::GetHCount() const
{
    int32_t count = GetCount();
    // Recursive: three items, one owning a flat list of two, make 5.
    for (const SubList& subList : GetSubLists())
        count += subList.list->GetHCount();
    return count;
}
