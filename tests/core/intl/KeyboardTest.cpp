/*
 * Tests how the keyboard manager gets its table and switches layouts, with the fixture itself
 * acting as the host. LoadEntries makes the manager load through gHostServices, and the fixture's
 * fields decide what it finds: a current record, an older table or neither. The tests then call
 * SwitchKeyboard and compare its answer with the layout or script that the platform reports. The
 * fields must be set before LoadEntries is called.
 */
#include "platform/intl/Keyboard.h"
#include "core/intl/VIntlMgr.h"
#include "core/intl/VKeyboardManager.h"
#include "core/intl/VKeyboardSettings.h"
#include "core/services/IHostServices.h"
#include "platform/events/Events.h"
#include "tests/support/core/CoreTest.h"

#include <set>

namespace {

class KeyboardTest : public CoreTest, public IHostServices {
protected:
    // The members are built before this body and destroyed after the destructor's body, so
    // fKeyboard is constructed and destroyed while this host is not registered.
    KeyboardTest() { gHostServices = this; }
    ~KeyboardTest() override { gHostServices = nullptr; }

    void FormatReal(double, const VString&, VString&) override {}
    int32_t EvalTime(const VString&) override { return 0; }
    int32_t GetCenturyInfo(int32_t&, int32_t&) override { return 0; }
    // Hands the table over to the caller, so a test must set fOlderTable again before another load
    // that should find one.
    VKeyboardSettingsV2* ReadKeybordMapping() override { return fOlderTable.release(); }

    int16_t ReadKeybordMappingV2(sKeyboardSettings*** settings) override
    {
        *settings = &fRecordAddress;
        // Failure sends the manager to ReadKeybordMapping. The answer depends on fOlderTable,
        // which that call empties, so this one has to be asked first.
        return fOlderTable || fHasNoRecord ? -1 : 0;
    }

    int32_t LoadEntries()
    {
        fKeyboard.LoadKeyboardMapping();
        return fKeyboard.GetSettings()->fEntries.GetCount();
    }

