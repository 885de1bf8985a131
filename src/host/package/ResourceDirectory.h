// An 'XPRF' resource: a version, and which of the plug-in's resources go into a preferences file or a stored interface.
#pragma once

#include "platform/base/BigEndian.h"
#include "platform/base/FourCC.h"

constexpr OSType kDirectoryResource = FourCC("XPRF");

struct ResourceDirectory {
    struct Entry {
        bool TakesAll() const { return fFirst == -1; }
        bool Takes(int16_t id) const { return TakesAll() || (id >= fFirst && id <= fLast); }

        OSType fKind;
        int16_t fFirst;
        int16_t fLast;
    };

    /// Keeps the entries that are whole. No bytes give version 0.
    explicit ResourceDirectory(ByteReader reader)
        : fVersion(reader.I32())
    {
        for (int32_t count = reader.I16(); count > 0; --count) {
            const Entry entry{reader.U32(), reader.I16(), reader.I16()};
            if (reader.Failed())
                break;
            fEntries.push_back(entry);
        }
    }

    int32_t fVersion;
    std::vector<Entry> fEntries;
};
