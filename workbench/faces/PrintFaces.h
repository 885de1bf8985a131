// The paper dialog, and the job dialog, which asks where the PDF goes.
#pragma once

#include "platform/printing/PrintSettings.h"
#include "workbench/faces/Face.h"

namespace workbench {

class PaperFace final : private Face {
public:
    using Face::Face;

    /// False, with the format as it was, when cancelled.
    bool Ask(platform::PageFormat&);

private:
    void Used(const std::string& name) override;
    void ShowPaper();

    platform::PageFormat fFormat;
};

class JobFace final : private Face {
public:
    /// The file is proposed in `folder`, which then becomes that of the chosen one.
    JobFace(Workbench& workbench, std::string& folder)
        : Face(workbench)
        , fFolder(folder)
    {
    }

    /// False, with the settings as they were, when cancelled.
    bool Ask(platform::PrintSettings&);

private:
    void Used(const std::string& name) override;
    bool CanAccept() override;
    std::string ProposePath(const platform::PrintSettings&) const;
    std::string GetFolder() const;
    std::string GetPath();
    void ChoosePath();

    std::string& fFolder;
    std::string fConfirmedPath; ///< The save dialog has already asked about replacing this one.
};

} // namespace workbench
