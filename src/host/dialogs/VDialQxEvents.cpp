// What the host calls while a form runs: the events of its objects, and those of the areas in it.

#include "host/areas/AreaEventRecords.h"
#include "host/areas/VPlugIn.h"
#include "host/dialogs/VDialQx.h"
#include "host/engine/HostCalls.h"
#include "platform/graphics/Ports.h"
#include "platform/windows/Windows.h"
#include "system/resources/VResourceFile.h"
#include "ui/events/VKeySwitch.h"
#include "wire/Arguments.h"

using namespace platform;

namespace {

constexpr int16_t HighWord(intptr_t value)
{
    return static_cast<int16_t>(value >> 16);
}

constexpr int16_t LowWord(intptr_t value)
{
    return static_cast<int16_t>(value);
}

VDialQx* DialogOfWindow(WindowRef window)
{
    EngineBlock block{};
    block.param2 = wire::ToParam(window);
    CallHost(wire::kGetWindowDialog, block);
    return VDialQx::VDialFromDial(wire::ToPointer<void>(block.param1));
}

class OwnResourcesScope {
public:
    OwnResourcesScope() { gResFile->SaveAndSetDefault(); }
    ~OwnResourcesScope() { gResFile->RestoreDefault(); }
};

} // namespace

void VDialQx::Fail() noexcept
{
    if (!fFailure)
        fFailure = std::current_exception();
    fRunning = false;
}

// Nothing unwinds through the host: a failure waits in the dialog until the host's call returns, and the events that
// follow it in the same call reach no hook.
void VDialQx::DialQxCycleHandler(void* hostDialog, AreaEvent* event, const wire::String255* objectName, uint8_t code,
                                 uint8_t)
{
    VDialQx* dialog = nullptr;
    try {
        dialog = VDialFromDial(hostDialog);
        if (!dialog || dialog->fFailure)
            return;
        VText name;
        ::GetText(name, *objectName);
        {
            const PortScope port(GetGWorld());
            dialog->DispatchFormEvent(code, name, *event);
        }
        dialog->RefreshVariables();
    } catch (...) {
        if (dialog)
            dialog->Fail();
    }
}

void VDialQx::DispatchFormEvent(uint8_t code, const VString& name, const AreaEvent& event)
{
    const int16_t page = GetPage();
    switch (code) {
    case wire::kFormClick:
    case wire::kFormOtherClick:
    case wire::kFormBeforeClick:
    case wire::kFormDoubleClick: return DispatchClic(code, name, page, event);
    case wire::kFormKey:
    case wire::kFormAfterKey: {
        VKeySwitch key(ToSystemEvent(event), true);
        return code == wire::kFormKey ? DoKeyboard(name, page, key) : DoKeyboardAfter(name, page, key);
    }
    case wire::kFormDrop:
    case wire::kFormDragOver: return DispatchDrag(code, page);
    case wire::kFormMenu: return DispatchMenu(event.message);
    case wire::kFormCallFromTask: return DoCallFromTask();
    case wire::kFormActivate: return DoActivate();
    case wire::kFormDeactivate: return DoDeActivate();
    case wire::kFormLoseFocus: return DoLoseFocus(name, page);
    case wire::kFormTakeFocus: return DoTakeFocus(name, page);
    case wire::kFormDataChanged: return DoDataChanged(name, page);
    case wire::kFormTimer: return DoTimer(page);
    case wire::kFormResize: return DoResize(page);
    case wire::kFormSelectionChanged: return DoChangeSelection(name, page);
    }
}

