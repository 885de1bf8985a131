// How the core makes image values, whose classes live in the drawing layer.
#pragma once

#include <cstdint>
#include <memory>

class VValue;

/// A new empty image of an image kind; null for a number that names none.
using ImageFactory = std::unique_ptr<VValue> (*)(int32_t imageKind);

/// Installed by the drawing layer at its start-up. While it is null, no image can be read from a stream.
extern ImageFactory gImageFactory;
