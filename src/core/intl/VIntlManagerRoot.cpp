/*
 * Keeps one manager per requested dialect and one converter per script group, makes each on first
 * request, and shares them by reference counts. The registry holds a reference of its own to each
 * until Deinit, and the Retain methods add one for the caller. Init has to come first: it makes
 * the root and registers the default manager under key 0, whose dialect is the fallback for later
 * ones. Managers come back to the root for their converter data while they are being set up. The
 * free functions at the end go through the root and answer null or false without one.
 */
#include "core/intl/VIntlManagerRoot.h"

#include "core/intl/VIntlConverterData.h"
#include "core/intl/VKeyboardManager.h"
#include "platform/intl/Composition.h"
#include "platform/intl/Keyboard.h"

#include <algorithm>
#include <utility>

VIntlManagerRoot* VIntlManagerRoot::sIntlManagerRoot = nullptr;

namespace {

/// Where the registry keeps the default manager.
constexpr DialectCode kDefaultKey = 0;

template <class Shared>
Shared* Retained(Shared* shared)
{
    if (shared)
        shared->Retain();
    return shared;
}

void ReleaseIfAny(const IRefCountable* shared)
{
    if (shared)
        shared->Release();
}

bool AskManager(DialectCode dialect, bool (VIntlMgr::*question)() const)
{
    // The manager is held only for the one question. The test for null comes before the call, so
    // without a root the answer is false.
    const VIntlMgr* manager = RetainIntlManager(dialect);
    const bool answer = manager && (manager->*question)();
    ReleaseIfAny(manager);
    return answer;
}

} // namespace

void VIntlManagerRoot::Init(DialectCode dialect)
{
    // A second Init keeps the existing root and ignores its dialect; it merely renews
    // gDefaultIntl. The new reference is taken before the old one is released.
    if (!sIntlManagerRoot)
        sIntlManagerRoot = new VIntlManagerRoot(dialect);
    ReleaseIfAny(std::exchange(gDefaultIntl, sIntlManagerRoot->RetainIntlManager(kDefaultKey)));
}

void VIntlManagerRoot::Deinit()
{
    ReleaseIfAny(std::exchange(gDefaultIntl, nullptr));
    // The pointer is cleared before the root is deleted, so code that runs during the destruction
    // finds no root and can't retain from a registry that is being emptied.
    delete std::exchange(sIntlManagerRoot, nullptr);
}

VIntlManagerRoot::VIntlManagerRoot(DialectCode dialect)
    : fKeyboard(std::make_unique<VKeyboardManager>())
{
    // The default manager asks the root for its converter data.
    sIntlManagerRoot = this;
    // Zero and negative numbers name no dialect, and for them the keyboard script is left as it
    // is.
    if (dialect > 0)
        platform::SetKeyboardScript(NoteKeyboardLayout(dialect));
    // The default is filed under 0 and not under its own number. After Init(3), a request for
    // dialect 3 doesn't find it and registers a second manager under key 3.
    Register(kDefaultKey, dialect, DC_ENGLISH_US);
}

VIntlManagerRoot::~VIntlManagerRoot()
{
    // Managers hold their own references to converters, so a converter released here lives on
    // until the last manager using it is gone.
    for (const VIntlConverterData* converter : fConverters)
        ReleaseIfAny(converter);
    ReleaseIfAny(fKeyboardIntl);
    for (const auto& [key, manager] : fManagers)
        manager->Release();
}

/// A manager that misses a table takes the fallback dialect, and then does with what it has.
VIntlMgr* VIntlManagerRoot::Register(DialectCode key, DialectCode dialect, DialectCode fallback)
{
    auto* manager = new VIntlMgr;
    if (manager->InitUnicode(dialect) == kErrIntlTableMissing)
        manager->InitUnicode(fallback);
    // The entry is filed under the requested key even when the fallback was taken, so later
    // requests find it without trying again. The pointer carries no reference for the caller,
    // which is why RetainIntlManager adds one.
    return fManagers[key] = manager;
}

