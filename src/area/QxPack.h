// The plug-in's one entry point. It starts and stops the package, and hands it every call in between.
#pragma once

#include <cstdint>

/// A `wire::PackageEntry`. No exception leaves it.
extern "C" [[gnu::visibility("default")]] void QxPack(int32_t selector, void* parameters, intptr_t* packageSlot,
                                                      void* data);
