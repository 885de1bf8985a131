// What every container's removals do with the elements that they take out.
#pragma once

enum class ListDestroy {
    kDestroy = 0, ///< A list that owns its elements deletes them.
    kUnlink = 1,  ///< The elements are only taken out.
};
