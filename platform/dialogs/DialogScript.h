// Answers given in advance to the platform's dialogs, for scripts and tests, and a record of what was asked.
#pragma once

#include "platform/dialogs/Dialogs.h"

namespace platform {

struct FileAnswer {
    /// Ordinary paths: the files to open, or the one to save as. None cancels, and so does a choice that the dialog
    /// would not have offered. A relative path starts at the dialog's start folder, when it has one.
    std::vector<std::string> paths{};
    int format = 0;     ///< The popup item to pick, counted from 1; 0 leaves the popup alone.
    int hesitation = 0; ///< How many times the dialog first reports that the user has not decided.
};

void ScriptFileAnswer(FileAnswer answer);
/// For the next confirmation or request. Nothing cancels; any text accepts.
void ScriptAlertAnswer(std::optional<std::u16string> answer);
/// Nothing cancels.
void ScriptColorAnswer(std::optional<RGBColor> answer);

/// The latest alerts, oldest first, since the last call.
std::vector<Alert> TakeShownAlerts();
/// The latest open or save dialog, without its `shows` function.
const FileDialog& GetLastFileDialog();

/// Drops the answers and the record.
void ResetDialogScript();

} // namespace platform
