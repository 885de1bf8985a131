// Alerts, confirmations and requests. Texts are UTF-8.
#pragma once

#include "platform/dialogs/Dialogs.h"
#include "workbench/host/Responder.h"

namespace workbench {

class Workbench;

/// Nothing when cancelled; otherwise the entered text, empty unless one was requested.
std::optional<std::string> ShowMessage(Workbench&, platform::AlertKind, const Responder::Question&);

/// Asks whether the file at an ordinary path may be replaced.
bool ConfirmReplacing(Workbench&, const std::string& path);

} // namespace workbench
