// Keys reach a native editor through the host. While an editor has the focus, a handler on its window catches the
// keyboard and text input that would go straight to the engine and posts it to the host instead; the host hands the
// key back to the area, and `DoKey` marks the event as routed and sends it to the window again, where the handler now
// lets the engine have it. So each key is typed once.
//
// The window keeps the number of its editors and the one handler under 'QxTX' "CNTR". Only the editor that installed
// the handler removes it.
#include "core/intl/VIntlManagerRoot.h"
#include "core/strings/VString.h"
#include "host/VEngine.h"
#include "host/package/VPackage.h"
#include "platform/windows/Windows.h"
#include "text/native/NativeTextEditGuards.h"
#include "ui/events/VKeySwitch.h"
#include "ui/events/VQxEvent.h"

#include <memory>

namespace {

using platform::EventRef;
using platform::SystemEvent;

constexpr OSType kPropertyCreator = FourCC("QxTX");
constexpr OSType kPropertyTag = FourCC("CNTR");
constexpr platform::EventParamName kKeyDownMarker = FourCC("QxKD");
constexpr platform::EventParamName kAutoKeyMarker = FourCC("QxKA");
constexpr platform::EventParamName kKeyUpMarker = FourCC("QxKP");
/// What the host makes of a posted text input's record: the fixed text of an input method.
constexpr uint16_t kTextInputEventCode = 44;
constexpr uint32_t kSignificantModifiers = 0xFF80;

constexpr platform::EventTypeSpec kTextEvents[] = {
    {platform::kEventClassTextInput, platform::kEventTextInputUnicodeForKeyEvent},
    {platform::kEventClassTextInput, platform::kEventTextInputUpdateActiveInputArea},
};
constexpr platform::EventTypeSpec kTextAndKeyboardEvents[] = {
    {platform::kEventClassTextInput, platform::kEventTextInputUnicodeForKeyEvent},
    {platform::kEventClassTextInput, platform::kEventTextInputUpdateActiveInputArea},
    {platform::kEventClassKeyboard, platform::kEventRawKeyDown},
    {platform::kEventClassKeyboard, platform::kEventRawKeyRepeat},
    {platform::kEventClassKeyboard, platform::kEventRawKeyUp},
};

/// Characters that the engine takes as keys of their own rather than as text.
constexpr uint8_t kEngineKeys[] = {1, 4, 8, 11, 12, 27, 28, 29, 30, 31, 127};
constexpr uint8_t kDeadKeys[] = {0xAC, 0x60, '^', '~', 0xAB, 0};

/// Set while a raw key is left to the engine to compose.
bool sIsCompositeChar = false;

struct EditorCount {
    int32_t count = 0;
    platform::EventHandlerRef handler = 0;
};
static_assert(sizeof(EditorCount) == 8);

std::optional<EditorCount> ReadCount(platform::Window* window)
{
    const auto bytes = platform::GetWindowProperty(window, kPropertyCreator, kPropertyTag);
    if (!bytes || bytes->size() != sizeof(EditorCount))
        return std::nullopt;
    EditorCount count;
    std::memcpy(&count, bytes->data(), sizeof count);
    return count;
}

void WriteCount(platform::Window* window, const EditorCount& count)
{
    platform::SetWindowProperty(window, kPropertyCreator, kPropertyTag,
                                {reinterpret_cast<const char*>(&count), sizeof count});
}

bool HasMarker(const SystemEvent& event, platform::EventParamName marker)
{
    const auto bytes = event.GetParameter(marker, platform::kTypeText);
    return bytes && !bytes->empty() && (*bytes)[0] != 0;
}

struct ReleaseEvent {
    void operator()(const VQxEvent* event) const { event->Release(); }
};

/// One reference to an event, let go of on every road.
using HeldEvent = std::unique_ptr<VQxEvent, ReleaseEvent>;

/// The process that gets what the handler posts.
int32_t PostTarget(void* data)
{
    const int16_t priority = gEngine->GetPriorityTask();
    return priority != 0 ? priority : *static_cast<const int16_t*>(data);
}

void Post(const EventRef& event, std::optional<platform::EventRecord> record, int32_t process)
{
    // The host keeps its own reference, and a post that fails keeps none.
    const HeldEvent posted(new VQxEvent(event, record));
    gEngine->ProcessPostQxEvent(posted.get(), process);
}

/// The character code of a key: its record's when it came from one, or else what its key types.
uint8_t CharacterCodeOf(const VKeySwitch& key)
{
    if (key.IsFullEventSaved())
        return static_cast<uint8_t>(key.GetEvent().message & 0xFF);
    switch (key.GetKeyCode()) {
    case kKeyHome: return platform::kHomeCharacter;
    case kKeyEnd: return platform::kEndCharacter;
    case kKeyBackspace: return platform::kBackspaceCharacter;
    case kKeyPageUp: return platform::kPageUpCharacter;
    case kKeyPageDown: return platform::kPageDownCharacter;
    case kKeyEscape: return platform::kEscapeCharacter;
    case kKeyLeft: return platform::kLeftArrowCharacter;
    case kKeyRight: return platform::kRightArrowCharacter;
    case kKeyUp: return platform::kUpArrowCharacter;
    case kKeyDown: return platform::kDownArrowCharacter;
    case kKeyForwardDelete: return platform::kForwardDeleteCharacter;
    case kKeyReturn:
    case kKeyEnter: return platform::kReturnCharacter;
    case kKeyTab: return platform::kTabCharacter;
    default: return key.GetMacNativeChar();
    }
}

platform::EventModifiers ModifiersOf(const VKeySwitch& key)
{
    if (key.IsFullEventSaved())
        return key.GetEvent().modifiers;
    return (key.GetShiftKey() ? platform::kShiftModifier : 0) | (key.GetAltKey() ? platform::kOptionModifier : 0)
           | (key.GetCtrlKey() ? platform::kCommandModifier : 0);
}

/// The text that an event types, from its own parameter or its raw key's.
std::u16string TypedText(const SystemEvent& event)
{
    auto bytes = event.GetParameter(platform::kEventParamTextInputSendText, platform::kTypeUnicodeText);
    if (!bytes && event.GetKeyboardEvent())
        bytes = event.GetKeyboardEvent()->GetParameter(platform::kEventParamKeyUnicodes, platform::kTypeUnicodeText);
    if (!bytes)
        bytes = event.GetParameter(platform::kEventParamKeyUnicodes, platform::kTypeUnicodeText);
    std::u16string units(bytes ? bytes->size() / 2 : 0, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), bytes->data(), units.size() * 2);
    return units;
}

