// Events of the system's own dispatch, which reach a window before they become records of the queue, and which a
// host may carry along with a record. An event has a class and a kind, and named parameters of typed bytes.
//
// Each window is a target of such events. Its handlers are asked newest first; one that answers anything but
// `kEventNotHandledErr` has taken the event. What none takes gets the window's standard handling: a raw key down or
// repeat becomes text input, which goes through the handlers again and then to the window's text focus.
#pragma once

#include "platform/base/Errors.h"
#include "platform/base/FourCC.h"
#include "platform/events/Events.h"

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using EventClass = OSType;
inline constexpr EventClass kEventClassKeyboard = FourCC("keyb");
inline constexpr EventClass kEventClassTextInput = FourCC("text");

enum KeyboardEventKind : uint32_t { kEventRawKeyDown = 1, kEventRawKeyRepeat = 2, kEventRawKeyUp = 3 };
enum TextInputEventKind : uint32_t {
    kEventTextInputUpdateActiveInputArea = 1, ///< An input method shows, or fixes, what it composes.
    kEventTextInputUnicodeForKeyEvent = 2,
};

using EventParamName = OSType;
using EventParamType = OSType;

// The parameters that the standard handling makes and reads.
inline constexpr EventParamName kEventParamKeyMacCharCodes = FourCC("kchr");   ///< 'TEXT', one Mac Roman byte.
inline constexpr EventParamName kEventParamKeyUnicodes = FourCC("kuni");       ///< 'utxt', UTF-16 units.
inline constexpr EventParamName kEventParamKeyModifiers = FourCC("kmod");      ///< 'magn', 4 bytes.
inline constexpr EventParamName kEventParamTextInputSendText = FourCC("tstx"); ///< 'utxt'.
/// A text input's fixed length in bytes: -1 when all of it is fixed, 0 while nothing is.
inline constexpr EventParamName kEventParamTextInputSendFixLen = FourCC("tsfx");
inline constexpr EventParamType kTypeText = FourCC("TEXT");
inline constexpr EventParamType kTypeUnicodeText = FourCC("utxt");
inline constexpr EventParamType kTypeUInt32 = FourCC("magn");
inline constexpr EventParamType kTypeLong = FourCC("long");

inline constexpr OSErr kEventNotHandledErr = -9874;
inline constexpr OSErr kEventParameterNotFoundErr = -9870;

class SystemEvent {
public:
    SystemEvent(EventClass eventClass, uint32_t kind, uint32_t when = 0);

    EventClass GetClass() const { return fClass; }
    uint32_t GetKind() const { return fKind; }
    uint32_t GetTime() const { return fWhen; }

    /// Replaces any parameter of that name.
    void SetParameter(EventParamName name, EventParamType type, std::string_view bytes);
    /// Nothing when the event has no parameter of that name, or it is of another type.
    std::optional<std::string> GetParameter(EventParamName name, EventParamType type) const;

    template <class T>
    void SetValue(EventParamName name, EventParamType type, const T& value)
    {
        SetParameter(name, type, {reinterpret_cast<const char*>(&value), sizeof value});
    }
    /// Nothing unless the parameter has exactly the value's size.
    template <class T>
    std::optional<T> GetValue(EventParamName name, EventParamType type) const
    {
        const auto bytes = GetParameter(name, type);
        if (!bytes || bytes->size() != sizeof(T))
            return std::nullopt;
        T value;
        std::memcpy(&value, bytes->data(), sizeof value);
        return value;
    }

    /// The raw keyboard event that a text input event stands for ('tske'); null for none.
    const std::shared_ptr<SystemEvent>& GetKeyboardEvent() const { return fKeyboardEvent; }
    void SetKeyboardEvent(std::shared_ptr<SystemEvent> event) { fKeyboardEvent = std::move(event); }

private:
    struct Parameter {
        EventParamName name;
        EventParamType type;
        std::string bytes;
    };

    EventClass fClass;
    uint32_t fKind;
    uint32_t fWhen;
    std::vector<Parameter> fParameters;
    std::shared_ptr<SystemEvent> fKeyboardEvent;
};

using EventRef = std::shared_ptr<SystemEvent>;

/// A raw keyboard event of a record: key down, auto key or key up, with its character, text and modifiers.
EventRef MakeKeyboardEvent(const EventRecord& record);
/// The record that a keyboard or text input event stands for; nothing for any other.
std::optional<EventRecord> ConvertEventRefToEventRecord(const SystemEvent& event);

/// An event of a host's queue: a system event, a record, or both.
struct QueuedEvent {
    EventRef event;
    std::optional<EventRecord> record;
};

// Targets and handlers

struct EventTypeSpec {
    EventClass eventClass;
    uint32_t kind;
};

using EventHandlerProc = OSErr (*)(SystemEvent& event, void* data);
/// 0 is no handler.
using EventHandlerRef = uint32_t;
using EventTargetRef = struct Window*;

EventTargetRef GetWindowEventTarget(struct Window* window);
/// The handler is asked for the events of those types that are sent to the target.
EventHandlerRef InstallEventHandler(EventTargetRef target, EventHandlerProc handler,
                                    std::span<const EventTypeSpec> types, void* data);
void RemoveEventHandler(EventHandlerRef handler);
/// For the window's own end.
void RemoveWindowEventHandlers(struct Window* window);
/// Asks the handlers, then the standard handling. `kEventNotHandledErr` when nothing took the event.
OSErr SendEventToEventTarget(const EventRef& event, EventTargetRef target);

/// Where the standard handling of a window puts the text that it is sent: true when the receiver took it.
using TextInputReceiver = std::function<bool(const SystemEvent& event)>;
/// Only while it has the focus. An empty receiver, or another window's, lets go.
void SetWindowTextFocus(struct Window* window, const void* owner, TextInputReceiver receiver);
void ClearWindowTextFocus(struct Window* window, const void* owner);

} // namespace platform
