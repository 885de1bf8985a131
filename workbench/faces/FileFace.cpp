/*
 * Runs the open and save dialogs as a form whose variables hold the folder, its list, the name and
 * the kind. Ask fills the form and runs it; meanwhile Used answers the changed fields, and GoTo
 * and ListFiles keep the list in step with the folder. CanAccept then moves to another folder,
 * shows a problem or fills the reply that Ask returns. The folder is the caller's own string, so
 * it moves along even when the dialog is cancelled.
 */
#include "workbench/faces/FileFace.h"

#include "platform/files/Files.h"
#include "platform/files/PathText.h"
#include "platform/intl/Encodings.h"
#include "workbench/faces/Messages.h"
#include "workbench/forms/widgets/Widget.h"

namespace workbench {

using namespace platform;

namespace {

constexpr size_t kLongestExtension = 4;

bool IsFolder(const std::string& path)
{
    FSRef ref;
    bool isFolder = false;
    return FSPathMakeRef(path, ref, &isFolder) == noErr && isFolder;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? home : GetRootFolder().NativePath();
}

/// The end of "Report 1.2" is no extension.
bool HasExtension(const std::string& path)
{
    const std::string_view extension = NameExtension(path);
    return extension.size() > 1 && extension.size() <= kLongestExtension + 1 && std::isalpha(uint8_t(extension[1]))
           && extension.find(' ') == extension.npos;
}

std::string SizeText(int64_t bytes)
{
    // Rounds half up in steps of 1000: 1499 bytes are "1 kB", 1500 are "2 kB". Megabytes begin at
    // 9,999,500 bytes, which round to 10000 kB and so give "10 MB".
    constexpr int64_t kStep = 1000;
    if (bytes < kStep)
        return std::to_string(bytes) + " bytes";
    const int64_t kilobytes = (bytes + kStep / 2) / kStep;
    return kilobytes < 10 * kStep ? std::to_string(kilobytes) + " kB"
                                  : std::to_string((kilobytes + kStep / 2) / kStep) + " MB";
}

} // namespace

std::string ResolveTypedPath(const std::string& folder, const std::string& typed)
{
    // Only a lone "~" or one before a slash means home; "~notes" is an ordinary name in the
    // folder.
    const bool fromHome = typed == "~" || typed.starts_with("~/");
    return LexicallyNormal(JoinPath(folder, fromHome ? HomeFolder() + typed.substr(1) : typed));
}

std::string FindSavingProblem(const std::string& path)
{
    if (IsFolder(path) || LastName(path).empty())
        return "Type a name for the file.";
    return IsFolder(ParentPath(path)) ? "" : "There is no such folder.";
}

// Kinds count from 1, and 0 means that the dialog has no formats. With three formats, a default of
// 7 becomes 3 and one of 0 becomes 1.
FileFace::FileFace(Workbench& workbench, const FileDialog& dialog, std::string& folder)
    : Face(workbench)
    , fDialog(dialog)
    , fFolder(folder)
    , fKind(std::min(std::max(dialog.defaultFormat, 1), int(dialog.formats.size())))
{
}

FileDialogReply FileFace::Ask()
{
    std::vector<std::string> kinds;
    for (const FileFormat& format : fDialog.formats)
        kinds.push_back(UTF16ToUTF8(format.name));
    const bool showsKinds = !kinds.empty() && !(fDialog.options & kNoTypePopup);
    fVariables.SetSwitch("kind@", &FormVariable::visible, showsKinds);
    fVariables["kind"].Fill(std::move(kinds));
    fVariables["kind"].Set(fKind);
    fVariables["name"].Set(NameToNative(fDialog.proposedName).value_or(""));
    const std::string action = fDialog.saving ? "Save" : "Open";
    fVariables["accept"].Set(action);
    // The first folder that opens wins: the dialog's, the last one used, the current directory,
    // the root.
    if (!(fDialog.startFolder && GoTo(fDialog.startFolder->NativePath())) && !(!fFolder.empty() && GoTo(fFolder))
        && !GoTo("."))
        GoTo(GetRootFolder().NativePath());

    // The title names the application that asks, as the system's own dialogs do.
    std::string title = fDialog.message.empty() ? action : UTF16ToUTF8(fDialog.message);
    if (!fDialog.clientName.empty())
        title = UTF16ToUTF8(fDialog.clientName) + ": " + title;
    if (!Run("ChooseFile", title))
        return {.action = UserAction::kCancel, .items = {}, .saveName = {}};
    fReply.action = UserAction::kAccept;
    // 0 tells that the default kind stands or that no kind could be chosen.
    fReply.format = showsKinds && fKind != fDialog.defaultFormat ? fKind : 0;
    return fReply;
}

bool FileFace::GoTo(const std::string& folder)
{
    FSRef ref;
    if (!IsFolder(folder) || FSPathMakeRef(folder, ref) != noErr)
        return false;
    // `folder` may be fFolder itself, as when Ask passes it, so it must not be read as the old
    // path after this.
    fFolder = ref.NativePath();
    fVariables["folder"].Set(fFolder);
    fVariables["up"].enabled = GetParentRef(ref).has_value();
    ListFiles();
    return true;
}

void FileFace::ListFiles()
{
    std::vector<std::string> names, sizes;
    for (const FSRef& item : ListFolder(FSRef(fFolder))) {
        CatalogInfo info;
        // Folders skip the dialog's filter; otherwise those that lead to a wanted file could
        // vanish from the list.
        if (FSGetCatalogInfo(item, info) != noErr || (!info.isFolder && fDialog.shows && !fDialog.shows(item, fKind)))
            continue;
        // IsFolderSelected knows a folder by this slash alone.
        names.push_back(std::string(LastName(item.NativePath())) + (info.isFolder ? "/" : ""));
        sizes.push_back(info.isFolder ? "Folder" : SizeText(info.dataSize));
    }
    // An empty list goes back to its top.
    fVariables["files"].Fill({});
    fVariables["files"].Fill(std::move(names));
    fVariables["sizes"].Fill(std::move(sizes));
}

void FileFace::Used(const std::string& name)
{
    // A problem that CanAccept has shown must not be wiped by the use of the button itself.
    if (name != "accept")
        fVariables["problem"].Set(std::string());
    if (name == "files" || name == "sizes") {
        TakeSelectedName();
    } else if (name == "kind") {
        ChangeKind();
    } else if (name == "up") {
        GoTo(ParentPath(fFolder));
    } else if (name == "home") {
        GoTo(HomeFolder());
    } else if (name == "folder" && !GoTo(ResolveTypedPath(fFolder, fVariables["folder"].Text()))) {
        fVariables["folder"].Set(fFolder);
        Refuse("There is no such folder.");
    }
}

void FileFace::Heard(wire::FormEventCode code, const std::string& name, const EventRecord& event)
{
    if (code == wire::kFormDoubleClick)
        Accept();
    // Return after a folder's path goes there, and doesn't also choose a file.
    if (code == wire::kFormDataChanged && name == "folder")
        fFolderEntered = event.what == kKeyDownEvent && GetEventKey(event) != kTabKey;
}

bool FileFace::IsFolderSelected()
{
    return fVariables["files"].CurrentItem().ends_with('/');
}

// Selecting a folder leaves the name alone, so a typed name survives a walk through the list.
void FileFace::TakeSelectedName()
{
    if (fVariables["files"].Long() != 0 && !IsFolderSelected())
        fVariables["name"].Set(fVariables["files"].CurrentItem());
}

std::string FileFace::GetExtension(int32_t kind) const
{
    const std::string extension = kind == 0 ? "" : UTF16ToUTF8(fDialog.formats[kind - 1].extension);
    return extension.empty() ? "" : "." + extension;
}

void FileFace::ChangeKind()
{
    // The old kind's extension is still needed once fKind has changed: from "txt" to "csv",
    // "Data.txt" becomes "Data.csv", while "Data.old" stays.
    const std::string previous = GetExtension(std::exchange(fKind, fVariables["kind"].Long()));
    const std::string name = fVariables["name"].Text();
    if (fDialog.saving && !previous.empty() && name.ends_with(previous))
        fVariables["name"].Set(name.substr(0, name.size() - previous.size()) + GetExtension(fKind));
    ListFiles();
}

bool FileFace::CanAccept()
{
    if (std::exchange(fFolderEntered, false)) {
        fForm->SetFocus(fForm->Find("name"));
        return false;
    }
    // The list must have the focus, or a folder left selected there would win over a name typed
    // since.
    if (IsFolderSelected() && fForm->GetFocus() == fForm->Find("files")) {
        GoTo(JoinPath(fFolder, fVariables["files"].CurrentItem()));
        return false;
    }
    const std::string name = fVariables["name"].Text();
    if (name.empty())
        return Refuse(fDialog.saving ? "Type a name for the file." : "Choose a file.");
    const std::string path = ResolveTypedPath(fFolder, name);
    if (GoTo(path)) {
        fVariables["name"].Set(std::string());
        return false;
    }
    return fDialog.saving ? ChooseToSave(path) : ChooseToOpen(path);
}

bool FileFace::ChooseToOpen(const std::string& path)
{
    FSRef file;
    if (FSPathMakeRef(path, file) != noErr)
        return Refuse("There is no such file.");
    fReply.items = {file};
    fFolder = ParentPath(path);
    return true;
}

bool FileFace::ChooseToSave(std::string path)
{
    // The extension comes first, so that the checks and the question below concern the final name:
    // "Report 1.2" is saved as "Report 1.2.pdf" when the kind's extension is "pdf".
    if (!LastName(path).empty() && !HasExtension(path))
        path += GetExtension(fKind);
    if (std::string problem = FindSavingProblem(path); !problem.empty())
        return Refuse(std::move(problem));
    if (FSRef old; FSPathMakeRef(path, old) == noErr && !ConfirmReplacing(fWorkbench, path))
        return false;
    fFolder = ParentPath(path);
    // The file may not exist yet, so the reply gives its folder and its name apart.
    fReply.items = {FSRef(fFolder)};
    fReply.saveName = GetItemName(FSRef(path));
    return true;
}

// The result is false so that CanAccept and its helpers can return it directly and refuse.
bool FileFace::Refuse(std::string problem)
{
    fVariables["problem"].Set(std::move(problem));
    return false;
}

} // namespace workbench
