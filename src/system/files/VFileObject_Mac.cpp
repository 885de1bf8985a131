/*
 * Tracks one item on disk, whether or not it exists. While fValid is set, fRef names it; otherwise
 * fRemembered may hold its parent folder and name, so the item can still be located or created.
 * The Init overloads set this state up, CheckIfExists brings it in line with the disk, and
 * GetPlace gives a reference in both cases. The static functions convert between colon paths, Unix
 * paths, specs and references.
 */
#include "system/files/VFileObject_Mac.h"

#include "core/strings/ByteTexts.h"
#include "platform/files/Files.h"
#include "platform/intl/Encodings.h"
#include "system/files/VFolder.h"

using platform::FSRef;
using platform::FSSpec;
using platform::noErr;

namespace {

constexpr int32_t kMaxPathLength = 2048;
constexpr uint16_t kWriteBits = 0222;

bool Resolve(std::u16string_view path, FSRef& ref, bool* isFolder = nullptr)
{
    const auto nativePath = platform::ColonPathToNative(path);
    return nativePath && platform::FSPathMakeRef(*nativePath, ref, isFolder) == noErr;
}

/// Only a path that survives as it is: one that was cut, or lost a character or a step up, would name another item.
bool ResolveAsMacRoman(const std::u16string& path, FSRef& ref)
{
    std::string bytes = platform::UTF16ToMacRoman(path);
    // Converting back and comparing finds characters that Mac Roman lacks. The length must fit the
    // single length byte put in front below. A double colon is refused because
    // MAC_GetFSRefFromPath folds it into one: "Disk:a::b" would turn into "Disk:a:b", another
    // item.
    if (bytes.size() > kMaxPStringLength || platform::MacRomanToUTF16(bytes) != path || path.find(u"::") != path.npos)
        return false;
    bytes.insert(bytes.begin(), static_cast<char>(bytes.size()));
    return MAC_GetFSRefFromPath(reinterpret_cast<const uint8_t*>(bytes.data()), &ref, nullptr);
}

} // namespace

// Leaves fRef as it was, so its content means nothing until fValid is set again.
void VFileObject_Mac::Forget()
{
    fRemembered.reset();
    fValid = false;
}

void VFileObject_Mac::BecomeValid(FSRef ref)
{
    fRef = std::move(ref);
    // A valid item has no remembered place. GetParent relies on this, as it looks at fRemembered
    // first.
    fRemembered.reset();
    fValid = true;
}

void VFileObject_Mac::BecomeMissing()
{
    BecomeMissing(PlaceOfRef());
}

std::optional<VFileObject_Mac::Place> VFileObject_Mac::PlaceOfRef() const
{
    if (const auto folder = platform::GetParentRef(fRef))
        return Place{*folder, platform::GetItemName(fRef)};
    return std::nullopt;
}

// Without a new place, an older remembered one is kept rather than wiped.
void VFileObject_Mac::BecomeMissing(std::optional<Place> place) noexcept
{
    if (place)
        fRemembered = std::move(place);
    fValid = false;
}

// Tries the whole path, then its folder alone, and remembers the name for an item that doesn't
// exist yet. Such an item still gives kNoError; kErrEmpty means that the folder can't be found
// either or the path is too long.
VError VFileObject_Mac::Init(const VString& path)
{
    Forget();
    FSRef ref;
    if (HFSPathToFSRef(path, ref)) {
        BecomeValid(ref);
        return kNoError;
    }
    // The folder's path keeps its last colon, which tells in ":a" and in "Disk:a::b".
    VText name;
    VPath::GetTargetName(path, name);
    const std::u16string text = path.ToUTF16();
    // Cuts at the last occurrence of the name, as a folder may share it: "a:b:a" gives "a:b:", not
    // an empty path.
    const VText folder(std::u16string_view(text).substr(0, text.rfind(name.View())));
    if (path.GetLength() > kMaxPathLength || !HFSPathToFSRef(folder, ref))
        return kErrEmpty;
    fRemembered = Place{ref, name.ToUTF16()};
    return kNoError;
}

