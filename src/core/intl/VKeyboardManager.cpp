/*
 * Fills a table of keyboard layouts from the host and uses it to switch the system's layout when
 * the dialect changes. Loading tries the host's newer record first, then its older table, and puts
 * in the built-in defaults when the one that was read has no entries. Until a table is loaded,
 * SwitchKeyboard does nothing and returns false. Reading characters from key events is independent
 * of the table.
 */
#include "core/intl/VKeyboardManager.h"

#include "core/intl/VIntlManagerRoot.h"
#include "core/intl/VKeyboardSettings.h"
#include "core/services/IHostServices.h"
#include "platform/events/Events.h"
#include "platform/intl/Keyboard.h"

#include <utility>

VKeyboardManager::VKeyboardManager() = default;
VKeyboardManager::~VKeyboardManager() = default;

void VKeyboardManager::LoadKeyboardMapping()
{
    // A reload starts from an empty table, which also drops the layouts that the old entries had
    // found.
    fSettings = std::make_unique<VKeyboardSettingsV2>();
    if (gHostServices && !ReadHostRecord())
        ReadOlderHostTable();
}

bool VKeyboardManager::ReadHostRecord()
{
    sKeyboardSettings** record = nullptr;
    if (gHostServices->ReadKeybordMappingV2(&record) != 0)
        return false;
    // Success with a null record still counts as read: the table stays empty, and neither the
    // older table nor the defaults are used.
    if (record) {
        fSettings->FromSettings(record);
        if (fSettings->fEntries.IsEmpty())
            _InitDefaultMapping(false);
        gHostServices->DisposeKeybordMappingV2(record);
    }
    return true;
}

void VKeyboardManager::ReadOlderHostTable()
{
    const std::unique_ptr<VKeyboardSettingsV2> older(gHostServices->ReadKeybordMapping());
    if (!older)
        return;
    fSettings->fVersion = older->fVersion;
    fSettings->fEnabled = older->fEnabled;
    // The older table destroys its own entries when it goes out of scope, so each one is copied.
    for (const VKeyboardInfo* entry : older->fEntries)
        fSettings->fEntries.Add(new VKeyboardInfo(*entry));
    if (fSettings->fEntries.IsEmpty())
        _InitDefaultMapping(false);
}

void VKeyboardManager::_InitDefaultMapping(bool writeToHost)
{
    if (!fSettings)
        fSettings = std::make_unique<VKeyboardSettingsV2>();
    fSettings->AppendDefaults();
    if (writeToHost && gHostServices)
        gHostServices->WriteKeybordMapping(fSettings.get());
}

bool VKeyboardManager::SwitchKeyboard(DialectCode dialect, bool force)
{
    if (!fSettings || !fSettings->fEnabled)
        return false;
    const DialectCode defaultDialect = VIntlMgr::GetDefault().GetDialect();
    if (dialect == kDefaultDialect)
        dialect = defaultDialect;
    // The dialect is remembered before the outcome is known. After a failed switch, a repeat with
    // the same dialect returns early unless forced.
    const bool isChange = std::exchange(fLastDialect, dialect) != dialect;
    if (!isChange && !force)
        return false;

    const DialectCode wanted = dialect == 0 ? defaultDialect : dialect;
    for (VKeyboardInfo* entry : fSettings->fEntries) {
        if (entry->fDialect != wanted)
            continue;
        const platform::KeyboardLayout* layout = entry->FindLayout();
        if (layout) {
            VIntlManagerRoot::NoteKeyboardLayout(dialect);
            platform::SetCurrentKeyboardLayout(*layout);
        }
        // The first entry for the dialect settles it: without a layout the script is not switched
        // either.
        return layout != nullptr;
    }
    if (isChange)
        platform::SetKeyboardScript(VIntlManagerRoot::NoteKeyboardLayout(dialect));
    return false;
}

// The desktop has applied the layout and its dead keys before the event is made. An event that holds only a byte, as
// those of an input method do, is left to the caller.
bool VKeyboardManager::GetUniCharFromMacEvent(const platform::EventRecord& event, char16_t& character) const
{
    constexpr uint32_t kTopBit = 0x80000000;
    constexpr uint32_t kYenByte = 0xB4;
    constexpr uint32_t kBackslashByte = 0x5C;
    // The whole message is compared, not just its low byte: 0x8000005C matches as 0x5C, but 0x015C
    // does not.
    const uint32_t bareMessage = static_cast<uint32_t>(event.message) & ~kTopBit;
    const bool hasModifierKey = event.modifiers >= platform::kCommandModifier;
    if (!hasModifierKey && (bareMessage == kYenByte || bareMessage == kBackslashByte))
        return false;

    const char16_t typed = platform::GetEventCharacter(event);
    if (typed != 0)
        character = typed;
    return typed != 0;
}
