/*
 * Delivers events to the handlers installed on a window and turns keystrokes into text input.
 * `SendEventToEventTarget` asks the matching handlers, newest first, until one returns something
 * other than `kEventNotHandledErr`. If none does, a key-down or repeat is sent again as a text
 * input event, which the handlers may take before the window's text focus gets it.
 * `MakeKeyboardEvent` and `ConvertEventRefToEventRecord` carry an `EventRecord` into such an event
 * and back. Handlers and focuses sit in static tables keyed by window pointer until they are
 * removed.
 */
#include "platform/events/SystemEvents.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

// The target is only compared, and `data` is handed back to the procedure untouched; neither is
// owned.
struct Handler {
    EventHandlerRef ref;
    Window* target;
    EventHandlerProc proc;
    std::vector<EventTypeSpec> types;
    void* data;

    bool Wants(const SystemEvent& event) const
    {
        return std::ranges::any_of(types, [&](const EventTypeSpec& type) {
            return type.eventClass == event.GetClass() && type.kind == event.GetKind();
        });
    }
};

// The owner is a mere identity: it is compared when the focus is cleared and never dereferenced.
struct TextFocus {
    const void* owner;
    TextInputReceiver receiver;
};

/// Oldest first.
std::vector<Handler>& Handlers()
{
    static std::vector<Handler> handlers;
    return handlers;
}

std::map<Window*, TextFocus>& TextFocuses()
{
    static std::map<Window*, TextFocus> focuses;
    return focuses;
}

// Incremented before use, so the first handler is 1 and 0 is left to mean that nothing was
// installed.
EventHandlerRef gLastHandler = 0;

/// What a key event's record says, as the text input that the standard handling makes of it.
EventRef MakeTextInput(const EventRef& keyboard)
{
    auto text =
        std::make_shared<SystemEvent>(kEventClassTextInput, kEventTextInputUnicodeForKeyEvent, keyboard->GetTime());
    // The link lets `ConvertEventRefToEventRecord` get back to the original key record.
    text->SetKeyboardEvent(keyboard);
    if (const auto units = keyboard->GetParameter(kEventParamKeyUnicodes, kTypeUnicodeText))
        text->SetParameter(kEventParamTextInputSendText, kTypeUnicodeText, *units);
    return text;
}

// The resend goes one level deep, because the text input event it makes ends at the focus below.
// Key-ups are left unhandled.
OSErr HandleAsStandard(const EventRef& event, Window* target)
{
    if (event->GetClass() == kEventClassKeyboard) {
        if (event->GetKind() == kEventRawKeyDown || event->GetKind() == kEventRawKeyRepeat)
            return SendEventToEventTarget(MakeTextInput(event), target);
        return kEventNotHandledErr;
    }
    if (event->GetClass() != kEventClassTextInput)
        return kEventNotHandledErr;
    const auto focus = TextFocuses().find(target);
    // The receiver's answer decides: false reports the text as not handled, just as a window
    // without a focus does.
    return focus != TextFocuses().end() && focus->second.receiver(*event) ? noErr : kEventNotHandledErr;
}

} // namespace

SystemEvent::SystemEvent(EventClass eventClass, uint32_t kind, uint32_t when)
    : fClass(eventClass)
    , fKind(kind)
    , fWhen(when)
{
}

void SystemEvent::SetParameter(EventParamName name, EventParamType type, std::string_view bytes)
{
    // A name is held once whatever its type, so setting it with another type replaces the old
    // value.
    std::erase_if(fParameters, [&](const Parameter& parameter) { return parameter.name == name; });
    fParameters.push_back({name, type, std::string(bytes)});
}

std::optional<std::string> SystemEvent::GetParameter(EventParamName name, EventParamType type) const
{
    const auto found = std::ranges::find(fParameters, name, &Parameter::name);
    // A parameter stored under another type counts as absent; its bytes are not reinterpreted.
    if (found == fParameters.end() || found->type != type)
        return std::nullopt;
    return found->bytes;
}

namespace {

/// Where a keyboard event keeps what its record had beyond its parameters.
constexpr EventParamName kRecordParameter = FourCC("Zrec");
constexpr EventParamType kRecordType = FourCC("Zrec");

} // namespace

