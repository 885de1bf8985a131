// A whole file in memory, read-only and shared with the file system's cache, so that large tables cost no copying.
#pragma once

#include "platform/files/Paths.h"

#include <cstdint>
#include <span>

namespace platform {

class MappedFile {
public:
    /// Empty when the file can't be opened or mapped, and for an empty file.
    explicit MappedFile(const FSRef& file);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    /// Valid while the object lives.
    std::span<const uint8_t> Bytes() const { return {static_cast<const uint8_t*>(fBase), fLength}; }

private:
    void* fBase = nullptr;
    size_t fLength = 0;
    int fDescriptor = -1;
};

} // namespace platform
