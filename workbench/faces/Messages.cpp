/*
 * Shows a single message as a form and returns what the person answered; the kind of alert picks
 * the form. ConfirmReplacing builds its question and puts it through ShowMessage.
 */
#include "workbench/faces/Messages.h"

#include "workbench/faces/Face.h"

namespace workbench {

using platform::AlertKind;

std::optional<std::string> ShowMessage(Workbench& workbench, AlertKind kind, const Responder::Question& question)
{
    Face face(workbench);
    face["message"].Set(question.prompt);
    face["answer"].Set(question.answer);
    face["accept"].Set(question.acceptTitle);
    face["cancel"].Set(question.cancelTitle);
    if (!face.Run(kind == AlertKind::kNote      ? "Note"
                  : kind == AlertKind::kConfirm ? "Confirmation"
                                                : "Request",
                  "Di Zivu"))
        return std::nullopt;
    // Only a request has text to return; for the other kinds, having a value at all means
    // accepted.
    return kind == AlertKind::kRequest ? face["answer"].Text() : "";
}

bool ConfirmReplacing(Workbench& workbench, const std::string& path)
{
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    const Responder::Question question{"“" + name + "” already exists. Do you want to replace it?", "", "Replace", ""};
    return ShowMessage(workbench, AlertKind::kConfirm, question).has_value();
}

} // namespace workbench
