/*
 * Reads the description of an open or save dialog from a resource into a list of format entries
 * and a set of flags. ReadHeader takes the part both resource types share, then each constructor
 * applies its own flags and reads the entries until the count is used up or the data runs short.
 * Mac types go through the file-kind map in gSystem, and the kinds an open dialog registers there
 * for unknown types are removed by its destructor. Picture entries are filled from the platform's
 * list and matched by extension.
 */
#include "system/dialogs/VFileDialogFilter.h"

#include "platform/graphics/Pictures.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

namespace {

constexpr OSType kOpenDialogResource = FourCC("FGET");
constexpr OSType kSaveDialogResource = FourCC("FPUT");
constexpr OSType kEveryPictureKind = FourCC("grip");
constexpr size_t kNameWidth = 32;

enum DialogFlag : uint8_t {
    kTranslationFlag = 0x80,
    kByExtensionFlag = 0x40,
    kPreviewsFlag = 0x20,
    kNoPopupFlag = 0x20, ///< When saving.
    kKeepAliasesFlag = 0x08,
    kOpenPackagesFlag = 0x04,
    kAllReadableFlag = 0x02,
    kSeveralFilesFlag = 0x01,
};

} // namespace

void VFileDialogFilter::GetPos(int16_t* horizontal, int16_t* vertical) const
{
    *horizontal = fHorizontal;
    *vertical = fVertical;
}

VFileFilter& VFileDialogFilter::AddEntry(const VString& name)
{
    return *fEntries.emplace_back(std::make_unique<VFileFilter>(name));
}

VFileFilter& VFileDialogFilter::AddEntry(std::string_view nameSource, VResourceFile& resources)
{
    VText name;
    resources.MakeString(name, nameSource);
    return AddEntry(name);
}

const VFileFilter* VFileDialogFilter::GetEntry(int32_t position) const
{
    return position >= 1 && position <= CountEntries() ? fEntries[position - 1].get() : nullptr;
}

// Kind 0 is refused because entries without a default kind would match it. When the entry in force
// already reports the kind, the default stays: with entries 2 and 3 both reporting it and 3 the
// default, the search would otherwise move it back to 2.
void VFileDialogFilter::StartWithKind(OSType kind)
{
    const auto entry = std::ranges::find(fEntries, kind, &VFileFilter::GetDefaultKind);
    if (entry != fEntries.end() && kind != 0 && kind != GetChosenChosenKind())
        fDefaultEntry = static_cast<int32_t>(entry - fEntries.begin()) + 1;
}

OSType VFileDialogFilter::GetChosenChosenKind() const
{
    const VFileFilter* entry = GetEntryInForce();
    return entry ? entry->GetDefaultKind() : 0;
}

bool VFileDialogFilter::IsKindForMappedExtension(OSType kind) const
{
    return fFlags.matchAllByExtension || std::ranges::count(fExtensionKinds, kind) > 0;
}

// Reads every field before it checks for failure, so a short resource changes no member. The {0,
// 0} it then returns makes the constructors clear their own flags and read no entries.
VFileDialogFilter::Header VFileDialogFilter::ReadHeader(ByteReader& reader, VResourceFile& resources)
{
    const uint8_t flags = reader.U8();
    reader.Skip(1);
    const int16_t horizontal = reader.I16();
    const int16_t vertical = reader.I16();
    const std::string_view message = reader.PString(kNameWidth);
    const int16_t defaultEntry = reader.I16();
    const int16_t count = reader.I16();
    if (reader.Failed())
        return {0, 0};

    fFlags.translation = flags & kTranslationFlag;
    fFlags.matchAllByExtension = flags & kByExtensionFlag;
    fHorizontal = horizontal;
    fVertical = vertical;
    resources.MakeString(fMessage, message);
    // Out-of-range values fall back to the first entry: with 3 entries, 5 and -1 become 1. A 0 is
    // kept, and then no entry is in force until one is chosen.
    fDefaultEntry = defaultEntry < 0 || defaultEntry > count ? 1 : defaultEntry;
    return {flags, count};
}

