/*
 * Turns the host's packed record into entries, and finds the system's layout for an entry on
 * demand. FromSettings copies the texts and numbers out; the layout is looked up only when
 * FindLayout is first called.
 */
#include "core/intl/VKeyboardSettings.h"

#include "platform/intl/Keyboard.h"
#include "platform/memory/Handles.h"

namespace {

// Text ends at the first zero unit, or fills the whole field if there is none.
VText TextOf(std::span<const char16_t> field)
{
    return VText(std::u16string_view(field.begin(), std::find(field.begin(), field.end(), u'\0')));
}

} // namespace

VKeyboardInfo::VKeyboardInfo(const VText& layoutName, int32_t layoutID, DialectCode dialect, const VText& dialectName,
                             KeyboardLookup kind)
    : fLayoutName(layoutName)
    , fLayoutID(layoutID)
    , fDialect(dialect)
    , fDialectName(dialectName)
    , fKind(kind)
{
}

const platform::KeyboardLayout* VKeyboardInfo::FindLayout()
{
    // Only a layout that was found is kept; after a miss, the next call searches again.
    if (!fLayout && fKind == KeyboardLookup::kByName)
        fLayout = platform::FindKeyboardLayout(fLayoutName.ToUTF8());
    else if (!fLayout && fKind == KeyboardLookup::kByID)
        fLayout = platform::FindKeyboardLayout(fLayoutID);
    return fLayout;
}

void VKeyboardSettingsV2::FromSettings(sKeyboardSettings** settings)
{
    if (!settings || !*settings || (*settings)->version <= 0)
        return;
    const sKeyboardSettings& record = **settings;
    fVersion = record.version;
    fEnabled = record.enabled != 0;
    fDialect = record.dialect;

    wire::KeyboardEntry entry;
    // The header's values are already taken over here. A larger entrySize is accepted, and the
    // surplus of each entry is skipped.
    if (record.entrySize < int32_t{sizeof entry})
        return;
    const std::span<const uint8_t> bytes = platform::HandleBytes(static_cast<platform::Handle>(record.entries));
    size_t offset = 0;
    // Stops at the declared count or at the last entry that fits entirely, whichever comes first.
    for (int32_t left = record.entryCount; left > 0 && offset + sizeof entry <= bytes.size(); --left) {
        std::memcpy(&entry, &bytes[offset], sizeof entry);
        fEntries.Add(new VKeyboardInfo(TextOf(entry.layoutName), entry.layoutID, entry.dialect,
                                       TextOf(entry.dialectName), KeyboardLookup{entry.kind}));
        offset += record.entrySize;
    }
}
