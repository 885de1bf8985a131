#include "platform/base/System.h"

#include <cstdio>
#include <random>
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

int16_t Random()
{
    static std::minstd_rand generator;
    return static_cast<int16_t>(static_cast<int32_t>(generator() % (2 * INT16_MAX + 1)) - INT16_MAX);
}

} // namespace platform