VIntlMgr* VIntlManagerRoot::RetainIntlManager(DialectCode dialect)
{
    const DialectCode key = std::max(dialect, kDefaultKey);
    if (const auto found = fManagers.find(key); found != fManagers.end())
        return Retained(found->second);
    // The lookup of the default can't fail, as the constructor registers it before the root is
    // handed to anyone.
    return Retained(Register(key, key, fManagers.at(kDefaultKey)->GetDialect()));
}

VIntlConverterData* VIntlManagerRoot::RetainConverterData(MultiByteCode group)
{
    // A negative group would turn into a huge index in this cast, so the single comparison below
    // refuses it as well.
    const auto slot = static_cast<size_t>(group);
    if (slot >= fConverters.size())
        return nullptr;
    if (!fConverters[slot])
        fConverters[slot] = VIntlConverterData::Create(group);
    return Retained(fConverters[slot]);
}

void VIntlManagerRoot::InitKeyboardMapping()
{
    fKeyboard->LoadKeyboardMapping();
    SetKeyBoardIntlManager(kDefaultKey, false);
}

void VIntlManagerRoot::SetKeyBoardIntlManager(DialectCode dialect, bool force)
{
    // The new manager is retained before the former one is released, so choosing the same manager
    // again leaves its count as it was.
    ReleaseIfAny(std::exchange(fKeyboardIntl, RetainIntlManager(dialect)));
    fKeyboard->SwitchKeyboard(dialect, force);
}

VIntlMgr* VIntlManagerRoot::RetainKeyBoardIntlManager()
{
    return Retained(fKeyboardIntl);
}

bool VIntlManagerRoot::GetUniCharFromMacEvent(const platform::EventRecord& event, char16_t& character)
{
    return fKeyboard->GetUniCharFromMacEvent(event, character);
}

int32_t VIntlManagerRoot::NoteKeyboardLayout(DialectCode dialect)
{
    const platform::ScriptCode current = platform::GetKeyboardScript();
    // Script and layout start from the current keyboard because the two lookups below store
    // nothing for a dialect they lack. With neither found, both calls at the end write the current
    // layout back to the current script.
    platform::ScriptCode script = current;
    int32_t layoutID = platform::GetScriptKeyboardLayout(current);
    VIntlMgr::MAC_GetMacKCHRFromDialectCode(dialect, &layoutID);
    VIntlMgr::GetMacScriptFromDialectCode(dialect, &script);
    platform::SetScriptKeyboardLayout(script, layoutID);
    platform::SetScriptKeyboardLayout(current, layoutID);
    return script;
}

int32_t VIntlManagerRoot::PrecomposeUnicodeBuffer(char16_t* buffer, int32_t byteCount)
{
    if (byteCount <= 0)
        return byteCount;
    // The count is in bytes and the text in units of two: 8 bytes are 4 units, and an odd last
    // byte is left out.
    const std::u16string_view text(buffer, static_cast<size_t>(byteCount) / sizeof *buffer);
    const std::u16string composed = platform::Compose(text);
    // An equal length is taken to mean that nothing was joined, and the buffer stays untouched.
    // "e" followed by U+0301 shrinks from 4 bytes to 2, and the new length is what tells the
    // caller to ignore the rest.
    if (composed.size() == text.size())
        return byteCount;
    std::ranges::copy(composed, buffer);
    return static_cast<int32_t>(composed.size() * sizeof *buffer);
}

VIntlMgr* RetainIntlManager(DialectCode dialect)
{
    VIntlManagerRoot* root = VIntlManagerRoot::sIntlManagerRoot;
    return root ? root->RetainIntlManager(dialect) : nullptr;
}

bool IsBidiScript(DialectCode dialect)
{
    return AskManager(dialect, &VIntlMgr::IsBidi);
}

bool IsRTLScript(DialectCode dialect)
{
    return AskManager(dialect, &VIntlMgr::IsRightToLeft);
}

bool IsDoubleByteScript(DialectCode dialect)
{
    return AskManager(dialect, &VIntlMgr::IsDoubleByte);
}
