// The table that names a keyboard layout for each dialect.
#pragma once

#include "core/containers/VArrayListOf.h"
#include "core/intl/DialectCode.h"
#include "core/strings/VString.h"
#include "wire/KeyboardSettings.h"

namespace platform {
struct KeyboardLayout;
}

struct sKeyboardSettings : wire::KeyboardSettings {};

/// How an entry's layout is found.
enum class KeyboardLookup : int16_t {
    kNone = 0,
    kByName = 1,
    kByID = 2,
};

class VKeyboardInfo : public VObject {
public:
    VKeyboardInfo(const VText& layoutName, int32_t layoutID, DialectCode dialect, const VText& dialectName,
                  KeyboardLookup kind);

    /// Null when the system has no such layout. One that is found is kept.
    const platform::KeyboardLayout* FindLayout();

    VText fLayoutName;
    int32_t fLayoutID;
    DialectCode fDialect;
    VText fDialectName;
    KeyboardLookup fKind;

private:
    const platform::KeyboardLayout* fLayout = nullptr;
};

class VKeyboardSettingsV2 : public VObject {
public:
    VKeyboardSettingsV2() = default;
    VKeyboardSettingsV2(const VKeyboardSettingsV2&) = delete;
    VKeyboardSettingsV2& operator=(const VKeyboardSettingsV2&) = delete;
    ~VKeyboardSettingsV2() override { fEntries.Destroy(ListDestroy::kDestroy); }

    /// Takes the host's record and appends its entries; ignores a record whose version is not above 0.
    void FromSettings(sKeyboardSettings** settings);
    /// Appends an entry for each dialect that the toolbox knows.
    void AppendDefaults();

    int32_t fVersion = 2;
    bool fEnabled = true;
    DialectCode fDialect = -1;
    VArrayListPtrOf<VKeyboardInfo*> fEntries; ///< Owned.
};
