// The dispatch of the host's events, and those of them that concern an area's life, focus and document.
#include "host/areas/VPlugIn.h"

#include "host/VEngine.h"
#include "host/areas/AreaEventRecords.h"
#include "host/areas/VPlugInDocMgr.h"
#include "host/package/VPackage.h"
#include "ui/events/StPortSetter.h"
#include "ui/events/VFocusMgr.h"
#include "ui/windows/VTip.h"

#include <algorithm>

namespace {

// The first hosts that behave in the newer way
constexpr uint16_t kHostWithRecordEvents = 0x653;
constexpr uint16_t kHostWithReload = 0x683;

/// A block too short for a header is not looked at.
bool AreForeignProperties(const char* data, int32_t size, VPlugInDocMgr& manager)
{
    return data && size >= VPlugInDocMgr::kPropertiesHeaderSize && !manager.AcceptsProperties(data, size);
}

/// The smallest rectangle around both, or an empty one.
VRect Enclosing(const VRect& one, const VRect& other)
{
    // An empty rectangle adds nothing; without this test its position would stretch the result.
    if (one.IsEmpty() || other.IsEmpty())
        return one.IsEmpty() ? (other.IsEmpty() ? VRect() : other) : one;
    // Example: a 10 by 10 rectangle at (0, 0) and a 20 by 20 one at (5, 5) give 25 by 25 at (0,
    // 0).
    const int32_t x = std::min(one.GetX(), other.GetX());
    const int32_t y = std::min(one.GetY(), other.GetY());
    return VRect(x, y, SubtractCoords(std::max(one.GetRight(), other.GetRight()), x),
                 SubtractCoords(std::max(one.GetBottom(), other.GetBottom()), y));
}

} // namespace

bool VPlugIn::HostIsAtLeast(uint16_t version)
{
    return static_cast<uint16_t>(gEngine->GetVersion()) >= version;
}

// Every event enters here, from the host or from the full screen loop. The visible rectangle is
// brought up to date before the dispatch, so the handlers can use it.
void VPlugIn::DoEngineMessage(AreaParams* params)
{
    const StPortSetter keptPort(platform::GetGWorld());
    // The clip of an update is only what was invalid, which says nothing against the rest being seen. Rectangles
    // need no memory, which an idle event that follows a command may not have.
    const VRect clip(platform::ToRect(platform::GetPortClipRegion(platform::GetGWorld()).Bounds()));
    // An update can widen the known visible part but not shrink it; any other event replaces it
    // with the present clip.
    fVisibleRect = Enclosing(clip, params->eventRecord->what == wire::kAreaUpdate ? fVisibleRect : VRect());

    // An event may destroy the area, so its state is read only if the reference still finds it.
    // Full screen starts after the dispatch, when the handler that asked for it has returned.
    const AreaRef reference = GetAreaRef();
    Dispatch(*params);
    if (FindArea(reference) && fFullScreenState == FullScreenState::kRequested)
        RunRequestedFullScreen();
}

// Answers go back in the event record itself, in message or modifiers depending on the event.
void VPlugIn::Dispatch(AreaParams& params)
{
    AreaEvent& event = *params.eventRecord;
    switch (event.what) {
    case wire::kAreaInit: return HandleInit(params);
    case wire::kAreaInitDescribed: return HandleDescribedInit(params);
    case wire::kAreaDeinit: return HandleDeinit(event);
    case wire::kAreaUpdate: return HandleUpdate(params);
    case wire::kAreaMoved: return HandleMove(params);
    case wire::kAreaPageChange:
        // For this event the when field holds the page now shown. An area without a table or page
        // keeps its visibility.
        if (fLayoutTable != 0 && fPage != 0)
            SetVisible(static_cast<int16_t>(event.when) == fPage);
        return;

    case wire::kAreaIdle: return HandleIdle();
    case wire::kAreaMouseDown:
    case wire::kAreaMouseUp:
    case wire::kAreaWheel: return HandleMouse(event);
    case wire::kAreaCursor: return HandleCursor(event);
    case wire::kAreaKeyDown:
    case wire::kAreaAutoKey: return HandleKey(event);
    case wire::kAreaKeyUp: return HandleKeyUp();
    case wire::kAreaCompositionDone: return fFocusManager->DoCompositionDone();

    case wire::kAreaFocusQuery: event.message = CanTakeFocus() ? intptr_t{wire::kReplyAcceptsFocus} : 0; return;
    case wire::kAreaActivate:
    case wire::kAreaDeactivate: return HandleActivation(event);
    case wire::kAreaFocusChange: return HandleFocusChange(event);

    case wire::kAreaUndo: return HandleEditEvent(kUndoCommand);
    case wire::kAreaRedo: return HandleEditEvent(kRedoCommand);
    case wire::kAreaCut: return HandleEditEvent(kCutCommand);
    case wire::kAreaCopy: return HandleEditEvent(kCopyCommand);
    case wire::kAreaPaste: return HandleEditEvent(kPasteCommand);
    case wire::kAreaClear: return HandleEditEvent(kClearCommand);
    case wire::kAreaSelectAll: return HandleEditEvent(kSelectAllCommand);
    // With kInvalidate the host's menu is updated only if something changed.
    case wire::kAreaRefreshEditMenu: return HandleEditCommands(RedrawMode::kInvalidate);

    case wire::kAreaLoadRecord:
    case wire::kAreaSaveRecord:
    case wire::kAreaReload: return HandleRecordEvent(event);
    case wire::kAreaSynchronize: event.modifiers = DoSynchronize(event.when, event.message); return;

    case wire::kAreaDragStart: return;
    case wire::kAreaDragOver:
    case wire::kAreaDrop:
    case wire::kAreaDropHilite: return HandleDragEvent(event);

    default: event.message = wire::kReplyNotHandled;
    }
}

