/*
 * Keeps a map from references to live frames, which construction fills and destruction empties;
 * the counter rises before use, so the first reference is 1.
 */
#include "host/areas/VHostArea.h"

#include <unordered_map>

namespace {

std::unordered_map<wire::AreaRef, VFrame*> gAreas;
wire::AreaRef gLastAreaRef = 0;

} // namespace

VHostArea::VHostArea(VFrame* frame)
    : fAreaRef(++gLastAreaRef)
{
    gAreas.emplace(fAreaRef, frame);
}

VHostArea::~VHostArea()
{
    gAreas.erase(fAreaRef);
}

VFrame* VHostArea::FindArea(wire::AreaRef reference)
{
    const auto found = gAreas.find(reference);
    return found == gAreas.end() ? nullptr : found->second;
}
