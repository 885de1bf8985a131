/*
 * Shows the tool bars as a list of check boxes inside a modal dialog. The dialog registers one
 * plug-in area, and when that area is to be created, a scroller and a two-column list are built
 * inside it. The list works directly on the caller's two arrays, so they must outlive the dialog.
 */
#include "host/dialogs/VToolbarsUserDialog.h"

#include "core/values/VArrayBoolean.h"
#include "core/values/VArrayString.h"
#include "host/VEngine.h"
#include "host/areas/VPlugIn.h"
#include "platform/theme/Theme.h"
#include "ui/lists/VCheckList.h"
#include "ui/scrolling/VViewScroller.h"

namespace {

constexpr char kCheckList[] = "vCheckList";

} // namespace

VToolbarsUserDialog::VToolbarsUserDialog(VFrame* owner, VArrayBoolean& shown, VArrayString& names)
    : VDialQx(owner, "ToolbarsUser")
    , fShown(shown)
    , fNames(names)
{
}

bool VToolbarsUserDialog::DoCreateVariables()
{
    NewPlugIn(kCheckList);
    return true;
}

VPlugIn* VToolbarsUserDialog::DoCreatePlugIn(const VString& name, AreaParams* params)
{
    // A null result means that this dialog builds no area of that name.
    if (name != VText(kCheckList))
        return nullptr;
    auto* area = new VPlugIn(this, name, params);
    auto* scroller = new VViewScroller(area, true, false);
    area->SetUserFrame(scroller);
    auto* list = new VCheckList(scroller, 0, 0);
    // Rows as tall as those of the host's own lists, so that the check boxes don't touch.
    list->SetLineHeight(static_cast<int16_t>(platform::GetThemeMetric(platform::kThemeMetricListRowHeight)));
    scroller->SetUserFrame(list, true);
    list->SetColumns(&fShown, &fNames);
    return area;
}

bool VEngine::RunToolbarsDialog(VDockView& dock, VArrayBoolean& shown, VArrayString& names)
{
    // The dialog is a temporary, gone before the caller looks at the arrays again.
    return VToolbarsUserDialog(&dock, shown, names).RunModal();
}