/// What the frames have put off is done before they see the user's next action.
void VPlugIn::PrepareForUser()
{
    FinishFloatingCommands();
    DoIdleChildren(true);
    gTip->Close(true);
}

void VPlugIn::HandleInit(AreaParams& params)
{
    UpdateFullScreenMode();
    CheckDocMgr();
    SetLook(IsInDialog() ? StdLook::kOldTheme : gEngine->GetCurrentLook());
    fOffscreen = false;
    // This event brings no stored properties, so the area starts with none; a linked document is
    // loaded further down, once the area is initialized.
    DoInit(nullptr, 0);
    gPackage->AnnounceScreenPlugIn(*this);
    *params.areaSlot = GetAreaRef();
    DoForeGroundChildren(true);
    LoadLinkedRecord();
    SetDeadline();
}

void VPlugIn::HandleDescribedInit(AreaParams& params)
{
    AreaEvent& event = *params.eventRecord;
    // The structure is copied, but its properties pointer still leads to the host's data. Without
    // a message an empty description is used.
    const AreaDescription description = event.message ? *ToDescription(event.message) : AreaDescription{};
    VPlugInDocMgr* manager = GetDocMgr();
    UpdateFullScreenMode();
    fOffscreen = false;
    const bool hasLook = !IsInDialog() && description.version >= wire::kDescriptionWithLook;
    // The look is stored one higher than its value: 3 means look 2. In a dialog, or with an older
    // description, the old theme is taken.
    SetLook(hasLook ? static_cast<StdLook>(description.lookPlusOne - 1) : StdLook::kOldTheme);

    // Properties with another signature or a newer version are set aside, and the area starts as
    // if it had none.
    if (manager && manager->CanHandlePlugInProperties()
        && !AreForeignProperties(description.properties, description.propertiesSize, *manager))
        DoInit(description.properties, description.propertiesSize);
    else
        DoInit(nullptr, 0);
    gPackage->AnnounceScreenPlugIn(*this);
    *params.areaSlot = GetAreaRef();

    // A host that knows the reload event is told to send it, and the record is loaded then. For an
    // older host it has to be loaded now.
    const bool hostReloads = HostIsAtLeast(kHostWithReload);
    if (!hostReloads)
        LoadLinkedRecord();
    event.modifiers = hostReloads ? wire::kAnswerAwaitsReload : wire::kAnswerDone;
}

void VPlugIn::HandleDeinit(AreaEvent& event)
{
    PrepareForUser();
    // The focus is taken away before CanDie is asked, so the area answers with no frame in the
    // middle of an input.
    fFocusManager->DoLoseFocus();
    const bool mayAsk = event.message != wire::kCloseUnconditionally;
    // A linked document skips the question altogether. In an unconditional close CanDie is still
    // called, but its refusal doesn't count.
    if (!GetLinkedDocMgr() && !CanDie(mayAsk) && mayAsk) {
        event.message = wire::kReplyRefusesToClose;
        return;
    }
    // The host may have given the focus back while the area was asked to close, from its handler of the focus's loss
    // or of a question: the frame that holds it hears that it lost it, and then nothing holds it while the frames go,
    // since a frame that goes would otherwise tell the area of the focus's move from inside its own destruction.
    if (fFocusManager->GetFocus())
        fFocusManager->DoLoseFocus();
    DoDeInit();
    // The manager drops its pointers before DoDispose, so none of them outlives the frames.
    fFocusManager->Forget();
    DoDispose();
    // RunFullScreenMode tests this flag and won't start for a dead area; the last call withdraws a
    // request still waiting.
    fDead = true;
    DropFullScreenRequest();
}

