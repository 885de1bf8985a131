/*
 * Runs the dialogs that open and save files, as a filter describes them. Both entry points first
 * check the filter and the free stack, let Describe turn the filter into the platform's terms, and
 * have Run wait for the user's answer, which they turn into VFile objects. While an open dialog is
 * up, it calls back into Shows for each item. A null result means either that the user chose
 * nothing or that the dialog could not be run.
 */
#include "system/dialogs/FileDialogs.h"

#include "core/containers/VArrayListOf.h"
#include "core/services/HeldFailure.h"
#include "platform/base/BigEndian.h"
#include "platform/intl/Encodings.h"
#include "platform/resources/Resources.h"
#include "system/dialogs/VFileDialogFilter.h"
#include "system/dialogs/VNavTranslator.h"
#include "system/files/VFile.h"
#include "system/services/ISystemHost.h"
#include "system/services/VSystem.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr int32_t kStackForDialog = 12000;
constexpr int32_t kTicksBetweenLooks = 120;
constexpr int32_t kCurrentProcess = 0;

bool HasStackForDialog()
{
    // Without a host there is nobody to ask, and the stack is taken to be enough.
    return !gSystemHost || gSystemHost->GetFreeStack(kStackForDialog) >= kStackForDialog;
}

/// The application's name, when the first entry of its 'kind' resource gives one.
std::u16string ClientName()
{
    constexpr int16_t kKindResourceID = 9000;
    constexpr size_t kFirstEntryAt = 10;
    ByteReader reader(platform::HandleBytes(platform::GetResource(FourCC("kind"), kKindResourceID)));
    reader.Seek(kFirstEntryAt);
    // The order of reading matters: the tag comes first, and the name follows it as a Pascal
    // string.
    return reader.U32() == FourCC("apnm") ? platform::MacRomanToUTF16(reader.PString()) : u"";
}

uint32_t OptionsOf(const VFileDialogFilter& filter, bool saving)
{
    const VFileDialogFilter::Flags& flags = filter.GetFlags();
    const std::pair<bool, platform::FileDialogOption> rules[] = {
        {!flags.translation, platform::kNoTranslationItems},
        {!flags.translation && !saving, platform::kNoAutomaticTranslation},
        {flags.translation && saving, platform::kAllowStationery},
        {flags.previews, platform::kAllowPreviews},
        {flags.keepAliases, platform::kKeepAliases},
        {flags.openPackages, platform::kOpenPackages},
        {flags.selectAllReadable, platform::kSelectAllReadable},
        {flags.severalFiles, platform::kAllowSeveralFiles},
        {flags.noPopupForOneEntry && filter.CountEntries() == 1, platform::kNoTypePopup},
        {saving, platform::kKeepSaveExtension},
    };
    uint32_t options = 0;
    for (const auto& [applies, option] : rules) {
        if (applies)
            options |= option;
    }
    return options;
}

/// Empty unless the kind has one of plain letters and digits.
std::u16string UsualExtension(OSType kind)
{
    std::u16string extension;
    // Takes the code's characters from the top byte down, until only zero bytes remain. 'HTML'
    // gives "html", while a space or a small letter anywhere refuses the whole kind, so 'PS  '
    // gives nothing.
    for (OSType code = gSystem->GetWinKindFromVirtualKind(kind); code != 0; code <<= 8) {
        const auto character = static_cast<char16_t>(code >> 24);
        const bool capital = character >= u'A' && character <= u'Z';
        if (!capital && (character < u'0' || character > u'9'))
            return {};
        extension += capital ? static_cast<char16_t>(character - u'A' + u'a') : character;
    }
    return extension;
}

/// A name's extension is a short run of letters and digits after its last dot, beginning with a letter: the end of
/// "Report 1.2" is none.
bool EndsInExtension(const std::u16string& name, size_t dot)
{
    constexpr size_t kLongestExtension = 4;
    const size_t length = name.size() - dot - 1;
    // A dot at the very start begins a name and not an extension, so ".cfg" has none; neither has
    // "notes.", where nothing follows the dot.
    if (dot == 0 || length == 0 || length > kLongestExtension || !std::iswalpha(name[dot + 1]))
        return false;
    return std::all_of(name.begin() + static_cast<ptrdiff_t>(dot) + 1, name.end(),
                       [](char16_t character) { return character < 0x80 && std::iswalnum(character); });
}

/// The name that a save dialog offers has the extension of the kind that it starts with, in place of its own: a
/// document exported as a web page is offered as "budget.html", not as the document itself.
std::u16string WithExtension(std::u16string name, const std::u16string& extension)
{
    if (extension.empty() || name.empty())
        return name;
    // Only a real extension is replaced: "budget.xls" becomes "budget.html", but "Report 1.2"
    // keeps its end and becomes "Report 1.2.html".
    if (const size_t dot = name.rfind(u'.'); dot != name.npos && EndsInExtension(name, dot))
        name.erase(dot);
    return name + u'.' + extension;
}

