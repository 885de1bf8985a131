// Which edit commands a text allows.
#pragma once

#include "ui/commands/CommandIDs.h"

/// EditStatus bits for a text of that length with that many characters selected; never undo or redo.
constexpr int32_t GetTextEditStatus(int32_t length, int32_t selected)
{
    return kCanPaste | (length > 0 ? kCanClear : 0) | (selected > 0 ? kCanCut | kCanCopy : 0)
           | (selected < length ? kCanSelectAll : 0);
}
