/*
 * Settles the two print dialogs by running an answer on a copy of the values, which replaces the
 * caller's only if accepted. Accepted values are then validated before the caller sees the result.
 * The queues and installed answers are global, so they last from one dialog to the next.
 */
#include "platform/printing/PrintDialogs.h"

#include <algorithm>
#include <list>

namespace platform {

namespace {

template <typename Values>
struct Dialog {
    using Answer = std::function<bool(Values&)>;

    /// A scripted answer is taken only once nothing that runs out of memory can come between it and its use.
    bool Run(Values& values)
    {
        Values edited = values;
        Answer answer = installed;
        if (!script.empty()) {
            answer = std::move(script.front());
            // The answer is used up even if it then cancels the dialog.
            script.pop_front();
        }
        if (answer && !answer(edited))
            return false;
        values = std::move(edited);
        return true;
    }

    std::list<Answer> script;
    Answer installed;
};

Dialog<PageFormat> gPageSetupDialog;
Dialog<PrintSettings> gPrintDialog;

} // namespace

bool PMSessionPageSetupDialog(PageFormat& format)
{
    if (!gPageSetupDialog.Run(format))
        return false;
    PMSessionValidatePageFormat(format);
    return true;
}

bool PMSessionPrintDialog(PrintSettings& settings)
{
    if (!gPrintDialog.Run(settings))
        return false;
    // With a maxPage of 5, pages 3 to 9 become 3 to 5. kAllPages is a mark rather than a page, so
    // it is kept.
    settings.firstPage = std::min(settings.firstPage, settings.maxPage);
    if (settings.lastPage != PrintSettings::kAllPages)
        settings.lastPage = std::min(settings.lastPage, settings.maxPage);
    PMSessionValidatePrintSettings(settings);
    return true;
}

void QueuePageSetupAnswer(PageSetupAnswer answer)
{
    gPageSetupDialog.script.push_back(std::move(answer));
}

void QueuePrintAnswer(PrintAnswer answer)
{
    gPrintDialog.script.push_back(std::move(answer));
}

void ClearPrintDialogAnswers()
{
    // Only the queues are emptied; the installed answers stay.
    gPageSetupDialog.script.clear();
    gPrintDialog.script.clear();
}

void InstallPrintDialogs(PageSetupAnswer pageSetup, PrintAnswer print)
{
    gPageSetupDialog.installed = std::move(pageSetup);
    gPrintDialog.installed = std::move(print);
}

} // namespace platform
