// Switches the system's keyboard to a dialect's layout, and reads the characters of key events.
#pragma once

#include "core/VObject.h"
#include "core/intl/DialectCode.h"

#include <memory>

class VKeyboardSettingsV2;

namespace platform {
struct EventRecord;
}

class VKeyboardManager : public VObject {
public:
    VKeyboardManager();
    ~VKeyboardManager() override;

    /// Takes the host's table, or the default one when the host's has no entries. A host without any leaves it empty.
    void LoadKeyboardMapping();
    /// Appends the default entries.
    void _InitDefaultMapping(bool writeToHost);
    /// Null until it is loaded.
    const VKeyboardSettingsV2* GetSettings() const { return fSettings.get(); }

    /// True when a layout was made current. The dialect last switched to needs `force`. For a dialect that the table
    /// lacks only the script is switched.
    bool SwitchKeyboard(DialectCode dialect, bool force);

    /// False when the event carries no character.
    bool GetUniCharFromMacEvent(const platform::EventRecord& event, char16_t& character) const;

private:
    bool ReadHostRecord();
    void ReadOlderHostTable();

    DialectCode fLastDialect = 0;
    std::unique_ptr<VKeyboardSettingsV2> fSettings;
};
