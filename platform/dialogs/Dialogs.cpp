#include "platform/dialogs/Dialogs.h"

#include "platform/dialogs/DialogScript.h"
#include "platform/files/PathText.h"

#include <deque>
#include <utility>

namespace platform {

namespace {

constexpr size_t kMaxRecordedAlerts = 256;

struct Script {
    std::deque<FileAnswer> files;
    std::deque<std::optional<std::u16string>> alerts;
    std::deque<std::optional<RGBColor>> colors;
    std::vector<Alert> shownAlerts;
    FileDialog lastFileDialog;
};

DialogHandler* gHandler = nullptr;

Script& GetScript()
{
    static Script script;
    return script;
}

template <class T>
T TakeFirst(std::deque<T>& answers)
{
    T first = std::move(answers.front());
    answers.pop_front();
    return first;
}

bool ChooseFileToOpen(const FileDialog& dialog, const std::string& path, FileDialogReply& reply)
{
    FSRef item;
    bool isFolder = false;
    if (FSPathMakeRef(path, item, &isFolder) != noErr || isFolder
        || (dialog.shows && !dialog.shows(item, reply.format)))
        return false;
    reply.items.push_back(item);
    return true;
}

bool ChooseFileToSave(const std::string& path, FileDialogReply& reply)
{
    FSRef folder;
    bool isFolder = false;
    if (LastName(path).empty() || FSPathMakeRef(ParentPath(path), folder, &isFolder) != noErr || !isFolder)
        return false;
    reply.items.push_back(folder);
    reply.saveName = GetItemName(FSRef(path));
    return true;
}

bool Choose(const FileDialog& dialog, const FileAnswer& answer, FileDialogReply& reply)
{
    const size_t limit = !dialog.saving && dialog.options & kAllowSeveralFiles ? SIZE_MAX : 1;
    if (answer.paths.empty() || answer.paths.size() > limit || answer.format < 0
        || answer.format > std::ssize(dialog.formats))
        return false;
    reply.format = answer.format;
    const std::string start = dialog.startFolder ? dialog.startFolder->NativePath() : ".";
    for (const std::string& answered : answer.paths) {
        const std::string path = JoinPath(start, answered);
        if (!(dialog.saving ? ChooseFileToSave(path, reply) : ChooseFileToOpen(dialog, path, reply)))
            return false;
    }
    return true;
}

FileDialogReply Cancelled()
{
    FileDialogReply reply;
    reply.action = UserAction::kCancel;
    return reply;
}

} // namespace

DialogHandler* SetDialogHandler(DialogHandler* handler)
{
    return std::exchange(gHandler, handler);
}

std::optional<std::u16string> RunAlert(const Alert& alert)
{
    Script& script = GetScript();
    if (script.shownAlerts.size() == kMaxRecordedAlerts)
        script.shownAlerts.erase(script.shownAlerts.begin());
    script.shownAlerts.push_back(alert);

    if (alert.kind == AlertKind::kNote) {
        if (gHandler)
            gHandler->RunAlert(alert);
        return u"";
    }
    if (!script.alerts.empty())
        return TakeFirst(script.alerts);
    return gHandler ? gHandler->RunAlert(alert) : std::nullopt;
}

FileDialogReply NavDialogRun(const FileDialog& dialog)
{
    Script& script = GetScript();
    script.lastFileDialog = dialog;
    script.lastFileDialog.shows = nullptr;
    if (script.files.empty())
        return gHandler ? gHandler->RunFileDialog(dialog) : Cancelled();

    FileDialogReply reply;
    if (script.files.front().hesitation-- > 0)
        return reply;
    reply.action = UserAction::kAccept;
    return Choose(dialog, TakeFirst(script.files), reply) ? reply : Cancelled();
}

OSErr NavCompleteSave(const FileDialogReply&, bool)
{
    return unimpErr;
}

std::optional<RGBColor> PickColor(std::u16string_view prompt, RGBColor current)
{
    if (!GetScript().colors.empty())
        return TakeFirst(GetScript().colors);
    return gHandler ? gHandler->PickColor(prompt, current) : std::nullopt;
}

void ScriptFileAnswer(FileAnswer answer)
{
    GetScript().files.push_back(std::move(answer));
}

void ScriptAlertAnswer(std::optional<std::u16string> answer)
{
    GetScript().alerts.push_back(std::move(answer));
}

void ScriptColorAnswer(std::optional<RGBColor> answer)
{
    GetScript().colors.push_back(answer);
}

std::vector<Alert> TakeShownAlerts()
{
    return std::exchange(GetScript().shownAlerts, {});
}

const FileDialog& GetLastFileDialog()
{
    return GetScript().lastFileDialog;
}

void ResetDialogScript()
{
    GetScript() = {};
}

} // namespace platform