platform::EventModifiers TypedModifiers(const SystemEvent& event)
{
    const SystemEvent& source = event.GetKeyboardEvent() ? *event.GetKeyboardEvent() : event;
    const auto modifiers = source.GetValue<uint32_t>(platform::kEventParamKeyModifiers, platform::kTypeUInt32);
    return static_cast<platform::EventModifiers>(modifiers.value_or(0));
}

} // namespace

void NativeTextEditMac::_UseCarbonEvent()
{
    EditorCount count = ReadCount(fWindow).value_or(EditorCount{});
    ++count.count;
    WriteCount(fWindow, count);
}

void NativeTextEditMac::ReleaseCarbonEvent()
{
    auto count = ReadCount(fWindow);
    if (!count)
        return;
    const bool ours = count->handler != 0 && count->handler == fInstalledHandler;
    if (count->handler != 0 && (ours || count->count == 1)) {
        platform::RemoveEventHandler(count->handler);
        count->handler = 0;
    }
    --count->count;
    WriteCount(fWindow, *count);
}

void NativeTextEditMac::SetFocus(bool focus)
{
    if (auto count = fWindow ? ReadCount(fWindow) : std::nullopt; count && count->count != 0) {
        if (focus && count->handler == 0) {
            const std::span<const platform::EventTypeSpec> types =
                sIsPanther ? std::span<const platform::EventTypeSpec>(kTextEvents) : kTextAndKeyboardEvents;
            count->handler = platform::InstallEventHandler(platform::GetWindowEventTarget(fWindow), &MLTECarbonEvent,
                                                           types, &fTaskID);
            fInstalledHandler = count->handler;
        } else if (!focus && count->handler != 0 && count->handler == fInstalledHandler) {
            platform::RemoveEventHandler(count->handler);
            count->handler = 0;
            fInstalledHandler = 0;
        }
        WriteCount(fWindow, *count);
    }

    const bool gains = focus && !fFocused;
    const bool loses = !focus && fFocused;
    fFocused = focus;
    fShownDropOffset = fCandidateDropOffset = -1;
    if (fDrawsItself && gains)
        _SetVisible(true, false);
    if (fCentred && !fMultiLine && gains)
        _SetJustification(kNativeJustDefault, false);
    TakeTextFocus(focus);
    if (fDrawsItself && loses)
        _SetVisible(false, false);
    if (fCentred && !fMultiLine && loses)
        _SetJustification(kNativeJustCenter, false);
}

void NativeTextEditMac::TakeTextFocus(bool focus)
{
    fEngine->SetActive(focus);
    if (!fWindow)
        return;
    if (focus)
        platform::SetWindowTextFocus(fWindow, this, [this](const SystemEvent& event) { return ReceiveText(event); });
    else
        platform::ClearWindowTextFocus(fWindow, this);
}

