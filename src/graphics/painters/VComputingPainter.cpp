/*
 * Measures on a port of its own. The far origin is set after attaching, which zeroes it.
 */
#include "graphics/painters/VComputingPainter.h"

namespace {

constexpr int32_t kOutOfSight = 20000;

} // namespace

VComputingPainter::VComputingPainter()
    : fOwnPort(platform::CreateNewPort())
{
    _InitPortRef(fOwnPort.get());
    fOrigin = {kOutOfSight, kOutOfSight};
}

VComputingPainter::~VComputingPainter()
{
    _LeaveOwnPort();
}
