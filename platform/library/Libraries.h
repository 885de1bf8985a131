// Finding entry points in a code library. A library is what `dlopen` answered.
#pragma once

#include <string>

namespace platform {

/// Null without a library, and for a name that it doesn't export.
void* FindLibrarySymbol(void* library, const std::string& name);

/// True for the address of an exported variable.
bool IsDataSymbol(const void* address);

} // namespace platform
