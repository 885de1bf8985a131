// The stored form of a resource file: "ZRES", a count, then for each resource its kind, id, name, size and data.
#pragma once

#include "platform/base/Errors.h"
#include "platform/base/FourCC.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct StoredResource {
    OSType type = 0;
    int16_t id = 0;
    std::string name;
    std::string data;
};

std::string EncodeResourceFile(const std::vector<StoredResource>&);

/// At an ordinary path. The old file stays until the new one is whole.
OSErr WriteResourceFile(const std::string& path, const std::vector<StoredResource>&);

/// Nothing for foreign or damaged bytes. An empty file holds no resources.
std::optional<std::vector<StoredResource>> DecodeResourceFile(std::string_view bytes);

} // namespace platform
