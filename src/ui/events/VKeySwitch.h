// One key event, and a key combination that is bound to a command.
#pragma once

#include "core/VObject.h"
#include "core/utilities/KeyCode.h"
#include "platform/events/Events.h"

#include <string>

class VString;

class VKeySwitch : public VObject {
public:
    VKeySwitch() = default;
    VKeySwitch(char16_t character, KeyCode code, bool ctrl, bool alt, bool shift);
    VKeySwitch(char16_t character, KeyCode code, platform::EventModifiers modifiers);
    VKeySwitch(const platform::EventRecord& event, bool unicode) { VKeySwitch::FromEvent(event, unicode); }

    /// False while the second byte of a character is still to come. With `unicode`, the event's own text is used.
    virtual bool FromEvent(const platform::EventRecord& event, bool unicode);
    virtual bool IsFullEventSaved() const { return fEventSaved; }
    const platform::EventRecord& GetEvent() const { return fEvent; }

    /// 0 for a control character, and for a key without one.
    char16_t GetUniChar() const { return fCharacter; }
    virtual uint8_t GetMacNativeChar() const;
    KeyCode GetKeyCode() const { return fKeyCode; }
    void SetKeyCode(KeyCode code) { fKeyCode = code; }
    /// The command modifier.
    bool GetCtrlKey() const { return fModifiers & kCtrl; }
    bool GetAltKey() const { return fModifiers & kAlt; }
    bool GetShiftKey() const { return fModifiers & kShift; }
    /// Which modifiers count when keys are compared.
    void SetMustMatch(bool ctrl, bool alt, bool shift);

    /// The key's item in the list of key names; 0 when it has none.
    int16_t GetSpecialKeyItem() const;
    void GetKeyString(VString& name) const;

    /// The key codes, and the modifiers that either side says must match. Never the character.
    bool operator==(const VKeySwitch& other) const;

private:
    enum Modifier : uint8_t { kCtrl = 0x80, kAlt = 0x20, kShift = 0x08 };

    static uint8_t MakeModifiers(bool ctrl, bool alt, bool shift);
    static uint8_t MakeModifiers(platform::EventModifiers modifiers);

    platform::EventRecord fEvent;
    bool fEventSaved = false;
    std::string fPendingBytes;
    char16_t fCharacter = 0;
    KeyCode fKeyCode{};
    uint8_t fModifiers = 0;
    uint8_t fMustMatch = 0;
};

class VShortcut : public VKeySwitch {
public:
    VShortcut(int32_t command, KeyCode code, bool ctrl, bool alt, bool shift, bool extra);

    int32_t GetCommand() const { return fCommand; }
    bool GetExtraFlag() const { return fExtra; }
    /// The modifiers' names and the key's, joined by "+".
    virtual void GetText(VString& text) const;
    /// What GetText has before the key.
    void GetModifiersText(VString& text) const;

private:
    int32_t fCommand;
    bool fExtra;
};
