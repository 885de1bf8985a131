/*
 * Counts each beep, even when standard error is no terminal, until a caller takes the count and
 * zeroes it.
 */
#include "platform/base/System.h"

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

int32_t gBeepCount = 0;

} // namespace

void SysBeep()
{
    ++gBeepCount;
    if (isatty(STDERR_FILENO))
        std::fputc('\a', stderr);
}

int32_t TakeBeepCount()
{
    return std::exchange(gBeepCount, 0);
}

} // namespace platform
