/*
 * Asks the dynamic linker for symbols by name, and for an address's ELF entry to tell variables
 * from functions.
 */
#include "platform/library/Libraries.h"

#include <dlfcn.h>
#include <link.h>

namespace platform {

void* FindLibrarySymbol(void* library, const std::string& name)
{
    return library ? dlsym(library, name.c_str()) : nullptr;
}

bool IsDataSymbol(const void* address)
{
    Dl_info info;
    void* entry = nullptr;
    // The lookup can succeed with no matching symbol entry.
    if (!dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !entry)
        return false;
    return ELF64_ST_TYPE(static_cast<const ElfW(Sym)*>(entry)->st_info) == STT_OBJECT;
}

} // namespace platform
