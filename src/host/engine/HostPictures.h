// Between values and the host's pictures, which end with a trailer, and its BLOBs.
#pragma once

#include "platform/memory/Handles.h"

#include <memory>

class VValue;

/// A picture value with a copy of the data; an empty one for null. Throws std::bad_alloc when the copy can't be had.
std::unique_ptr<VValue> NewPictureValue(platform::Handle hostPicture);

/// A handle that is the caller's; null unless the value is a picture with data. Throws std::bad_alloc when the copy
/// can't be had.
platform::Handle NewHostPicture(const VValue& value);

/// A BLOB value with a copy of the bytes, or of the first `size` of them. Throws std::bad_alloc as the picture does.
std::unique_ptr<VValue> NewBlobValue(platform::Handle bytes, int32_t size = INT32_MAX);
