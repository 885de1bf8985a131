// How an interface command runs a dialog that works on the area's view.
#pragma once

#include "area/tbPlugIn.h"
#include "dialogs/tbDialogs.h"
#include "model/tbTabulon.h"

/// During a language call the host's OK variable says whether the dialog was accepted; the command itself is done
/// either way.
template <class Dialog>
bool tbPlugIn::RunViewDialog()
{
    Dialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}
