/*
 * Moves data between the program and the system's clipboard, and keeps a counted list of the kinds
 * of interest. Reads go straight to the platform, and so do writes, except while a Replacement
 * lives: then they gather in fWaiting until Commit hands them over together. Reads do not look
 * there, so gathered data can't be read back before that. CountAvailableKinds has to run before
 * GetAvailableKind, which goes by the flags that it noted.
 */
#include "system/clipboard/VClipScrap.h"

#include "core/memory/VMemoryMgr.h"
#include "platform/clipboard/Clipboard.h"

#include <algorithm>

VClipScrap* gScrap = nullptr;

VClipScrap::VClipScrap()
{
    RegisterKind(platform::kScrapFlavorText);
    RegisterKind(platform::kScrapFlavorPicture);
}

int32_t VClipScrap::CountAvailableKinds()
{
    int32_t count = 0;
    for (Registration& entry : fRegistry) {
        entry.available = IsKindAvailable(entry.kind);
        count += entry.available;
    }
    return count;
}

bool VClipScrap::IsKindAvailable(OSType kind)
{
    return platform::GetScrapFlavor(kind).has_value();
}

VHandle VClipScrap::GetData(OSType kind)
{
    const auto bytes = platform::GetScrapFlavor(kind);
    return bytes ? gMemory->NewHandle(bytes->data(), static_cast<int32_t>(bytes->size())) : nullptr;
}

int32_t VClipScrap::GetDataSize(OSType kind)
{
    return static_cast<int32_t>(platform::GetScrapFlavor(kind).value_or("").size());
}

std::optional<std::string_view> VClipScrap::ViewData(OSType kind)
{
    return platform::GetScrapFlavor(kind);
}

bool VClipScrap::PutData(OSType kind, const void* data, int32_t size)
{
    // No data is fine with size 0, which puts an empty kind.
    if (size < 0 || (size > 0 && !data))
        return false;
    const std::string_view bytes(static_cast<const char*>(data), static_cast<size_t>(size));
    if (!fWaiting) {
        platform::PutScrapFlavor(kind, bytes);
        return true;
    }
    // A kind put twice keeps its first place and takes the later bytes.
    const auto same = std::ranges::find(*fWaiting, kind, &std::pair<OSType, std::string>::first);
    if (same != fWaiting->end())
        same->second.assign(bytes);
    else
        fWaiting->emplace_back(kind, bytes);
    return true;
}

void VClipScrap::RegisterKind(OSType kind)
{
    const auto entry = std::ranges::find(fRegistry, kind, &Registration::kind);
    // A new kind counts as unavailable until the next CountAvailableKinds.
    if (entry == fRegistry.end())
        fRegistry.push_back({kind, 1, false});
    else
        ++entry->count;
}

void VClipScrap::UnregisterKind(OSType kind)
{
    const auto entry = std::ranges::find(fRegistry, kind, &Registration::kind);
    if (entry != fRegistry.end() && --entry->count < 1)
        fRegistry.erase(entry);
}

OSType VClipScrap::GetAvailableKind(int32_t position) const
{
    int32_t seen = 0;
    for (const Registration& entry : fRegistry) {
        // Positions skip unavailable kinds: if only the second registered kind is there, it has
        // position 1.
        if (entry.available && ++seen == position)
            return entry.kind;
    }
    return 0;
}

void VClipScrap::EmptyData()
{
    // During a Replacement only the gathered parts go; the clipboard itself is untouched.
    if (fWaiting)
        fWaiting->clear();
    else
        platform::ClearCurrentScrap();
}

VClipScrap::Replacement::Replacement(VClipScrap& scrap)
    : fScrap(scrap)
{
    // One at a time: a second would drop what the first had gathered.
    fScrap.fWaiting.emplace();
}

VClipScrap::Replacement::~Replacement()
{
    fScrap.fWaiting.reset();
}

void VClipScrap::Replacement::Commit()
{
    // To be called once, as the reset below leaves nothing to dereference.
    platform::ReplaceScrap(std::move(*fScrap.fWaiting));
    fScrap.fWaiting.reset();
}
