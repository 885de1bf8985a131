/*
 * Builds an area into its window and takes it apart again. Every constructor goes through Init,
 * which makes an off-screen area when the parameters are null, and otherwise fills the host's
 * slot, joins the window of the current port and reads the table and page before it sets the size.
 * A VWindow can serve several areas: JoinCurrentWindow makes one only if none is found for the
 * port's window, and LeaveWindow deletes it once no area is left in it. The document manager is
 * made on demand, from what ReadPlacement found.
 */
#include "host/areas/VPlugIn.h"

#include "core/memory/VMemoryMgr.h"
#include "graphics/painters/VPainter.h"
#include "host/areas/AreaEventRecords.h"
#include "host/areas/VPlugInDocMgr.h"
#include "host/dialogs/VDialQx.h"
#include "host/engine/HostCalls.h"
#include "host/package/VPackage.h"
#include "platform/graphics/Ports.h"
#include "platform/windows/Windows.h"
#include "ui/docking/VToolBar.h"
#include "ui/events/VFocusMgr.h"
#include "ui/windows/VWindow.h"

#include <memory>

namespace {

constexpr int32_t kOffscreenSize = 200;

} // namespace

VPlugIn::VPlugIn(int32_t selector, AreaParams* params)
    : VDockView(nullptr)
    , VHostArea(this)
{
    try {
        Init(params);
        fSelector = selector;
        fID = gPackage->GetPackageID() + selector;
        gPackage->GetPlugInName(fName, selector);
        if (params)
            fPrefsFile = gPackage->OpenPlugInPrefsFile(static_cast<int16_t>(fID), fName);
    } catch (...) {
        // The destructor doesn't run for an object whose constructor throws, so the lists and the
        // window would keep a dangling pointer without this.
        Abandon();
        throw;
    }
}

VPlugIn::VPlugIn(int32_t selector)
    : VPlugIn(selector, nullptr)
{
}

VPlugIn::VPlugIn(VDialQx* dialog, const VString& name, AreaParams* params)
    : VDockView(nullptr)
    , VHostArea(this)
    , fDialog(dialog)
    , fDialogHosted(!dialog)
{
    fName = name;
    try {
        Init(params);
        // Only an area made whole is the dialog's to delete.
        if (dialog)
            dialog->AddPlugIn(this);
    } catch (...) {
        Abandon();
        throw;
    }
}

/// What a constructor that fails has done is undone: the area is in no list and in no window.
void VPlugIn::Abandon() noexcept
{
    // An exception that escaped from here would end the program, and the one that made the
    // constructor fail is still to be rethrown.
    try {
        LeaveWindow();
    } catch (...) {
    }
    gPackage->RemoveOffscreenPlugIn(this);
    gPackage->RemoveScreenPlugIn(this);
    if (fFocusManager)
        fFocusManager->Release(this);
}

void VPlugIn::Init(AreaParams* params)
{
    fFocusManager = new VFocusMgr(this);
    if (!params) {
        fOffscreen = true;
        gPackage->AddOffscreenPlugIn(this);
        SetSize(kOffscreenSize, kOffscreenSize, RedrawMode::kInvalidate);
        return;
    }
    if (!IsInDialog())
        gPackage->AddScreenPlugIn(this);
    *params->areaSlot = GetAreaRef();
    JoinCurrentWindow();
    ReadPlacement(*params);

    const VRect rect = ToVRect(*params->areaRect);
    // This needs the table from ReadPlacement. An area that is on no table's form is one pixel
    // higher than the host's rectangle: top 10 and bottom 110 give 101.
    SetCoords(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight() + (fLayoutTable <= 0 ? 1 : 0),
              RedrawMode::kInvalidate);
}

void VPlugIn::JoinCurrentWindow()
{
    platform::Window* window = platform::GetWindowFromPort(platform::GetGWorld());
    fWindow = VWindow::FindWindow(window);
    if (!fWindow) {
        // A window that the package can't list goes at once.
        auto own = std::make_unique<VWindow>(this, window);
        gPackage->AddPluginWindow(own.get());
        fWindow = own.release();
    }
    SetParentDirect(fWindow);
}

