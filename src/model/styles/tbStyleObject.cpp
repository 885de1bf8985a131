/*
 * Counts down the references to a shared style and deletes it at the last.
 */
#include "model/styles/tbStyleObject.h"

int32_t tbStyleObject::Release()
{
    if (fRefCount > 1)
        return --fRefCount;
    delete this;
    return 0;
}