void VDialQx::DispatchClic(uint8_t code, const VString& name, int16_t page, const AreaEvent& event)
{
    SetPortWindowPort(fWindow);
    const Point local = GlobalToLocal({event.where.v, event.where.h});
    VRect origin;
    GetVarCoords(code == wire::kFormDoubleClick ? name.ToBytes().c_str() : "", origin);
    const Point at = MakePoint(local.h - origin.GetX(), local.v - origin.GetY());

    const bool control = event.modifiers & kControlModifier;
    const bool command = event.modifiers & kCommandModifier;
    const bool option = event.modifiers & kOptionModifier;
    if (code == wire::kFormDoubleClick)
        DoDoubleClic(name, page, at.h, at.v);
    else if (code == wire::kFormBeforeClick)
        DoBeforeClic(name, page, at.h, at.v, control, command, option);
    else
        DoSimpleClic(name, page, at.h, at.v, control, command, option);
}

void VDialQx::DispatchDrag(uint8_t code, int16_t page)
{
    const EngineBlock drag = AskHost(wire::kGetDialogDragInfo, fDialog);
    VText target, sourceName;
    ::GetText(target, drag.string);
    ::GetText(sourceName, drag.name);
    const bool asksPage = code == wire::kFormDragOver || drag.param4 != 0;
    const int16_t sourcePage = asksPage ? LowWord(AskHost(wire::kGetDialogPage, drag.param4).param2) : 0;

    const DragSource source{drag.param3, wire::ToPointer<void>(drag.param4), sourcePage, sourceName, drag.longValue};
    if (code == wire::kFormDrop)
        DoDrop(target, page, LowWord(drag.param2), HighWord(drag.param2), source);
    else
        DoDragOver(target, page, LowWord(drag.param2), HighWord(drag.param2), source);
}

void VDialQx::DispatchMenu(intptr_t message)
{
    if (HighWord(message) != wire::kEditMenu)
        return;
    switch (LowWord(message)) {
    case wire::kUndoItem: return DoMenuUndo();
    case wire::kCutItem: return DoMenuCut();
    case wire::kCopyItem: return DoMenuCopy();
    case wire::kPasteItem: return DoMenuPaste();
    case wire::kClearItem: return DoMenuClear();
    case wire::kSelectAllItem: return DoMenuSelectAll();
    }
}

// Areas

void VDialQx::NewPlugIn(const char* name, wire::DialogAreaHandler handler, void* refcon)
{
    EngineBlock block = ObjectBlock(name);
    block.longValue = wire::ToParam(handler ? handler : &PlugInEventHandler);
    block.param2 = refcon ? wire::kAreaHasRefCon : 0;
    block.param3 = wire::kNativeCodeTag;
    block.handle = refcon;
    CallHost(wire::kNewObjectArea, block);
}

void VDialQx::AddPlugIn(VPlugIn* area)
{
    fAreas.Add(area);
}

void VDialQx::PlugInEventHandler(AreaRef* areaSlot, const wire::String255* objectName, wire::AreaRect* areaRect,
                                 AreaEvent* event)
{
    AreaParams params{event, areaRect, objectName, areaSlot};
    const OwnResourcesScope resources;
    const WindowRef window = GetWindowFromPort(GetGWorld());
    const uint16_t code = event->what;

    VPlugIn* area = nullptr;
    try {
        if (code != wire::kAreaInit && code != wire::kAreaInitDescribed) {
            area = VPlugIn::FromAreaRef(*areaSlot);
        } else if (VDialQx* dialog = DialogOfWindow(window)) {
            const PortScope port(GetGWorld());
            VText name;
            ::GetText(name, *objectName);
            area = dialog->DoCreatePlugIn(name, &params);
        }
        if (area)
            area->DoEngineMessage(&params);
    } catch (...) {
        // As in the cycle's events: the dialog's run fails once the host's call returns.
        try {
            if (VDialQx* dialog = DialogOfWindow(window))
                dialog->Fail();
        } catch (...) {
        }
    }
    if (area && code == wire::kAreaDeinit) {
        VDialQx* dialog = nullptr;
        try {
            dialog = DialogOfWindow(window);
        } catch (...) {
        }
        if (dialog)
            dialog->fAreas.Delete(area, ListDestroy::kUnlink);
        delete area;
    }
}
