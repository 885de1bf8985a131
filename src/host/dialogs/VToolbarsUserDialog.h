// The dialog in which the user ticks the tool bars to be shown.
#pragma once

#include "host/dialogs/VDialQx.h"

class VArrayBoolean;
class VArrayString;

class VToolbarsUserDialog : public VDialQx {
public:
    /// A tick changes `shown` in place, also when the dialog is then cancelled.
    VToolbarsUserDialog(VFrame* owner, VArrayBoolean& shown, VArrayString& names);

    bool DoCreateVariables() override;
    VPlugIn* DoCreatePlugIn(const VString& name, AreaParams* params) override;

private:
    VArrayBoolean& fShown;
    VArrayString& fNames;
};
