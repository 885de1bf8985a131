// Alerts, the colour chooser and the file dialogs.

#include "platform/base/BigEndian.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/intl/Encodings.h"
#include "platform/resources/Resources.h"
#include "system/dialogs/FileDialogs.h"
#include "system/dialogs/VFileDialogFilter.h"
#include "system/files/VFile.h"
#include "system/services/ISystemHost.h"
#include "system/services/VSystem.h"

ISystemHost* gSystemHost = nullptr;

namespace {

constexpr int16_t kColorPromptList = 9001;
constexpr int16_t kColorPromptItem = 1;

/// Between 0x00BBGGRR and the platform's 0xRRGGBB.
uint32_t ReverseChannels(uint32_t color)
{
    // Swapping the bytes of 0x00112233 gives 0x33221100, and the shift leaves 0x00332211. The same
    // steps undo it, so one function serves both directions.
    return ByteSwapped(color) >> 8;
}

void Prepare(VFileDialogFilter& filter, int16_t id, const VFolder* startFolder)
{
    // The dialog's resource ID doubles as its preference key.
    filter.SetPreferenceKey(id);
    // A start folder that no longer exists is ignored, as if none had been passed.
    if (startFolder && startFolder->Exists())
        filter.SetStartFolder(startFolder);
}

} // namespace

bool VSystem::ColorChooser(RGBLong* color)
{
    const std::string prompt = platform::GetIndString(kColorPromptList, kColorPromptItem);
    const uint32_t current = ReverseChannels(*color);
    // Lives until the method returns, so the host takes events again on every way out.
    const SystemDialogScope scope;
    const auto chosen = platform::PickColor(platform::MacRomanToUTF16(prompt), platform::MakeColor(current));
    // Cancelling and choosing the same colour both answer false and leave `*color` untouched. Both
    // sides of the comparison are in the platform's channel order.
    if (!chosen || platform::PackColor(*chosen) == current)
        return false;
    *color = ReverseChannels(platform::PackColor(*chosen));
    return true;
}

void VSystem::Alert(VResourceFile& file, int16_t listID, int16_t index)
{
    if (gSystemHost)
        gSystemHost->Alert(file, listID, index);
}

std::unique_ptr<VFile> VSystem::DialogGetFile(VResourceFile* resources, int16_t id, OSType* kind,
                                              const VFolder* startFolder)
{
    VGetFileDialogFilter filter(resources, id);
    Prepare(filter, id, startFolder);
    auto file = MAC_RunGetFileDialog(&filter, nullptr);
    // Read after the dialog has run, while the filter still exists. It is stored even when the
    // dialog was cancelled and `file` is null.
    if (kind)
        *kind = filter.GetChosenChosenKind();
    return file;
}

std::unique_ptr<VFile> VSystem::DialogPutFile(const VString* name, VResourceFile* resources, int16_t id, OSType* kind,
                                              const VFolder* startFolder)
{
    VPutFileDialogFilter filter(resources, id);
    Prepare(filter, id, startFolder);
    // `*kind` works both ways: it has to reach the filter before the dialog runs, and the chosen
    // entry's kind overwrites it afterwards.
    if (kind)
        filter.StartWithKind(*kind);
    auto file = MAC_RunPutFileDialog(name, &filter);
    if (kind)
        *kind = filter.GetChosenChosenKind();
    return file;
}

std::unique_ptr<VFile> VSystem::RunGetFileDialog(VGetFileDialogFilter* filter, VArrayListPtrOf<VFile*>* files)
{
    return MAC_RunGetFileDialog(filter, files);
}