// The system's dispatch calls the two handlers of keys and text, from the host's event wait or from `DoKey`: nothing
// may unwind through either. What can't be typed or passed on for want of memory is refused, and the user is told as
// of a failed command; the handler then answers that it took the event, which goes no further.

bool NativeTextEditMac::ReceiveText(const SystemEvent& event)
try {
    if (!fFocused || !fSelectionEnabled)
        return false;
    const std::u16string text = TypedText(event);
    if (event.GetKind() == platform::kEventTextInputUpdateActiveInputArea) {
        // Only the fixed part goes in: -1 is all of it, a positive length its bytes.
        const auto fixed = event.GetValue<int32_t>(platform::kEventParamTextInputSendFixLen, platform::kTypeLong);
        if (!fixed || *fixed == 0 || *fixed < -1 || GetReadOnly())
            return true;
        const size_t units = *fixed == -1 ? text.size() : std::min(text.size(), static_cast<size_t>(*fixed) / 2);
        fEngine->ReplaceSelection(std::u16string_view(text).substr(0, units));
        return true;
    }
    const platform::EventModifiers modifiers = TypedModifiers(event);
    bool typed = false;
    for (const char16_t unit : text)
        typed |= fEngine->KeyDown(unit, modifiers);
    return typed;
} catch (...) {
    TellCaughtFailure();
    return true;
}

void NativeTextEditMac::DoKey(VKeySwitch& key)
{
    if (!gEngine)
        return;
    const HeldEvent current(gEngine->GetCurrentQxEvent());
    if (!current)
        return;
    const platform::EventRecord record = key.GetEvent();
    const uint8_t code = CharacterCodeOf(key);

    if (const EventRef& event = current->GetEventRef()) {
        const OSType eventClass = event->GetClass();
        const bool isText = eventClass == platform::kEventClassTextInput
                            || (eventClass == platform::kEventClassKeyboard && (!sIsPanther || sIsDoubleByteScript));
        const bool keyDown = record.what == platform::kKeyDownEvent || record.what == platform::kAutoKeyEvent;
        if (!isText && keyDown && eventClass == platform::kEventClassKeyboard) {
            // The key was offered to the window that has the keyboard, and this text lies in another one (a
            // floating tool bar's): its own window's standard handling makes the text of it.
            platform::SendEventToEventTarget(event, platform::GetWindowEventTarget(fWindow));
        } else if (isText && keyDown) {
            const uint32_t modifiers = record.modifiers & kSignificantModifiers;
            char16_t unit = 0;
            if (key.IsFullEventSaved()) {
                if (!VIntlManagerRoot::sIntlManagerRoot
                    || !VIntlManagerRoot::sIntlManagerRoot->GetUniCharFromMacEvent(record, unit)) {
                    VIntlMgr* keyboard = VIntlManagerRoot::sIntlManagerRoot
                                             ? VIntlManagerRoot::sIntlManagerRoot->RetainKeyBoardIntlManager()
                                             : nullptr;
                    unit = keyboard ? keyboard->Mac2Uni(code) : VIntlMgr::GetDefault().Mac2Uni(code);
                    if (keyboard)
                        keyboard->Release();
                }
            } else {
                unit = key.GetUniChar() != 0 ? key.GetUniChar() : VIntlMgr::GetDefault().Mac2Uni(code);
            }
            const char marker = 1;
            event->SetParameter(record.what == platform::kKeyDownEvent ? kKeyDownMarker : kAutoKeyMarker,
                                platform::kTypeText, {&marker, 1});
            if ((!sIsPanther || sIsDoubleByteScript) && eventClass != platform::kEventClassTextInput) {
                event->SetValue(platform::kEventParamKeyUnicodes, platform::kTypeUnicodeText, unit);
                event->SetValue(platform::kEventParamKeyModifiers, platform::kTypeUInt32, modifiers);
            } else {
                if (const EventRef& keyboard = event->GetKeyboardEvent()) {
                    keyboard->SetValue(platform::kEventParamKeyModifiers, platform::kTypeUInt32, modifiers);
                    keyboard->SetValue(platform::kEventParamKeyUnicodes, platform::kTypeUnicodeText, unit);
                    const char byte = static_cast<char>(code);
                    keyboard->SetParameter(platform::kEventParamKeyMacCharCodes, platform::kTypeText, {&byte, 1});
                }
                event->SetValue(platform::kEventParamTextInputSendText, platform::kTypeUnicodeText, unit);
            }

            int32_t start, end;
            GetSelection(start, end);
            const bool deletes = code == platform::kBackspaceCharacter || code == platform::kForwardDeleteCharacter;
            if (deletes && start == 0 && end != 0) {
                if (!GetReadOnly())
                    fEngine->Replace({0, end}, {});
            } else if ((code == platform::kBackspaceCharacter && start == 1 && end == 1)
                       || (code == platform::kForwardDeleteCharacter && start == 0 && end == 0)) {
                if (!GetReadOnly())
                    fEngine->Replace({0, 1}, {});
            } else if (code >= platform::kLeftArrowCharacter && code <= platform::kDownArrowCharacter) {
                if (fEngine->GetLength() != 0)
                    platform::SendEventToEventTarget(event, platform::GetWindowEventTarget(fWindow));
            } else {
                platform::SendEventToEventTarget(event, platform::GetWindowEventTarget(fWindow));
            }
        }
    } else if (std::ranges::count(kEngineKeys, code) > 0) {
        fEngine->KeyDown(code, ModifiersOf(key));
    } else {
        const char16_t unit = key.GetUniChar() != 0 ? key.GetUniChar() : VIntlMgr::GetDefault().Mac2Uni(code);
        if (!GetReadOnly())
            fEngine->ReplaceSelection({&unit, 1});
    }
}

