// Styles of whole rows or columns, by ascending index. Nothing gives a row or a column a style of this kind, so a
// document's lists stay empty, and neither the cascade nor the structure changes need ask them.
#pragma once

#include "core/containers/VSortedListOf.h"
#include "model/styles/tbStyleObject.h"

struct tbStyleID {
    int32_t fIndex = 0;
    tbStyleRef fStyle;
};

class tbStyleIDList : public VSortedListOf<tbStyleID> {
public:
    /// Still the list's; null for none.
    tbStyleObject* GetStyle(int32_t index) const { return GetNth(FindPos({index, {}})).fStyle; }

    CompareResult CompareData(const tbStyleID* first, const tbStyleID* second) const override
    {
        return (first->fIndex > second->fIndex) - (first->fIndex < second->fIndex);
    }
};