void VPlugIn::HandleUpdate(AreaParams& params)
{
    AreaEvent& event = *params.eventRecord;
    switch (event.when) {
    case wire::kPaintUpdate: PaintUpdate(params); break;
    case wire::kQuietUpdate: break;
    case wire::kRecordUpdate:
        // Older hosts announce a record through the update event. Newer ones have an event for it,
        // and loading here too would do the work twice.
        if (!HostIsAtLeast(kHostWithRecordEvents))
            LoadLinkedRecord();
        break;
    default: event.message = wire::kReplyNotHandled;
    }
}

// Null means either no manager or one whose document isn't kept in a field; callers treat both
// alike.
VPlugInDocMgr* VPlugIn::GetLinkedDocMgr()
{
    VPlugInDocMgr* manager = GetDocMgr();
    return manager && manager->CanAutoSave() ? manager : nullptr;
}

void VPlugIn::LoadLinkedRecord()
{
    if (VPlugInDocMgr* manager = GetLinkedDocMgr())
        manager->DoLoadRecord();
}

void VPlugIn::HandleRecordEvent(AreaEvent& event)
{
    if (event.what == wire::kAreaLoadRecord) {
        LoadLinkedRecord();
        event.modifiers = 1;
    } else if (event.what == wire::kAreaReload) {
        // Unlike a load, a reload goes to the manager even if no field is linked, since
        // HandleDescribedInit left the loading to this event.
        if (VPlugInDocMgr* manager = GetDocMgr())
            manager->DoLoadRecord();
        event.modifiers = wire::kAnswerDone;
    } else if (VPlugInDocMgr* manager = GetLinkedDocMgr()) {
        // With older hosts a save is taken only when the when field is 0.
        if (HostIsAtLeast(kHostWithRecordEvents) || event.when == 0)
            manager->DoSaveRecord();
    }
}

void VPlugIn::HandleActivation(AreaEvent& event)
{
    // A minimized area takes no part in activation and tells the host so.
    if (IsMinimized()) {
        event.message = wire::kReplyNotHandled;
        return;
    }
    const bool activates = event.what == wire::kAreaActivate;
    PrepareForUser();
    if (event.when == wire::kWindowChangesLayer)
        DoForeGroundChildren(activates);

    if (activates) {
        // The children may still have come to the foreground above; only the focus work is
        // skipped.
        if (fFocused)
            return;
        if (CanTakeFocus())
            DoTakeFocus();
        else
            event.message = wire::kReplyNotHandled;
    } else if (!CanLoseFocus()) {
        // The focus stays where it is, and the reply tells the host that the area won't give it
        // up.
        event.message = wire::kReplyKeepsFocus;
    } else if (event.message == wire::kKeepActiveArea) {
        // Here the host keeps the area active, so it releases the focus instead of going through
        // the full loss.
        DoReleaseFocus();
    } else {
        DoLoseFocus(nullptr);
    }
}

void VPlugIn::HandleFocusChange(AreaEvent& event)
{
    // A value of 1 gives the focus; any other takes it away, if the frame that holds it agrees.
    if (event.modifiers == 1)
        DoTakeFocus();
    else if (CanLoseFocus())
        DoLoseFocus(nullptr);
    else
        event.message = wire::kReplyKeepsFocus;
}

void VPlugIn::HandleEditEvent(int32_t command)
{
    // Undo and Redo may fall back on the area itself; the other commands need a focused frame.
    const auto findTarget = [&] {
        VFrame* focus = GetFocusFrame();
        return command == kUndoCommand || command == kRedoCommand ? GetUndoTarget(focus) : focus;
    };
    if (!IsCommandEnabled(command) || !findTarget())
        return;
    // Pending work may end an input, and delete its editor.
    DoIdleChildren(true);
    // The target is looked up again because the first one may be gone after the pending work.
    if (VFrame* target = findTarget())
        RunThenSetDeadline([&] { target->DoCommand(this, command, 0); });
}

void VPlugIn::RunRequestedFullScreen()
{
    // The area counts as focused for the whole run, even if the host hadn't given it the focus.
    const bool hadFocus = std::exchange(fFocused, true);
    RunFullScreenMode();
    // An area that had no focus before must give up what it gained in full screen, with its
    // pending work done first.
    if (!hadFocus) {
        DoIdleChildren(true);
        DoLoseFocus(nullptr);
    }
    fFocused = hadFocus;
}
