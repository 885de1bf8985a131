#include "core/utilities/VLibrary.h"

#include "core/strings/VString.h"
#include "platform/library/Libraries.h"

void* VLibrary::GetProcAddress(const VString& name) const
{
    const std::string symbol = VMacStr<255>(name).ToUTF8();
    if (kind == wire::kBundleLibrary)
        return platform::FindLibrarySymbol(bundle, symbol);
    if (kind != wire::kFragmentLibrary)
        return nullptr;
    void* address = platform::FindLibrarySymbol(connection, symbol);
    return platform::IsDataSymbol(address) ? nullptr : address;
}

void* VLibrary::GetProcAddress(const char* name) const
{
    VText text;
    text.FromCString(name, CharSet::kAnsi);
    return GetProcAddress(text);
}
