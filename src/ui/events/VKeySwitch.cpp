/*
 * Turns platform key events into a character, a key code and a modifier mask, compares such keys
 * and spells them out. A character can arrive as two events, so FromEvent keeps a first byte in
 * the object and joins it to the next event; the same object has to receive both. Shortcuts carry
 * the same key data plus a command, and BuildShortcutList fills a list with them from a resource.
 * Names are read through gResFile, which must be set before any are asked for.
 */
#include "ui/events/VKeySwitch.h"

#include "core/containers/VListOf.h"
#include "core/intl/VIntlManagerRoot.h"
#include "core/strings/VString.h"
#include "core/utilities/ShortcutList.h"
#include "platform/intl/Encodings.h"
#include "system/resources/VResourceFile.h"

namespace {

constexpr int16_t kCtrlNameItem = 2;
constexpr int16_t kAltNameItem = 3;
constexpr int16_t kShiftNameItem = 4;

/// The character of one or two bytes; 0 when they are none yet.
char16_t CharacterOf(const std::string& bytes)
{
    const VIntlMgr& intl = VIntlMgr::GetDefault();
    if (bytes.size() == 1)
        return intl.Mac2Uni(static_cast<uint8_t>(bytes[0]));
    char16_t character = 0;
    const auto* source = reinterpret_cast<const uint8_t*>(bytes.data());
    char16_t* target = &character;
    intl.Mac2Uni(source, target);
    return character;
}

} // namespace

VKeySwitch::VKeySwitch(char16_t character, KeyCode code, bool ctrl, bool alt, bool shift)
    : fCharacter(character)
    , fKeyCode(code)
    , fModifiers(MakeModifiers(ctrl, alt, shift))
{
}

VKeySwitch::VKeySwitch(char16_t character, KeyCode code, platform::EventModifiers modifiers)
    : fCharacter(character)
    , fKeyCode(code)
    , fModifiers(MakeModifiers(modifiers))
{
}

uint8_t VKeySwitch::MakeModifiers(bool ctrl, bool alt, bool shift)
{
    // One bit for each modifier: ctrl and shift together give 0x80 | 0x08 = 0x88.
    return (ctrl ? kCtrl : 0) | (alt ? kAlt : 0) | (shift ? kShift : 0);
}

uint8_t VKeySwitch::MakeModifiers(platform::EventModifiers modifiers)
{
    return MakeModifiers(modifiers & platform::kCommandModifier, modifiers & platform::kOptionModifier,
                         modifiers & platform::kShiftModifier);
}

void VKeySwitch::SetMustMatch(bool ctrl, bool alt, bool shift)
{
    fMustMatch = MakeModifiers(ctrl, alt, shift);
}

bool VKeySwitch::FromEvent(const platform::EventRecord& event, bool unicode)
{
    const auto byte = static_cast<char>(event.message);
    std::string bytes = fPendingBytes + byte;
    char16_t character = CharacterOf(bytes);
    // Only a nonzero byte that converts to nothing, under a double-byte default, counts as a first
    // half. With a byte pending the size is 2, so a pair that fails to convert completes with
    // character 0 instead of waiting again.
    if (bytes.size() == 1 && byte != 0 && character == 0 && VIntlMgr::GetDefault().IsDoubleByte()) {
        *this = VKeySwitch();
        // Stored after the reset, which empties fPendingBytes; the local string survives it.
        fPendingBytes = std::move(bytes);
        return false;
    }

    if (char16_t typed = 0; unicode && VIntlManagerRoot::sIntlManagerRoot->GetUniCharFromMacEvent(event, typed))
        character = typed;
    const KeyCode code = MacScanCodeToKeyCode(platform::GetEventKey(event));
    *this = VKeySwitch(character < u' ' ? u'\0' : character, code, event.modifiers);
    // The assignment above replaced the whole key state, including the pending byte and the
    // must-match mask, so the event is saved after it.
    fEvent = event;
    fEventSaved = true;
    return true;
}

uint8_t VKeySwitch::GetMacNativeChar() const
{
    // For a character of two bytes this is the second one, as fEvent holds the event that
    // completed it.
    return fEventSaved ? static_cast<uint8_t>(fEvent.message) : platform::UnicodeToMacRoman(fCharacter).value_or('?');
}

int16_t VKeySwitch::GetSpecialKeyItem() const
{
    return ::GetSpecialKeyItem(fKeyCode);
}

void VKeySwitch::GetKeyString(VString& name) const
{
    if (const int16_t item = GetSpecialKeyItem())
        gResFile->GetString(name, kKeyNameList, item);
    else
        name.FromChar(fKeyCode >= kKeyPad0 && fKeyCode <= kKeyPad9 ? uint8_t('0' + fKeyCode - kKeyPad0)
                                                                   : uint8_t(fKeyCode));
}

bool VKeySwitch::operator==(const VKeySwitch& other) const
{
    // The XOR leaves the modifiers that differ, the mask those that matter. Masks 0x88 and 0x80
    // differ in shift (0x08), so the keys are equal unless either side demands shift.
    return fKeyCode == other.fKeyCode && ((fModifiers ^ other.fModifiers) & (fMustMatch | other.fMustMatch)) == 0;
}

VShortcut::VShortcut(int32_t command, KeyCode code, bool ctrl, bool alt, bool shift, bool extra)
    : VKeySwitch(0, code, ctrl, alt, shift)
    , fCommand(command)
    , fExtra(extra)
{
}

void VShortcut::GetModifiersText(VString& text) const
{
    text.Clear();
    for (const auto& [held, item] :
         {std::pair(GetCtrlKey(), kCtrlNameItem), {GetAltKey(), kAltNameItem}, {GetShiftKey(), kShiftNameItem}}) {
        if (held) {
            text.AppendStrListResource(*gResFile, kKeyNameList, item);
            text += '+';
        }
    }
}

void VShortcut::GetText(VString& text) const
{
    GetModifiersText(text);
    VText key;
    GetKeyString(key);
    text += key;
}

void BuildShortcutList(VListOf<VObject*>& list, VResourceFile* file, int16_t id)
{
    std::vector<ShortcutRecord> records;
    // The records are read before the list is emptied, so a missing file or a failed read leaves
    // the old shortcuts in place.
    if (!file || !ReadShortcutRecords(ResourceData(*file, kShortcutListKind, id).Bytes(), records))
        return;
    list.Destroy(ListDestroy::kDestroy);
    for (const ShortcutRecord& record : records) {
        auto* shortcut = new VShortcut(record.command, record.key, record.ctrl, record.alt, record.shift, record.extra);
        shortcut->SetMustMatch(record.ctrlMustMatch, record.altMustMatch, record.shiftMustMatch);
        list.AddTail(shortcut);
    }
}
