/*
 * Builds the look-ups by name, the string lists and the scoped access to data on top of the
 * virtual operations that a derived class supplies. Names come down to ids, and ids to handles.
 * GetString reads list items through a handle that it keeps between calls, while AppendStringList
 * and single strings use ResourceData, which locks on construction and unlocks and releases on
 * destruction. The kept handle counts only for the generation in which it was got.
 */
#include "system/resources/VResourceFile.h"

#include "core/memory/VMemoryMgr.h"
#include "core/strings/ByteTexts.h"
#include "core/values/VArrayString.h"

VResourceFile* gResFile = nullptr;

namespace {

VText MacText(std::string_view bytes)
{
    VText text;
    text.FromMacBytes(bytes);
    return text;
}

// Leaves the handle locked for the caller to unlock. Null data in the answer means that nothing
// was locked, which ~ResourceData goes by.
std::span<const uint8_t> LockBytes(VResourceFile& file, ResHandle handle)
{
    const char* data = handle ? file.LockResHandle(handle) : nullptr;
    if (!data)
        return {};
    return {reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(file.GetResHandleSize(handle))};
}

std::string_view ItemOfList(ByteReader list, int16_t index)
{
    if (list.I16() < index)
        return {};
    // Strings vary in length, so item 3 is reached by reading past two.
    while (--index > 0)
        list.PString();
    return list.PString();
}

ResHandle GetFoundResource(VResourceFile& file, OSType kind, int16_t id, bool* owned)
{
    if (owned)
        *owned = false;
    return id == kNoResourceID ? nullptr : file.GetResource(kind, id, owned);
}

} // namespace

int16_t VResourceFile::AddResource(VHandle& data, OSType kind, int16_t id, const VString* name)
{
    {
        const VHandleLock lock(data);
        id = CreateResource(kind, id, name, lock.GetData(), static_cast<int32_t>(lock.GetSize()));
    }
    // The lock has ended by now, and the handle goes even if no resource was made.
    gMemory->DisposeHandle(std::exchange(data, nullptr));
    return id;
}

bool VResourceFile::DeleteResource(OSType kind, const VString& name)
{
    const int16_t id = GetResourceID(kind, name);
    return id != kNoResourceID && DeleteResource(kind, id);
}

ResHandle VResourceFile::GetResource(OSType kind, const VString& name, bool* owned)
{
    const int16_t number = name.GetWord();
    VText spelling;
    spelling.FromWord(number);
    // Only the plain spelling of a 16-bit number is an id: "12" is, while "012" spells back as
    // "12" and is looked up as a name.
    if (spelling == name)
        return GetResource(kind, number, owned);
    return GetFoundResource(*this, kind, GetResourceID(kind, name), owned);
}

ResHandle VResourceFile::GetResource(OSType kind, const char* name, bool* owned)
{
    return GetFoundResource(*this, kind, GetResourceID(kind, name), owned);
}

ResHandle VResourceFile::GetResource(OSType kind, const uint8_t* name, bool* owned)
{
    return GetFoundResource(*this, kind, GetResourceID(kind, name), owned);
}

int16_t VResourceFile::GetResourceID(OSType kind, const char* name)
{
    return GetResourceID(kind, MacText(name));
}

int16_t VResourceFile::GetResourceID(OSType kind, const uint8_t* name)
{
    return GetResourceID(kind, MacText(PStringView(name)));
}

SwapResourceProc VResourceFile::SetSwapResourceProc(SwapResourceProc proc)
{
    return std::exchange(fSwapProc, proc);
}

void VResourceFile::GetString(VString& text, int16_t id, int16_t index)
{
    text.Clear();
    if (index <= 0) {
        // The temporary keeps the data locked until the whole statement is done.
        text.FromMacBytes(ResourceData(*this, kStringResource, id).Reader().PString());
    } else if (const ResHandle list = GetCachedList(id)) {
        text.FromMacBytes(ItemOfList(ByteReader(LockBytes(*this, list)), index));
        // Unlocked but not released, so that GetCachedList can hand it out again.
        UnlockResHandle(list);
    }
}