VGetFileDialogFilter::VGetFileDialogFilter(VResourceFile* resources, int16_t id)
{
    if (!resources)
        return;
    const ResourceData data(*resources, kOpenDialogResource, id);
    ByteReader reader = data.Reader();
    const Header header = ReadHeader(reader, *resources);
    fFlags.previews = header.flags & kPreviewsFlag;
    fFlags.keepAliases = header.flags & kKeepAliasesFlag;
    fFlags.openPackages = header.flags & kOpenPackagesFlag;
    fFlags.selectAllReadable = header.flags & kAllReadableFlag;
    fFlags.severalFiles = header.flags & kSeveralFilesFlag;
    // Stops at the first entry that can't be read, since the start of the next one is then
    // unknown; those already added stay. A count of zero or less reads none.
    for (int16_t left = header.entryCount; left > 0; --left) {
        if (!ReadEntry(reader, *resources))
            break;
    }
}

VGetFileDialogFilter::~VGetFileDialogFilter()
{
    for (const OSType kind : fTemporaryKinds)
        gSystem->RemoveTemporaryFileKind(kind);
}

// Adds the entry once its name, kind and whole type list have been read, so a cut-off resource
// leaves no half-filled entry behind.
bool VGetFileDialogFilter::ReadEntry(ByteReader& reader, VResourceFile& resources)
{
    const std::string_view name = reader.PString(kNameWidth);
    const OSType kind = reader.U32();
    const int16_t typeCount = reader.I16();
    // Must come before the multiplication, which is done in size_t: a count of -1 would turn into
    // an enormous length.
    if (typeCount < 0)
        return false;
    // The types get a reader of their own, so the main one already stands at the next entry, even
    // when a picture entry leaves its types unread. A count of 3 takes 12 bytes.
    ByteReader types(reader.Bytes(typeCount * sizeof(OSType)));
    if (reader.Failed())
        return false;

    VFileFilter& entry = AddEntry(name, resources);
    // Goes first because the first nonzero kind given becomes the entry's default, even one the
    // map doesn't know. The picture kinds or types added below therefore don't change what the
    // entry reports.
    entry.AddFileKind(kind, 0);
    if (kind == kEveryPictureKind) {
        QT_InitFileFilterForPict(this, &entry);
        return true;
    }
    while (types.Remaining() > 0)
        entry.AddFileKind(KindForMacType(types.U32()), 0);
    return true;
}

// Tries the type as a kind, then as the Mac type of a known kind, and registers a temporary kind
// last. Just that last case is remembered, so the destructor leaves the map's other rows alone.
OSType VGetFileDialogFilter::KindForMacType(OSType type)
{
    if (gSystem->IsValidFileKind(type))
        return type;
    const OSType known = gSystem->GetVirtualKindFromMacKind(type, false);
    return known ? known : fTemporaryKinds.emplace_back(gSystem->AddTemporaryMacKind(type));
}

VPutFileDialogFilter::VPutFileDialogFilter(VResourceFile* resources, int16_t id)
{
    if (!resources)
        return;
    const ResourceData data(*resources, kSaveDialogResource, id);
    ByteReader reader = data.Reader();
    const Header header = ReadHeader(reader, *resources);
    fFlags.noPopupForOneEntry = header.flags & kNoPopupFlag;
    for (int16_t left = header.entryCount; left > 0; --left) {
        const std::string_view name = reader.PString(kNameWidth);
        const OSType reportedKind = reader.U32();
        const OSType savedKind = reader.U32();
        const OSType creator = reader.U32();
        if (reader.Failed())
            break;
        VFileFilter& entry = AddEntry(name, *resources);
        // The saved kind goes in first and becomes the default; a nonzero reported kind then
        // replaces it. With a reported kind of 0, the entry reports the kind it saves.
        if (savedKind != 0)
            entry.AddFileKind(savedKind, creator);
        if (reportedKind != 0)
            entry.SetDefaultKind(reportedKind);
    }
}

void QT_InitFileFilterForPict(VGetFileDialogFilter* dialog, VFileFilter* entry)
{
    for (const platform::PictureFileKind& picture : platform::GetImportablePictureKinds()) {
        VText name(".");
        name.AppendBytes(picture.extension);
        // A row that is added stays in the map, where the next dialog finds it.
        OSType kind = gSystem->GetVirtualKindFromExtension(name);
        if (kind == 0)
            kind = gSystem->AddTemporaryWinKind(VSystem::GetWinKindFromExtension(name));
        // The entry accepts the kind, and the dialog is told as well, because VFileFilter asks the
        // dialog whether a file that has a Mac type may still be matched by its extension.
        entry->AddFileKind(kind, 0);
        dialog->AddKindForMappedExtension(kind);
    }
}
