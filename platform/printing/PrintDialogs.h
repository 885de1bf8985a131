// The paper and job dialogs. An answer comes from the script queued here, else from the dialog that the host
// has installed; with neither, the dialog is accepted as it stands.
#pragma once

#include "platform/printing/PrintSettings.h"

#include <functional>

namespace platform {

/// Changes the values as a user would, and says whether they were accepted.
using PageSetupAnswer = std::function<bool(PageFormat&)>;
using PrintAnswer = std::function<bool(PrintSettings&)>;

/// True if accepted, and the values are then valid. Cancelling leaves them as they were.
bool PMSessionPageSetupDialog(PageFormat& format);
bool PMSessionPrintDialog(PrintSettings& settings);

/// Each queued answer serves one dialog.
void QueuePageSetupAnswer(PageSetupAnswer answer);
void QueuePrintAnswer(PrintAnswer answer);
void ClearPrintDialogAnswers();

/// Either may be empty.
void InstallPrintDialogs(PageSetupAnswer pageSetup, PrintAnswer print);

} // namespace platform
