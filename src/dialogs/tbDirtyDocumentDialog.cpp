/*
 * Asks what to do with a document's unsaved changes and turns the digit in the clicked button's
 * name into the answer. The view's method decides whether to ask at all, runs the form and reads
 * the action afterwards.
 */
#include "dialogs/tbDirtyDocumentDialog.h"

#include "dialogs/DialogTexts.h"
#include "dialogs/tbDialogs.h"
#include "host/VEngine.h"
#include "model/tbTabulon.h"

using namespace dialogs;

tbDirtyDocumentDialog::tbDirtyDocumentDialog(const VString& documentName, bool canCancel)
    : VDialQx(nullptr, "TBDirtyDocument", true)
    , fDocumentName(documentName)
    , fCanCancel(canCancel)
{
}

bool tbDirtyDocumentDialog::DoCreateVariables()
{
    VText prompt = ListItem(kMessages, kUnsavedPrompt);
    prompt.Exchange(VText("$"), fDocumentName, 1, 1);
    SetText("vPrompt", prompt);
    return true;
}

bool tbDirtyDocumentDialog::DoSetVariables()
{
    if (!fCanCancel)
        SetEnable("b1", false);
    return true;
}

void tbDirtyDocumentDialog::DoSimpleEvent(const VString& name, int16_t)
{
    // The "@" matches any ending, so one branch serves all the buttons.
    if (!(name == "b@"))
        return;
    // Every button ends the run as cancelled; the caller reads the answer.
    fAction = static_cast<int16_t>(MemberDigit(name, 2));
    Cancel();
}

DirtyDocumentAction tbTabulon::GetDirtyDocumentAction(bool canCancel)
{
    // With confirmation off or nothing changed, no form is run and the OK variable is not set.
    if (!GetConfirmModifs() || !IsDirtyDocument())
        return DirtyDocumentAction::kDiscard;
    VText name;
    if (const VString* title = GetParent() ? GetParent()->GetTitle() : nullptr)
        name = *title;
    tbDirtyDocumentDialog dialog(name, canCancel);
    // The buttons all cancel, so this result does not tell them apart; GetAction does.
    gEngine->SetVariableOK(dialog.RunModal(0, wire::kDialogCentered));
    return dialog.GetAction();
}