platform::FileDialog Describe(const VFileDialogFilter& filter, bool saving)
{
    platform::FileDialog dialog;
    dialog.saving = saving;
    dialog.options = OptionsOf(filter, saving);
    filter.GetPos(&dialog.location.h, &dialog.location.v);
    dialog.message = filter.GetMessage().ToUTF16();
    dialog.clientName = ClientName();
    dialog.preferenceKey = filter.GetPreferenceKey();
    if (const VFolder* folder = filter.GetStartFolder())
        dialog.startFolder = folder->GetBackEnd().GetPlace();
    // Entries count from 1 up to the first missing one and are added in order, so entry n is
    // formats[n - 1]. MAC_RunPutFileDialog relies on that.
    for (int32_t position = 1; const VFileFilter* entry = filter.GetEntry(position); ++position)
        dialog.formats.push_back({entry->GetName().ToUTF16(), UsualExtension(entry->GetSavedKind())});
    if (filter.GetEntry(filter.GetDefaultEntry()))
        dialog.defaultFormat = filter.GetDefaultEntry();
    return dialog;
}

bool Shows(const VFileDialogFilter& filter, const platform::FSRef& item, int32_t chosenEntry)
{
    // Folders stay visible whatever the filter says, so that the user can walk through them. An
    // item that can't be found is not filtered either.
    if (bool isFolder = false; !VFileObject_Mac::CheckIfExists(item, &isFolder) || isFolder)
        return true;
    // A chosen entry decides alone. If the number fits no entry, it is enough that one of them
    // accepts the file, and a filter without entries shows everything.
    if (const VFileFilter* entry = filter.GetEntry(chosenEntry))
        return entry->MAC_FilterFile(item, &filter);
    for (int32_t position = 1; const VFileFilter* entry = filter.GetEntry(position); ++position) {
        if (entry->MAC_FilterFile(item, &filter))
            return true;
    }
    return filter.CountEntries() == 0;
}

/// Nothing unless the user chose something. The filter learns which entry was picked.
std::optional<platform::FileDialogReply> Run(const platform::FileDialog& dialog, VFileDialogFilter& filter)
{
    const SystemDialogScope scope;
    platform::FileDialogReply reply;
    // An action of kNone is no answer yet, so the dialog is run again, after other work has been
    // given its turn if there is a host.
    while ((reply = platform::NavDialogRun(dialog)).action == platform::UserAction::kNone) {
        if (gSystemHost) {
            gSystemHost->PutTaskToSleep(kTicksBetweenLooks, kCurrentProcess);
            gSystemHost->GiveHand(1);
        }
    }
    if (reply.action == platform::UserAction::kCancel || reply.items.empty())
        return std::nullopt;
    // A format that the filter does not have is noted as 0, no entry.
    filter.SetChosenEntry(filter.GetEntry(reply.format) ? reply.format : 0);
    return reply;
}

} // namespace

std::unique_ptr<VFile> MAC_RunGetFileDialog(VGetFileDialogFilter* filter, VArrayListPtrOf<VFile*>* files)
{
    if (!filter || !HasStackForDialog())
        return nullptr;
    platform::FileDialog dialog = Describe(*filter, false);
    // The dialog asks from its own frames.
    HeldFailure held;
    dialog.shows = [filter, &held](const platform::FSRef& item, int format) {
        bool shown = false;
        // An exception must not pass through the platform's frames. It is held here, the item
        // stays hidden, and Throw raises it once the dialog has returned, even if the user
        // cancelled.
        held.Run([&] { shown = Shows(*filter, item, format); });
        return shown;
    };
    const auto reply = Run(dialog, *filter);
    held.Throw();
    if (!reply)
        return nullptr;
    if (files) {
        for (const platform::FSRef& item : reply->items)
            files->Add(new VFile(item));
    }
    // A separate object for the first item, which is in the list as well: three chosen files make
    // three objects in the list and a fourth here.
    return std::make_unique<VFile>(reply->items.front());
}

std::unique_ptr<VFile> MAC_RunPutFileDialog(const VString* proposedName, VPutFileDialogFilter* filter)
{
    // Saving also needs a valid default entry, because the new file takes its kind and creator
    // from an entry.
    if (!filter || !HasStackForDialog() || !filter->GetEntry(filter->GetDefaultEntry()))
        return nullptr;
    platform::FileDialog dialog = Describe(*filter, true);
    if (proposedName) {
        // Counts from 1. At 0 or past the end there is no extension to offer, and the proposed
        // name stays as it is.
        const size_t start = static_cast<size_t>(dialog.defaultFormat);
        dialog.proposedName = WithExtension(proposedName->ToUTF16(), start >= 1 && start <= dialog.formats.size()
                                                                         ? dialog.formats[start - 1].extension
                                                                         : std::u16string());
    }
    const auto reply = Run(dialog, *filter);
    if (!reply)
        return nullptr;

    const VFileFilter& entry = *filter->GetEntryInForce();
    // In a save reply the first item is the folder, and the file's name comes apart from it.
    auto file =
        std::make_unique<VFile>(VFolder(reply->items.front()), VText(reply->saveName),
                                gSystem->GetMacKindFromVirtualKind(entry.GetSavedKind()), entry.GetSavedCreator());
    // Either reason is enough: a file that needs no translation still gets the translator when its
    // extension is hidden.
    if (reply->translationNeeded || reply->extensionHidden)
        file->SetTranslator(new VNavTranslator(*reply, kTranslateInPlace), true);
    return file;
}
