/*
 * Runs a toolbox window without the real host's event loop. Play takes events from the scripted
 * queue and passes them to Deliver, which sorts them into painting, keys and mouse work for the
 * right window. The session has to outlive the window, and the shared platform state is reset once
 * both are gone.
 */
#include "tests/support/ui/UiTest.h"

#include "graphics/painters/VPainter.h"
#include "platform/time/Clock.h"
#include "platform/windows/Windows.h"
#include "tests/support/host/HostTest.h"
#include "text/VBasekit.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"

namespace test {

namespace {

void Paint(platform::Window* window)
{
    platform::BeginUpdate(window);
    if (VWindow* wrapper = VWindow::FindWindow(window)) {
        // A window that has no VWindow is still taken through BeginUpdate and EndUpdate, but
        // nothing is drawn in it.
        if (const StPainter painter{*wrapper})
            wrapper->DoPaintChildren(painter);
    }
    platform::EndUpdate(window);
}

/// As the host does: the key is the event that it handles while the window has it.
void DeliverKey(const platform::QueuedEvent& queued, VWindow& keyWindow, workbench::HostEvents& events)
{
    const workbench::HostEvents::Handling handling(events, queued);
    const platform::EventRecord& event = *queued.record;
    if (event.what == platform::kKeyDownEvent || event.what == platform::kAutoKeyEvent) {
        VKeySwitch key(event, true);
        keyWindow.DoKey(key);
    }
}

void Deliver(const platform::EventRecord& event, VWindow& keyWindow, workbench::HostEvents& events)
{
    if (event.what == platform::kUpdateEvent)
        return Paint(platform::GetEventWindow(event));
    if (event.what == platform::kKeyDownEvent || event.what == platform::kAutoKeyEvent
        || event.what == platform::kKeyUpEvent) {
        // The window's handlers see the key first, and may post it back to come through the queue.
        if (platform::EventRef system = workbench::HostEvents::Offer(keyWindow.GetParentMacHwnd(), event))
            DeliverKey({std::move(system), event}, keyWindow, events);
        // Posted keys are delivered even if Offer returned nothing, since a handler may hold back
        // a key and post it again.
        for (const platform::QueuedEvent& posted : events.TakePostedKeys())
            DeliverKey(posted, keyWindow, events);
        return;
    }

    platform::Window* under = nullptr;
    platform::FindWindow(event.where, &under);
    // Where no toolbox window lies under the point, the key window gets the event.
    VWindow& window = VWindow::FindWindow(under) ? *VWindow::FindWindow(under) : keyWindow;
    VClic clic(event, window.GetParentMacHwnd());
    if (event.what == platform::kMouseDownEvent || event.what == platform::kMouseUpEvent) {
        clic.Register();
        window.DoMouseChildren(clic);
    } else if (event.what == platform::kWheelEvent) {
        window.DoMouseWheelChildren(clic);
    } else if (event.what == platform::kNullEvent) {
        window.DoCursor(clic);
        window.DoIdleChildren(false);
    }
}

} // namespace

struct UiTest::Session : WorkbenchSession {
    // The base class and `resources` are initialised before this body runs, so the host and the
    // resource file are there for the text layer.
    Session() { InitVBasekit(*host.GetStartupBlock(), kDefaultDialect); }
    ~Session()
    {
        DeInitVBasekit();
        // The file is closed after the text layer has shut down, and while the host in the base
        // class still lives.
        platform::CloseResFile(resources);
    }

    platform::ResFileRef resources = platform::OpenPlugInResFile();
};

UiTest::UiTest()
    : fSession(std::make_unique<Session>())
    , fWindow(std::make_unique<VWindow>(nullptr, WindowStyle::kDocument, false, false, true))
{
    platform::UseVirtualClock();
    fWindow->SetCoords(kWindowLeft, kWindowTop, 600, 400, RedrawMode::kNone);
    fWindow->SetVisible(true);
}

UiTest::~UiTest()
{
    fWindow.reset();
    fSession.reset();
    platform::ResetInput();
    platform::ResetWindows();
    platform::ResetClock();
}

WorkbenchSession& UiTest::GetWorkbench()
{
    return *fSession;
}

void UiTest::Play()
{
    platform::EventRecord event;
    while (!platform::ScriptFinished()) {
        // The result is not tested, because null events count too: Deliver uses them for the
        // cursor and for idle work.
        platform::WaitNextEvent(platform::kEveryEvent, event, 1);
        Deliver(event);
    }
    // This ends only when no update event is left, so it relies on Paint to settle the window's
    // invalid area.
    while (platform::GetNextEvent(platform::kUpdateMask, event))
        Deliver(event);
}

void UiTest::Deliver(const platform::EventRecord& event)
{
    // The qualification is needed, as the member of the same name hides the free function.
    test::Deliver(event, *fWindow, fSession->events);
}

platform::Point UiTest::At(const VFrame& frame, int32_t x, int32_t y)
{
    int32_t left, top;
    frame.GetPosInDesktop(left, top);
    return platform::MakePoint(left + x, top + y);
}

} // namespace test
