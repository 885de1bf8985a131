// The open and save dialogs: a folder's list, a name and a kind. The name may be any ordinary path.
#pragma once

#include "platform/dialogs/Dialogs.h"
#include "workbench/faces/Face.h"

namespace workbench {

/// A typed path as an absolute one: "~" is the home folder, and a relative path starts in `folder`.
std::string ResolveTypedPath(const std::string& folder, const std::string& typed);

/// Why no file can be saved at an absolute path; empty when one can.
std::string FindSavingProblem(const std::string& path);

class FileFace final : private Face {
public:
    /// Starts in `folder` unless the dialog names another, and leaves there the folder that was shown last.
    FileFace(Workbench&, const platform::FileDialog&, std::string& folder);

    platform::FileDialogReply Ask();

private:
    void Used(const std::string& name) override;
    void Heard(wire::FormEventCode, const std::string& name, const platform::EventRecord&) override;
    bool CanAccept() override;

    /// False, with nothing changed, when there is no such folder.
    bool GoTo(const std::string& folder);
    void ListFiles();
    void TakeSelectedName();
    void ChangeKind();
    bool IsFolderSelected();
    std::string GetExtension(int32_t kind) const;
    bool ChooseToOpen(const std::string& path);
    bool ChooseToSave(std::string path);
    bool Refuse(std::string problem);

    const platform::FileDialog& fDialog;
    std::string& fFolder;
    int32_t fKind;
    bool fFolderEntered = false;
    platform::FileDialogReply fReply;
};

} // namespace workbench