EventRef MakeKeyboardEvent(const EventRecord& record)
{
    // Whatever is neither a repeat nor a key-up becomes a key-down, so callers should pass key
    // records only.
    uint32_t kind = kEventRawKeyDown;
    if (record.what == kAutoKeyEvent)
        kind = kEventRawKeyRepeat;
    else if (record.what == kKeyUpEvent)
        kind = kEventRawKeyUp;
    auto event = std::make_shared<SystemEvent>(kEventClassKeyboard, kind, record.when);
    const char byte = static_cast<char>(record.message & 0xFF);
    const char16_t unit = GetEventCharacter(record);
    event->SetParameter(kEventParamKeyMacCharCodes, kTypeText, {&byte, 1});
    // A key without a character gets no Unicode parameter, and so its text input event carries no
    // text either.
    if (unit != 0)
        event->SetValue(kEventParamKeyUnicodes, kTypeUnicodeText, unit);
    event->SetValue(kEventParamKeyModifiers, kTypeUInt32, uint32_t{record.modifiers});
    // The whole record goes along, since the virtual key and the mouse position are in none of the
    // parameters above.
    event->SetValue(kRecordParameter, kRecordType, record);
    return event;
}

std::optional<EventRecord> ConvertEventRefToEventRecord(const SystemEvent& event)
{
    if (const auto record = event.GetValue<EventRecord>(kRecordParameter, kRecordType))
        return record;
    if (event.GetClass() != kEventClassTextInput)
        return std::nullopt;
    if (const auto& keyboard = event.GetKeyboardEvent())
        return ConvertEventRefToEventRecord(*keyboard);
    // Text of an input method: a key down of its first character.
    const auto units = event.GetParameter(kEventParamTextInputSendText, kTypeUnicodeText);
    // Fewer bytes than one UTF-16 unit would make the copy below read past the end.
    if (!units || units->size() < sizeof(char16_t))
        return std::nullopt;
    char16_t unit;
    std::memcpy(&unit, units->data(), sizeof unit);
    // Only the first unit survives: the text u"ab" gives a key-down of u'a' on the unlisted key,
    // with no position or modifiers.
    return EventRecord{kKeyDownEvent, MakeKeyMessage(kUnlistedKey, unit), event.GetTime(), {}, 0};
}

EventTargetRef GetWindowEventTarget(Window* window)
{
    return window;
}

EventHandlerRef InstallEventHandler(EventTargetRef target, EventHandlerProc handler,
                                    std::span<const EventTypeSpec> types, void* data)
{
    if (!target || !handler)
        return 0;
    // Appending keeps the list oldest first, which the reverse walk in `SendEventToEventTarget`
    // relies on.
    Handlers().push_back({++gLastHandler, target, handler, {types.begin(), types.end()}, data});
    return gLastHandler;
}

void RemoveEventHandler(EventHandlerRef handler)
{
    std::erase_if(Handlers(), [&](const Handler& installed) { return installed.ref == handler; });
}

void RemoveWindowEventHandlers(Window* window)
{
    std::erase_if(Handlers(), [&](const Handler& installed) { return installed.target == window; });
    // The focus goes too, or a later window at the same address would inherit a receiver that
    // isn't its own.
    TextFocuses().erase(window);
}

OSErr SendEventToEventTarget(const EventRef& event, EventTargetRef target)
{
    if (!event || !target)
        return kEventNotHandledErr;
    // A handler may install or remove others; those asked are the ones that were there when the event came.
    std::vector<Handler> asked;
    // These are full copies, so the entry being run stays valid even if a handler makes the list
    // grow or shrink.
    std::ranges::copy_if(Handlers(), std::back_inserter(asked),
                         [&](const Handler& handler) { return handler.target == target && handler.Wants(*event); });
    for (auto handler = asked.rbegin(); handler != asked.rend(); ++handler) {
        // One handler may have removed another that is still to be asked; its `data` may be gone,
        // so it must not be called.
        const bool stillThere = std::ranges::find(Handlers(), handler->ref, &Handler::ref) != Handlers().end();
        if (!stillThere)
            continue;
        if (const OSErr result = handler->proc(*event, handler->data); result != kEventNotHandledErr)
            return result;
    }
    return HandleAsStandard(event, target);
}

void SetWindowTextFocus(Window* window, const void* owner, TextInputReceiver receiver)
{
    if (!window)
        return;
    // A new receiver replaces any other owner's, whereas an empty one clears the focus only if
    // this owner holds it.
    if (receiver)
        TextFocuses()[window] = {owner, std::move(receiver)};
    else
        ClearWindowTextFocus(window, owner);
}

void ClearWindowTextFocus(Window* window, const void* owner)
{
    const auto focus = TextFocuses().find(window);
    // If A sets the focus and then B does, a late clear from A leaves B's in place.
    if (focus != TextFocuses().end() && focus->second.owner == owner)
        TextFocuses().erase(focus);
}

} // namespace platform