// Unlike the path overload, this one returns an error for a missing item although it has
// remembered its place. Errors other than fnfErr leave neither a reference nor a place.
VError VFileObject_Mac::Init(const VFolder& folder, const VString& name)
{
    Forget();
    FSRef parent, ref;
    if (!folder.GetBackEnd().GetFSRef(parent))
        return kErrNotFound;
    const platform::OSErr error = platform::FSMakeFSRefUnicode(parent, name.ToUTF16(), ref);
    if (error == noErr)
        BecomeValid(ref);
    else if (error == platform::fnfErr)
        fRemembered = Place{parent, name.ToUTF16()};
    return MapFileError(error);
}

VError VFileObject_Mac::Init(const FSSpec& spec)
{
    Forget();
    FSRef ref;
    // If the item itself isn't found, the same spec with an empty name stands for its parent
    // folder, which is remembered with the name. The result is kNoError even when both fail, so
    // callers have to ask for the state.
    if (FSSpecToFSRef(spec, ref))
        BecomeValid(ref);
    else if (FSSpecToFSRef({spec.vRefNum, spec.parID, u""}, ref))
        fRemembered = Place{ref, spec.name};
    return kNoError;
}

VError VFileObject_Mac::Init(const FSRef& ref)
{
    Forget();
    BecomeValid(ref);
    return kNoError;
}

void VFileObject_Mac::Init(const VFileObject_Mac& other)
{
    fRemembered = other.fRemembered;
    fRef = other.fRef;
    fValid = other.fValid;
}

// The present mode is read in both cases, so a missing item fails here. Adding 0222 to 0644 gives
// 0666; without `add`, the given mode replaces the old one.
VError VFileObject_Mac::SetPermissions(uint16_t mode, bool add)
{
    uint16_t present = 0;
    if (const VError error = GetPermissions(present))
        return error;
    return MapFileError(platform::FSSetPermissions(fRef, add ? present | mode : mode));
}

VError VFileObject_Mac::GetPermissions(uint16_t& mode)
{
    platform::CatalogInfo info;
    const VError error = fValid ? MapFileError(platform::FSGetCatalogInfo(fRef, info)) : kErrNotFound;
    mode = info.mode;
    return error;
}

VError VFileObject_Mac::MakeWritableByAll()
{
    return SetPermissions(kWriteBits, true);
}

bool VFileObject_Mac::IsWritableByAnyone()
{
    uint16_t mode = 0;
    return GetPermissions(mode) == kNoError && (mode & kWriteBits) != 0;
}

VError VFileObject_Mac::_Delete()
{
    const VError error = fValid ? MapFileError(platform::FSDeleteObject(fRef)) : kErrNotFound;
    // Turns the reference into folder and name, so the same object can create the item again in
    // the same place.
    if (error == kNoError)
        BecomeMissing();
    return error;
}

VError VFileObject_Mac::_Rename(const VString& name)
{
    return fValid ? MapFileError(platform::FSRenameUnicode(fRef, name.ToUTF16())) : kErrNotFound;
}

// Moves the state both ways: a remembered item that has appeared since becomes valid, and a valid
// one that has gone becomes remembered. With no place at all, an empty reference is looked up.
bool VFileObject_Mac::CheckIfExists(bool* isFolder)
{
    const FSRef place = GetPlace().value_or(FSRef());
    if (CheckIfExists(place, isFolder))
        BecomeValid(place);
    else if (fValid)
        BecomeMissing();
    return fValid;
}

VError VFileObject_Mac::GetName(VString& name) const
{
    name.FromUTF16(fValid ? platform::GetItemName(fRef) : fRemembered ? fRemembered->name : u"");
    return fValid || fRemembered ? kNoError : kErrNotFound;
}

std::unique_ptr<VFolder> VFileObject_Mac::GetParent() const
{
    if (fRemembered)
        return std::make_unique<VFolder>(fRemembered->folder);
    const auto folder = fValid ? platform::GetParentRef(fRef) : std::nullopt;
    return folder ? std::make_unique<VFolder>(*folder) : nullptr;
}

// A result doesn't mean that the item exists: for a remembered one it is the reference it would
// have. Use GetFSRef when it has to be there.
std::optional<FSRef> VFileObject_Mac::GetPlace() const
{
    if (fValid)
        return fRef;
    return fRemembered ? platform::GetChildRef(fRemembered->folder, fRemembered->name) : std::nullopt;
}

