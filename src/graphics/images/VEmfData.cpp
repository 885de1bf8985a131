/*
 * Clones an EMF image through FromImage, which duplicates the handle.
 */
#include "graphics/images/VEmfData.h"

std::unique_ptr<VImageData> VEmfData::CloneImage() const
{
    auto clone = std::make_unique<VEmfData>();
    clone->FromImage(*this);
    return clone;
}
