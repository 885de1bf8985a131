// The paper dialog, the job dialog, which asks where the PDF goes, and the window that shows how far a job has come.
#pragma once

#include "platform/printing/PrintSettings.h"
#include "workbench/faces/Face.h"

#include <chrono>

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

/// A job that lasts shows its page in a small window until it ends. Its Stop button stops the job; so does Escape,
/// which the printing itself sees to.
class PrintProgress {
public:
    using Clock = std::chrono::steady_clock;

    /// The window shows once a job has lasted `delay`.
    explicit PrintProgress(Workbench& workbench, Clock::duration delay = std::chrono::milliseconds(500))
        : fWorkbench(workbench)
        , fDelay(delay)
    {
    }

    /// What the printing tells after each page, and at the job's end. False once Stop is pressed.
    bool Heard(const std::string& jobName, uint32_t pages, bool ended);
    /// The text that the window shows, empty while it is hidden.
    std::string Shown() const;

private:
    bool StopIsPressed() const;

    Workbench& fWorkbench;
    Clock::duration fDelay;
    Clock::time_point fStart;
    Clock::time_point fShown;
    FormVariables fVariables;
    std::unique_ptr<Form> fForm;
};

} // namespace workbench
