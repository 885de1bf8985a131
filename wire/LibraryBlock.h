// A code library that the host has loaded, as `kLoadSpellerLibrary` hands it out.
#pragma once

#include "wire/Layout.h"

namespace wire {

enum LibraryKind : int32_t {
    kBundleLibrary = 0,
    kFragmentLibrary = 1,
};

WIRE_RECORDS_BEGIN

/// The field that the kind names holds the platform's reference to the library.
struct LibraryBlock {
    intptr_t reserved[3];
    void* connection;
    void* bundle;
    int32_t kind;
};

WIRE_RECORDS_END

WIRE_OFFSET(LibraryBlock, connection, 12);
WIRE_OFFSET(LibraryBlock, bundle, 16);
WIRE_OFFSET(LibraryBlock, kind, 20);

} // namespace wire