    sKeyboardSettings fRecord{};
    sKeyboardSettings* fRecordAddress = &fRecord;
    std::unique_ptr<VKeyboardSettingsV2> fOlderTable;
    bool fHasNoRecord = false;
    VKeyboardManager fKeyboard;
};

TEST_F(KeyboardTest, TheDefaultTableNamesEveryDialectWithAScriptGroupOnce)
{
    // Neither version makes the manager use the stated 3 entries. The second load must replace the
    // first table, or the count would be 210.
    for (const int32_t version : {0, -1}) {
        fRecord.version = version;
        fRecord.entryCount = 3;
        EXPECT_EQ(LoadEntries(), 105);
    }
    std::set<DialectCode> dialects;
    for (const VKeyboardInfo* entry : fKeyboard.GetSettings()->fEntries) {
        EXPECT_NE(INTL_GetDialectScriptCode(entry->fDialect), MultiByteCode::kNone) << entry->fDialect;
        EXPECT_EQ(entry->fKind == KeyboardLookup::kNone, entry->fLayoutName.IsEmpty());
        int32_t layout = 0;
        EXPECT_TRUE(VIntlMgr::MAC_GetMacKCHRFromDialectCode(entry->fDialect, &layout)) << "a row of its own";
        if (entry->fKind != KeyboardLookup::kNone) {
            EXPECT_EQ(layout, entry->fLayoutID) << entry->fDialect;
        }
        dialects.insert(entry->fDialect);
    }
    // The set drops repeats, so 105 here together with 105 entries means that no dialect occurs
    // twice.
    EXPECT_EQ(dialects.size(), 105u);
}

TEST_F(KeyboardTest, TheDefaultTableSwitchesOncePerDialectUnlessForced)
{
    EXPECT_EQ(LoadEntries(), 105);
    EXPECT_TRUE(fKeyboard.SwitchKeyboard(DC_FRENCH, false));
    EXPECT_FALSE(fKeyboard.SwitchKeyboard(DC_FRENCH, false));
    EXPECT_TRUE(fKeyboard.SwitchKeyboard(DC_FRENCH, true));
    EXPECT_TRUE(fKeyboard.SwitchKeyboard(kDefaultDialect, false));
    EXPECT_FALSE(fKeyboard.SwitchKeyboard(DC_ENGLISH_US, false)) << "the default dialect is the one switched to";
    EXPECT_TRUE(fKeyboard.SwitchKeyboard(DC_FRENCH, false));
    // A failed switch leaves the layout alone: French is still current afterwards.
    EXPECT_FALSE(fKeyboard.SwitchKeyboard(DC_ALBANIAN, false));
    EXPECT_EQ(platform::GetCurrentKeyboardLayout().name, "French");
    EXPECT_TRUE(fKeyboard.SwitchKeyboard(0, false));
    EXPECT_EQ(platform::GetCurrentKeyboardLayout().name, "U.S.");
}

TEST_F(KeyboardTest, TheHostsRecordIsReadByItsStrideAndNoFurtherThanItsHandle)
{
    // The extra field makes the stride longer than one KeyboardEntry, so stepping by the entry's
    // own size would misread the second row. The record claims 1000 entries, but its handle holds
    // two.
    struct {
        wire::KeyboardEntry entry;
        int16_t more;
    } const entries[] = {{{u"British", 0, DC_FRENCH, u"", 1}, 0}, {{u"", 3, DC_DANISH, u"", 2}, 0}};
    const platform::Handle handle = platform::NewHandleFrom(entries, sizeof entries);
    fRecord = {{1, true, -1, 1000, sizeof entries[0], handle}};
    EXPECT_EQ(LoadEntries(), 2);
    // Disposed before the switches, which must therefore work from the manager's own entries.
    // fRecord still names the handle, so another load would need a new record.
    platform::DisposeHandle(handle);

    // This row has an empty name and the number 3, so the German layout is found by number.
    EXPECT_TRUE(fKeyboard.SwitchKeyboard(DC_DANISH, false));
    EXPECT_EQ(platform::GetCurrentKeyboardLayout().name, "German");
    EXPECT_FALSE(fKeyboard.SwitchKeyboard(DC_RUSSIAN, false));
    EXPECT_EQ(platform::GetKeyboardScript(), platform::kCyrillicScript);
}

TEST_F(KeyboardTest, TheOlderTableCanTurnSwitchingOff)
{
    fOlderTable = std::make_unique<VKeyboardSettingsV2>();
    fOlderTable->fEnabled = false;
    fOlderTable->fEntries.Add(new VKeyboardInfo("French", 1, DC_FRENCH, "", KeyboardLookup::kByName));
    EXPECT_EQ(LoadEntries(), 1);
    // Even a forced switch is refused while the table is disabled, although its entry was loaded.
    EXPECT_FALSE(fKeyboard.SwitchKeyboard(DC_FRENCH, true));

    fOlderTable = std::make_unique<VKeyboardSettingsV2>();
    EXPECT_EQ(LoadEntries(), 105) << "an empty older table takes the default entries";

    fHasNoRecord = true;
    EXPECT_EQ(LoadEntries(), 0) << "a host without either table leaves it empty";
    EXPECT_FALSE(fKeyboard.SwitchKeyboard(DC_RUSSIAN, false));
    EXPECT_EQ(platform::GetKeyboardScript(), platform::kCyrillicScript) << "only the script is switched";
}

TEST_F(KeyboardTest, AKeyEventGivesItsCharacterUnlessItHoldsOnlyAByte)
{
    platform::EventRecord event;
    event.message = platform::MakeKeyMessage(platform::kUnlistedKey, u'Ж');
    char16_t character = 0;
    EXPECT_TRUE(fKeyboard.GetUniCharFromMacEvent(event, character));
    EXPECT_TRUE(character == u'Ж');
    // The cast is needed: 0x800000B4 does not fit in int and would be unsigned, and the list's
    // element type could not be deduced.
    for (const int32_t message : {0x5C, int32_t(0x800000B4)}) {
        event.message = message;
        EXPECT_FALSE(fKeyboard.GetUniCharFromMacEvent(event, character));
    }
}

} // namespace