void VResourceFile::GetString(VString& text, const VString& name, int16_t index)
{
    const int16_t id = GetResourceID(index > 0 ? kStringListResource : kStringResource, name);
    if (id == kNoResourceID)
        text.Clear();
    else
        GetString(text, id, index);
}

void VResourceFile::MakeString(VString& text, std::string_view source)
{
    if (!source.starts_with(':')) {
        text.Clear();
        // Only this plain form follows GetCharSet; strings from resources are read as Mac Roman.
        text.AppendBytes(source, GetCharSet());
        return;
    }
    source.remove_prefix(1);
    const size_t comma = source.find(',');
    const int16_t index = comma == source.npos ? 0 : MacText(source.substr(comma + 1)).GetWord();
    GetString(text, MacText(source.substr(0, comma)).GetWord(), index);
}

void VResourceFile::MakeString(VString& text, const uint8_t* source)
{
    MakeString(text, PStringView(source));
}

void VResourceFile::AppendStringList(int16_t id, VArrayString& array)
{
    const ResourceData list(*this, kStringListResource, id);
    ByteReader reader = list.Reader();
    // These point into the locked data, so `list` has to stay until the strings are made.
    std::vector<std::string_view> items;
    for (int16_t left = reader.I16(); left > 0; --left) {
        const std::string_view item = reader.PString();
        if (reader.Failed())
            break;
        items.push_back(item);
    }

    // The strings are made before the array grows, so that it takes all of them or none.
    std::vector<std::unique_ptr<VString>> strings;
    strings.reserve(items.size());
    for (const std::string_view item : items) {
        auto string = std::make_unique<VMacStr<kMaxPStringLength>>();
        string->FromMacBytes(item);
        strings.push_back(std::move(string));
    }
    int32_t position = array.GetCount();
    array.SetCount(position + static_cast<int32_t>(strings.size()));
    // Positions start at 1: with 2 strings already there, the first new one goes to 3.
    for (std::unique_ptr<VString>& string : strings)
        array.FromVString(std::move(string), ++position);
    // Drops the kept list whichever it is, so the next GetString gets its list anew after the
    // release that `list` makes on leaving.
    ForgetCachedList(fCachedList);
}

void VResourceFile::FillStringList(int16_t id, VArrayString& array)
{
    array.SetCount(0);
    AppendStringList(id, array);
}

std::unique_ptr<VArrayString> VResourceFile::GetStringList(int16_t id)
{
    auto array = std::make_unique<VArrayString>();
    AppendStringList(id, *array);
    return array->GetCount() > 0 ? std::move(array) : nullptr;
}

std::unique_ptr<VArrayString> VResourceFile::GetStringList(const VString& name)
{
    const int16_t id = GetResourceID(kStringListResource, name);
    return id == kNoResourceID ? nullptr : GetStringList(id);
}

ResHandle VResourceFile::GetCachedList(int16_t id)
{
    // A change of generation may mean that the kept handle's resource is gone, so it isn't used
    // again. A null handle doesn't count as kept either: a missing list is asked for each time.
    if (!fCachedList || id != fCachedListID || fCachedGeneration != sGeneration) {
        fCachedList = GetResource(kStringListResource, id);
        fCachedListID = id;
        fCachedGeneration = sGeneration;
    }
    return fCachedList;
}

void VResourceFile::ForgetCachedList(ResHandle handle)
{
    if (handle == fCachedList)
        fCachedList = nullptr;
}

ResourceData::ResourceData(VResourceFile& file, OSType kind, int16_t id)
    : ResourceData(file, file.GetResource(kind, id))
{
}

ResourceData::ResourceData(VResourceFile& file, ResHandle handle)
    : fFile(file)
    , fHandle(handle)
    , fBytes(LockBytes(file, handle))
{
}

ResourceData::~ResourceData()
{
    // Unlocking comes first, since the release may dispose of the data. A resource that couldn't
    // be locked is still released.
    if (fBytes.data())
        fFile.UnlockResHandle(fHandle);
    if (fHandle)
        fFile.ReleaseResource(fHandle);
}
