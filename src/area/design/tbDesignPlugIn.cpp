/*
 * Ties the area to the host's form editor. The package creates the design plug-in, which hands its
 * selector on to a new document manager and opens the advanced properties dialog on a property
 * block. The document manager's question about converting a document is put here too.
 */
#include "area/design/tbDesignPlugIn.h"

#include "area/plugin/tbDocMgr.h"
#include "area/tbPackage.h"
#include "area/tbPlugIn.h"
#include "dialogs/design/tbAdvancedPropsDialog.h"
#include "dialogs/tbSmallDialogs.h"

tbDesignPlugIn::tbDesignPlugIn(int32_t selector, AreaParams* params)
    : VDesignPlugIn(selector, params)
    , fSelector(selector)
{
}

void tbDesignPlugIn::MakePluginProperties(PlugInPropertiesBlock* block)
{
    tbPlugInProperties(this, GetDocMgr(), block).Run();
}

std::unique_ptr<VPlugInDocMgr> tbDesignPlugIn::DoCreateDocMgr() const
{
    return std::make_unique<tbDocMgr>(fSelector);
}

void tbPlugInProperties::Run()
{
    tbAdvancedPropsDialog dialog(*this);
    dialog.RunModal(0, wire::kDialogCentered);
}

VDesignPlugIn* tbPackage::DoCreateDesignPlugIn(int32_t selector, AreaParams* params)
{
    return new tbDesignPlugIn(selector, params);
}

tbDocMgr::ConversionAnswer tbDocMgr::AskAboutConversion()
{
    tbNumaConvertDocDialog dialog(fArea);
    if (!dialog.RunModal(0, wire::kDialogCentered))
        return ConversionAnswer::kRefused;
    // The dialog's tick box counts once the dialog is accepted; a refusal gives kRefused whatever
    // the box says.
    return dialog.DoNotWarnAgain() ? ConversionAnswer::kAlways : ConversionAnswer::kOnce;
}
