// The question about a document with unsaved changes: save it, keep it, or go on without saving.
#pragma once

#include "core/strings/VString.h"
#include "host/dialogs/VDialQx.h"
#include "model/SheetTypes.h"

class tbDirtyDocumentDialog : public VDialQx {
public:
    tbDirtyDocumentDialog(const VString& documentName, bool canCancel);

    /// The digit of the button that was clicked. A form closed otherwise answers kSave.
    DirtyDocumentAction GetAction() const { return static_cast<DirtyDocumentAction>(fAction); }

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    VText fDocumentName;
    int16_t fAction = 0;
    bool fCanCancel;
};