bool VFileObject_Mac::GetHFSPath(VText& path) const
{
    return FSRefToHFSPath(GetPlace().value_or(FSRef()), path);
}

bool VFileObject_Mac::GetUnixPath(VText& path) const
{
    return FSRefToUnixPath(GetPlace().value_or(FSRef()), path);
}

bool VFileObject_Mac::GetFSSpec(FSSpec& spec) const
{
    const auto place = GetPlace();
    spec = place ? platform::MakeFSSpec(*place) : FSSpec{};
    return place.has_value();
}

bool VFileObject_Mac::GetFSRef(FSRef& ref) const
{
    // Copied even when it isn't valid, so the result must be checked before `ref` is used.
    ref = fRef;
    return fValid;
}

bool VFileObject_Mac::FSRefToHFSPath(const FSRef& ref, VText& path)
{
    path.FromUTF16(platform::NativePathToColon(ref.NativePath()));
    return !path.IsEmpty();
}

bool VFileObject_Mac::FSRefToUnixPath(const FSRef& ref, VText& path)
{
    path.FromUTF16(platform::UTF8ToUTF16(ref.NativePath()));
    return !path.IsEmpty();
}

bool VFileObject_Mac::FSSpecToHFSPath(const FSSpec& spec, VText& path)
{
    return FSRefToHFSPath(platform::GetSpecPlace(spec).value_or(FSRef()), path);
}

bool VFileObject_Mac::FSSpecToUnixPath(const FSSpec& spec, VText& path)
{
    return FSRefToUnixPath(platform::GetSpecPlace(spec).value_or(FSRef()), path);
}

bool VFileObject_Mac::FSSpecToFSRef(const FSSpec& spec, FSRef& ref)
{
    return platform::FSpMakeFSRef(spec, ref) == noErr;
}

// The exact Unicode path has priority, with the Mac Roman form as a second attempt. The length
// limit applies to both.
bool VFileObject_Mac::HFSPathToFSRef(const VString& path, FSRef& ref)
{
    const std::u16string text = path.ToUTF16();
    return path.GetLength() <= kMaxPathLength && (Resolve(text, ref) || ResolveAsMacRoman(text, ref));
}

bool VFileObject_Mac::CheckIfExists(const FSRef& ref, bool* isFolder)
{
    // Cleared first, so that a failed lookup doesn't leave the caller's old value standing.
    if (isFolder)
        *isFolder = false;
    FSRef found;
    // Looks the path up afresh, since a reference may outlive the item it names.
    return platform::FSPathMakeRef(ref.NativePath(), found, isFolder) == noErr;
}

bool VFileObject_Mac::CheckIfExists(const VFolder& folder, const VString& name, FSRef* ref, bool* isFolder)
{
    VFileObject_Mac item;
    // The result can be ignored, because CheckIfExists below finds out from whatever state Init
    // left. `ref` isn't touched when the item is missing.
    item.Init(folder, name);
    return item.CheckIfExists(isFolder) && (!ref || item.GetFSRef(*ref));
}

VError VFileObject_Mac::MapFileError(platform::OSErr error, VFileErrorStack* stack)
{
    return ::MapFileError(static_cast<int16_t>(error), stack);
}

bool MAC_GetFSRefFromPath(const uint8_t* path, FSRef* ref, bool* isFolder)
{
    // In this form a run of colons counts as one.
    std::u16string text = platform::MacRomanToUTF16(PStringView(path));
    // True for two colons and nothing else, so other doubled characters survive: "Disk:::book"
    // becomes "Disk:book".
    const auto bothColons = [](char16_t first, char16_t second) { return first == u':' && second == u':'; };
    text.erase(std::unique(text.begin(), text.end(), bothColons), text.end());
    return Resolve(text, *ref, isFolder);
}

// `type` and `creator` are written in every case, with 0 when there is no reference or no bundle
// information, so neither pointer may be null.
bool GetBundleInfo(const FSRef* ref, OSType* type, OSType* creator)
{
    const auto info = ref ? platform::GetBundlePackageInfo(*ref) : std::nullopt;
    *type = info ? info->type : 0;
    *creator = info ? info->creator : 0;
    return info.has_value();
}
