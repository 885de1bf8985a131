// A code library that the host has loaded and still owns.
#pragma once

#include "wire/LibraryBlock.h"

class VString;

class VLibrary : public wire::LibraryBlock {
public:
    /// The address of the named entry point, or null.
    void* GetProcAddress(const VString& name) const;
    /// The name is in the Windows character set.
    void* GetProcAddress(const char* name) const;
};