platform::OSErr NativeTextEditMac::MLTECarbonEvent(SystemEvent& event, void* data)
try {
    if (!gEngine)
        return platform::kEventNotHandledErr;
    // The dispatch keeps its event; the host gets one of its own.
    const auto copy = std::make_shared<SystemEvent>(event);

    if (event.GetClass() == platform::kEventClassTextInput) {
        if (event.GetKind() == platform::kEventTextInputUpdateActiveInputArea) {
            const auto fixed = event.GetValue<int32_t>(platform::kEventParamTextInputSendFixLen, platform::kTypeLong);
            if (!fixed)
                return platform::kEventNotHandledErr;
            if (*fixed == 0 || *fixed < -1) {
                sTSMNeedCompositing = true;
                return platform::kEventNotHandledErr;
            }
            platform::EventRecord record =
                platform::ConvertEventRefToEventRecord(event).value_or(platform::EventRecord{});
            record.what = kTextInputEventCode;
            Post(copy, record, *static_cast<const int16_t*>(data));
            sTSMNeedCompositing = false;
            return platform::kEventNotHandledErr;
        }
        if (event.GetKind() != platform::kEventTextInputUnicodeForKeyEvent)
            return platform::kEventNotHandledErr;
        if (HasMarker(event, kKeyDownMarker) || HasMarker(event, kAutoKeyMarker))
            return platform::kEventNotHandledErr;
        std::optional<platform::EventRecord> record = platform::ConvertEventRefToEventRecord(event);
        if (!record && event.GetKeyboardEvent()) {
            record = platform::ConvertEventRefToEventRecord(*event.GetKeyboardEvent());
            if (!record)
                return platform::kEventNotHandledErr;
        }
        if (!sIsPanther && !sIsCompositeChar)
            return platform::kEventNotHandledErr;
        Post(copy, record.value_or(platform::EventRecord{}), PostTarget(data));
        sIsCompositeChar = false;
        return platform::noErr;
    }

    if (event.GetClass() != platform::kEventClassKeyboard)
        return platform::kEventNotHandledErr;
    const auto record = platform::ConvertEventRefToEventRecord(event);
    const auto c = static_cast<uint8_t>(record ? record->message & 0xFF : 0);
    if (sIsPanther || std::ranges::count(kDeadKeys, c) > 0) {
        if (!sIsDoubleByteScript) {
            sIsCompositeChar = true;
            return platform::kEventNotHandledErr;
        }
    }
    if (sIsDoubleByteScript) {
        if (const auto chr = event.GetParameter(platform::kEventParamKeyMacCharCodes, platform::kTypeText);
            chr && !chr->empty()) {
            const auto typed = static_cast<uint8_t>((*chr)[0]);
            const uint32_t modifiers = TypedModifiers(event);
            if (typed == platform::kEnterCharacter || typed == platform::kReturnCharacter
                || (typed == ' ' && (modifiers & platform::kCommandModifier)))
                return platform::kEventNotHandledErr;
        }
    }
    platform::EventParamName marker = 0;
    switch (event.GetKind()) {
    case platform::kEventRawKeyDown: marker = kKeyDownMarker; break;
    case platform::kEventRawKeyUp: marker = kKeyUpMarker; break;
    case platform::kEventRawKeyRepeat: marker = kAutoKeyMarker; break;
    default: return platform::kEventNotHandledErr;
    }
    if (HasMarker(event, marker))
        return platform::kEventNotHandledErr;
    Post(copy, std::nullopt, PostTarget(data));
    return platform::noErr;
} catch (...) {
    TellCaughtFailure();
    return platform::noErr;
}
