// The platform's own modal dialogs: alerts and questions, the open and save dialogs, and the colour picker.
// Each takes the next scripted answer of its kind (DialogScript.h); without one it goes to the handler, which shows
// it to a person; without a handler it is cancelled.
#pragma once

#include "platform/files/Paths.h"
#include "platform/graphics/Types.h"

#include <functional>
#include <vector>

namespace platform {

enum class AlertKind {
    kNote,    ///< One button.
    kConfirm, ///< Accept or cancel.
    kRequest, ///< Accept or cancel, with a text to enter.
};

struct Alert {
    AlertKind kind = AlertKind::kNote;
    std::u16string message{};
    std::u16string proposedText{};
    std::u16string acceptTitle{}; ///< Empty for the usual title, like the next.
    std::u16string cancelTitle{};
};

/// The bits of FileDialog::options.
enum FileDialogOption : uint32_t {
    kNoTypePopup = 0x1,
    kNoAutomaticTranslation = 0x2,
    kNoTranslationItems = 0x4,
    kAllowStationery = 0x20,
    kAllowPreviews = 0x40,
    kAllowSeveralFiles = 0x80,
    kKeepAliases = 0x200,
    kSelectAllReadable = 0x800,
    kOpenPackages = 0x2000,
    kKeepSaveExtension = 0x20000,
};

struct FileFormat {
    std::u16string name;
    std::u16string extension; ///< The usual one, in lower case and without the dot; may be empty.
};

struct FileDialog {
    bool saving = false;
    uint32_t options = 0;
    Point location{-1, -1}; ///< -1, -1 leaves the place to the platform.
    std::u16string message;
    std::u16string clientName;
    int32_t preferenceKey = 0; ///< Dialogs with the same key may remember their folder together.
    std::optional<FSRef> startFolder;
    std::u16string proposedName;
    std::vector<FileFormat> formats;
    int defaultFormat = 0; ///< Counted from 1; 0 for none.
    /// Whether an item is shown under a format, or under any for format 0. Null shows everything.
    std::function<bool(const FSRef& item, int format)> shows;
};

enum class UserAction { kNone, kCancel, kAccept };

struct FileDialogReply {
    UserAction action = UserAction::kNone;
    std::vector<FSRef> items; ///< The chosen files; when saving, the folder.
    std::u16string saveName;
    int format = 0; ///< What the user picked in the popup, counted from 1; 0 when it was left alone.
    bool isStationery = false;
    /// Both ask for NavCompleteSave, and are never set by this platform.
    bool translationNeeded = false;
    bool extensionHidden = false;
};

/// Shows the dialogs to a person.
class DialogHandler {
public:
    virtual ~DialogHandler() = default;

    /// Nothing when cancelled; otherwise the entered text, empty unless one was requested.
    virtual std::optional<std::u16string> RunAlert(const Alert& alert) = 0;
    virtual FileDialogReply RunFileDialog(const FileDialog& dialog) = 0;
    virtual std::optional<RGBColor> PickColor(std::u16string_view prompt, RGBColor current) = 0;
};

/// The handler stays the caller's; null for none. Answers the previous one.
DialogHandler* SetDialogHandler(DialogHandler* handler);

/// Nothing when cancelled; otherwise the entered text, empty unless one was requested. A note takes no scripted
/// answer and can't be cancelled.
std::optional<std::u16string> RunAlert(const Alert& alert);
/// With the action kNone the user has not decided yet: let others run, then call again.
FileDialogReply NavDialogRun(const FileDialog& dialog);
/// Has the system translate a saved file. This platform has no translators: always a failure.
OSErr NavCompleteSave(const FileDialogReply& reply, bool intoCopy);
/// Nothing when cancelled.
std::optional<RGBColor> PickColor(std::u16string_view prompt, RGBColor current);

} // namespace platform
