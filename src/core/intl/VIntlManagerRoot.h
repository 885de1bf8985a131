// The registry of international managers and converter data, and the owner of the keyboard manager.
#pragma once

#include "core/intl/VIntlMgr.h"

#include <map>
#include <memory>

class VKeyboardManager;

namespace platform {
struct EventRecord;
}

/// Every `Retain…` gives the caller one reference to `Release`.
class VIntlManagerRoot : public VObject {
public:
    /// Exists from `Init` to `Deinit`.
    static VIntlManagerRoot* sIntlManagerRoot;

    /// Makes the root, unless there is one, and sets `gDefaultIntl`. Needs `gMemory`.
    static void Init(DialectCode dialect);
    static void Deinit();

    /// 0 and every negative dialect give the default manager.
    VIntlMgr* RetainIntlManager(DialectCode dialect);
    /// Null for a number that is no script group.
    VIntlConverterData* RetainConverterData(MultiByteCode group);

    /// Loads the host's keyboard table and switches to the default dialect's keyboard.
    void InitKeyboardMapping();
    void SetKeyBoardIntlManager(DialectCode dialect, bool force);
    /// Null until one is set.
    VIntlMgr* RetainKeyBoardIntlManager();
    bool GetUniCharFromMacEvent(const platform::EventRecord& event, char16_t& character);
    /// Notes the dialect's layout for the dialect's script and for the current one, and answers the dialect's script.
    /// What the dialect table lacks is taken from the keyboard as it is.
    static int32_t NoteKeyboardLayout(DialectCode dialect);

    static int32_t GetSystemScriptCode();
    static int32_t GetApplicationScriptCode();
    /// -128 when the system doesn't tell.
    static int32_t GetSystemScriptLang();

    /// Joins letters and their combining marks in place; answers the new length, in bytes like the one given.
    static int32_t PrecomposeUnicodeBuffer(char16_t* buffer, int32_t byteCount);

private:
    explicit VIntlManagerRoot(DialectCode dialect);
    ~VIntlManagerRoot() override;

    VIntlMgr* Register(DialectCode key, DialectCode dialect, DialectCode fallback);

    // Each manager and converter here is a counted reference.
    std::map<DialectCode, VIntlMgr*> fManagers;
    VIntlMgr* fKeyboardIntl = nullptr;
    std::array<VIntlConverterData*, kScriptGroupCount> fConverters{};
    std::unique_ptr<VKeyboardManager> fKeyboard;
};

/// Null while the toolbox is down.
VIntlMgr* RetainIntlManager(DialectCode dialect);

/// All false while the toolbox is down.
bool IsBidiScript(DialectCode dialect);
bool IsRTLScript(DialectCode dialect);
bool IsDoubleByteScript(DialectCode dialect);
