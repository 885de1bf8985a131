// The life of a spreadsheet area.

#include "area/tbPlugIn.h"

#include "area/plugin/tbDocMgr.h"
#include "area/tbPackage.h"
#include "host/VEngine.h"
#include "model/linked/tbLinkedData.h"
#include "model/tbCallback.h"
#include "model/tbTabulon.h"
#include "system/clipboard/VClipScrap.h"
#include "ui/windows/VWindow.h"

#include <utility>

namespace {

constexpr uint32_t kPaintDelay = 6;
constexpr int32_t kSaveAsTemplateCommand = 104;
/// From this version on the host asks each new area to load its document.
constexpr uint16_t kHostWithReload = 0x683;

} // namespace

tbPlugIn::tbPlugIn(int32_t selector, AreaParams* params)
    : VPlugIn(selector, params)
{
    int16_t width = 0;
    int16_t height = 0;
    tbPackage::Get().GetAreaMinimumSize(width, height);
    SetMinimumSize(width, height);
}

tbPlugIn::tbPlugIn(int32_t selector)
    : VPlugIn(selector)
{
}

// DoDeInit may have unregistered the clipboard kind already; the flag makes the second call do
// nothing.
tbPlugIn::~tbPlugIn()
{
    // The document calls its area as it goes.
    if (!IsDisposed())
        DoDispose();
    UnregisterCellsKind();
}

void tbPlugIn::RegisterCellsKind()
{
    // The exchange returns the old flag, so only the first call registers, and each registration
    // is matched by one UnregisterKind at most.
    if (!std::exchange(fCellsKindRegistered, true))
        gScrap->RegisterKind(tbTabulon::kKind);
}

void tbPlugIn::UnregisterCellsKind()
{
    // The flag is cleared even when the clipboard object is already gone, in which case there is
    // nothing left to unregister from.
    if (std::exchange(fCellsKindRegistered, false) && gScrap)
        gScrap->UnregisterKind(tbTabulon::kKind);
}

void tbPlugIn::DoInit(char* data, int32_t size)
{
    SetFocusable(true);
    RegisterCellsKind();
    fTabWithin = true;
    // The view has to exist before the steps below, which reach it through GetTabulon.
    MakeView();
    SetWhenToPaintDelay(kPaintDelay);
    if (data && size > 0 && fStoredProperties.empty())
        fStoredProperties.assign(data, data + size);

    BuildInterface(fVariableName);
    InitInterface();
    // An older host won't ask for a load, so the template is opened here: 0x682 takes this branch,
    // 0x683 doesn't. On newer hosts tbDocMgr::DoLoadRecord opens it.
    if (static_cast<uint16_t>(gEngine->GetVersion()) < kHostWithReload && !GetDocMgr()->CanAutoSave())
        GetTabulon()->OpenTemplate();
    UpdateInterface(RedrawMode::kLater);
    if (VCommand* command = FindCommand(kSaveAsTemplateCommand); command && IsTabulon())
        command->SetEnabled(!IsInExternalWindow(), RedrawMode::kNone);
    TakeTitle();
}

void tbPlugIn::DoInitOffscreen()
{
    RegisterCellsKind();
    MakeView();
    BuildInterface(fVariableName);
    VText name;
    tbPackage::Get().GetNewDocumentName(name);
    SetTitle(name);
    UpdateInterface(true);
}

void tbPlugIn::MakeView()
{
    auto* view = new tbTabulon(this, this);
    // The view becomes the user frame before InitView runs, so GetTabulon already finds it if
    // initialising calls back to the area.
    SetUserFrame(view);
    view->SetDefaultFocus();
    view->InitView(fSelector);
}

void tbPlugIn::TakeTitle()
{
    // A layout table other than 0 means an area on a form, which is named after its variable. Any
    // other area takes its window's title, if there is one, and loses the full screen command.
    if (GetLayoutTable() != 0) {
        SetTitle(fVariableName);
        return;
    }
    if (const VString* title = GetParentWindow() ? GetParentWindow()->GetTitle() : nullptr)
        SetTitle(VText(*title));
    if (VCommand* command = FindCommand(kFullScreenCommand); command && IsTabulon())
        command->SetEnabled(false, RedrawMode::kNone);
}

void tbPlugIn::DoDeInit()
{
    UnregisterCellsKind();
    ClearDragDropProperties();
    SaveInterface(fVariableName);
}

bool tbPlugIn::CanDie(bool mayAsk)
{
    tbTabulon& view = *GetTabulon();
    // Input still under way is ended first, as it can change the document and so the answer of the
    // next test.
    view.EndInput(true);
    if (!view.IsDirtyDocument())
        return true;
    switch (view.GetDirtyDocumentAction(mayAsk)) {
    // The area may go only if the save succeeds, so a failed save keeps it and its document alive.
    case DirtyDocumentAction::kSave: return view.DoFileSave();
    case DirtyDocumentAction::kCancel: return false;
    default: return true;
    }
}

std::unique_ptr<VPlugInDocMgr> tbPlugIn::DoCreateDocMgr() const
{
    // The factory is const, but the manager loads into the area and so needs it writable.
    return std::make_unique<tbDocMgr>(const_cast<tbPlugIn&>(*this));
}

void tbPlugIn::Retire()
{
    fRetired = true;
    gPackage->RemoveOffscreenPlugIn(this);
}

tbTabulon* tbPlugIn::GetTabulon() const
{
    return static_cast<tbTabulon*>(GetUserFrame());
}

void tbPlugIn::GetTemplateFileName(VString& name) const
{
    // An area on a form with the variable Budget gives "Budget_"; offscreen areas and those in
    // external windows share "Tabulon_".
    if (IsOffscreen() || IsInExternalWindow())
        name = VText("Tabulon");
    else
        GetVariableName(name);
    name += VText("_");
}

void tbPlugIn::GetDocumentTitle(VString& title) const
{
    if (const VString* own = GetTitle())
        title = *own;
    else
        title = VText();
}

void tbPlugIn::SetNewDocumentTitle()
{
    // An area on a form is named after its variable whatever it holds; any other takes a new document's name.
    if (GetLayoutTable() != 0) {
        SetTitle(fVariableName);
        return;
    }
    VText name;
    tbPackage::Get().GetNewDocumentName(name);
    SetTitle(name);
}

bool tbPlugIn::IsCommandDisabledByLanguage(int32_t command) const
{
    tbTabulon* view = GetTabulon();
    // The range is tested before the array is read. Command 0 and those from kUserCommandCount up
    // can't be disabled this way.
    return view && command > 0 && command < kUserCommandCount && !view->GetCommandStatusArray()[command];
}

void tbPlugIn::AppendNotifier(tbLinkedData* listener)
{
    // The map doesn't own its listeners. A second one with the same reference takes the place of
    // the first, which IsNotifierValid then no longer accepts.
    fNotifiers[listener->GetNotifierReference()] = listener;
}

void tbPlugIn::RemoveNotifier(tbLinkedData* listener)
{
    fNotifiers.erase(listener->GetNotifierReference());
}

bool tbPlugIn::IsNotifierValid(tbLinkedData* listener) const
{
    return listener && FindNotifier(listener->GetNotifierReference()) == listener;
}

tbLinkedData* tbPlugIn::FindNotifier(intptr_t reference) const
{
    const auto found = fNotifiers.find(reference);
    return found == fNotifiers.end() ? nullptr : found->second;
}