void VPlugIn::ReadPlacement(const AreaParams& params)
{
    const AreaEvent& event = *params.eventRecord;
    if (event.what == wire::kAreaInit) {
        const auto table = static_cast<int16_t>(event.when);
        // A table of -1 counts as 0, which below means no page and no variable name. Other
        // negative tables keep both.
        fLayoutTable = table == -1 ? 0 : table;
        fPage = event.where.h;
    } else if (const AreaDescription* description = ToDescription(event.message)) {
        fLayoutTable = description->table;
        fPage = description->page;
    }
    if (fLayoutTable == 0) {
        fPage = kNoPage;
        return;
    }
    GetText(fVariableName, *params.objectName);
    fInterprocess = NamesInterprocessVariable(event);
}

VPlugIn::~VPlugIn()
{
    // The frames go while the focus manager and the commands that know them are still there.
    if (!IsDisposed())
        DoDispose();
    // A request still waiting would leave the lock, which all areas share, set after this area is
    // gone.
    DropFullScreenRequest();
    fFocusManager->Release(this);
    fShortcuts.Destroy(ListDestroy::kDestroy);
    fDocMgr.reset();
    gPackage->RemoveOffscreenPlugIn(this);
    gPackage->RemoveScreenPlugIn(this);
    fPainter.reset();
    LeaveWindow();
    if (fInterfaceData)
        gMemory->DisposeHandle(fInterfaceData);
    gPackage->ClosePlugInPrefsFile(fPrefsFile);
}

void VPlugIn::LeaveWindow()
{
    // fWindow is cleared first, so a second call finds nothing to do.
    VWindow* window = std::exchange(fWindow, nullptr);
    if (!window)
        return;
    SetParentDirect(nullptr);
    window->DetachFrameOwner(this);
    VWindow::SetValidRect(window->GetParentMacHwnd(), nullptr, true);
    // The areas of a dialog are in no registry, but are the window's children all the same.
    if (gPackage->IsPluginWindow(window) && !gPackage->FindVPlugInForThisVWindow(window)
        && window->GetChildren().IsEmpty()) {
        // The window goes only if the package lists it, no registered area is found for it and it
        // has no children left.
        gPackage->RemovePluginWindow(window);
        delete window;
    }
}

void VPlugIn::DropFullScreenRequest()
{
    if (fFullScreenState != FullScreenState::kRequested)
        return;
    fFullScreenState = FullScreenState::kNormal;
    sFullScreenLock = false;
}

VPlugIn* VPlugIn::FromAreaRef(AreaRef reference)
{
    // The map holds areas of other kinds too; the cast turns those into null, so a design area's
    // reference finds nothing here.
    return dynamic_cast<VPlugIn*>(FindArea(reference));
}

std::unique_ptr<VPlugInDocMgr> VPlugIn::DoCreateDocMgr() const
{
    return std::make_unique<VPlugInDocMgr>();
}

void VPlugIn::CheckDocMgr() const
{
    if (fDocMgr)
        return;
    // What ReadPlacement found is passed on once, when the manager is made; later changes to those
    // fields don't reach it from here.
    fDocMgr = DoCreateDocMgr();
    if (fDocMgr)
        fDocMgr->Init(fLayoutTable, fVariableName, fInterprocess);
}

VPlugInDocMgr* VPlugIn::GetDocMgr()
{
    CheckDocMgr();
    return fDocMgr.get();
}

void VPlugIn::SetTitle(const VString& title)
{
    VDockView::SetTitle(title);
    // This test comes first, so an area outside a table's form has its title set by the host even
    // in full screen. The other branch is for an area from a table's form.
    if (IsInExternalWindow()) {
        EngineBlock block{};
        block.handle = wire::ToPointer<void>(GetAreaRef());
        block.longValue = wire::ToParam(GetParentMacHwnd());
        PutText(block.name, title, wire::kShortStringLength);
        CallHost(wire::kSetAreaWindowTitle, block);
    } else if (IsFullScreen()) {
        fWindow->SetTitle(title);
    }
}

bool VPlugIn::IsCustomizable(const VToolBar& bar) const
{
    // In full screen the menu bar can't be customized, whatever the base class allows.
    return VDockView::IsCustomizable(bar) && !(bar.IsMenuBar() && IsFullScreen());
}
