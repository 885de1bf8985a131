// The main process's event loop. Each round also delivers the notifiers, gives the other processes their turn and
// looks after the tip. Input is a person's while a desktop is open, and otherwise `platform::InputScript`'s.
#pragma once

#include "workbench/events/HostEvents.h"
#include "workbench/events/HostWindow.h"
#include "workbench/events/Tips.h"
#include "workbench/host/Host.h"

#include <vector>

namespace workbench {

struct DataServices;

class EventLoop {
public:
    EventLoop(Host& host, DataServices& data);
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    /// One round: waits briefly for an event and deals with it. A dialog calls this from within the plug-in.
    void Step();

    /// Whether an event can still come: from a person, or from what is left of the script.
    static bool HasInput();

    /// Until the last window is closed, or there is no more input.
    void Run();

    /// Plays the script to its end, and settles.
    void RunScript();

    /// Without taking input, lets more than a double click's time pass, so that whatever was put off gets done and
    /// the screen is up to date.
    void Settle();

    /// Paints what is invalid.
    void UpdateWindows();

    /// Front to back; stops at the first window that stays, and then answers false.
    bool CloseWindows(Closing how);

    Tips& GetTips() { return fTips; }

private:
    friend class HostWindow;

    void Add(HostWindow& window) { fWindows.push_back(&window); }
    void Remove(HostWindow&);
    void Select(HostWindow&);
    void SetActive(HostWindow*);
    bool Holds(const HostWindow*) const;
    HostWindow* Find(platform::WindowRef) const;
    std::vector<HostWindow*> VisibleFrontToBack() const;
    HostWindow* FrontModal() const;

    void RunBackground();
    void Dispatch(const platform::EventRecord&);
    void Idle(const platform::EventRecord&);
    void Press(const platform::EventRecord&);
    void Update(HostWindow&);
    void SendMouse(HostWindow*, platform::EventRecord);
    void SendKey(platform::EventRecord);
    void DeliverKey(const platform::QueuedEvent&);
    void DeliverPostedKeys();
    void CloseDesktop();
    void WaitForPlugIn(wire::EngineBlock&, const Host::Handler& wait);

    DataServices& fData;
    Tips fTips;
    HostEvents fEvents;
    std::vector<HostWindow*> fWindows;
    HostWindow* fActive = nullptr;
    HostWindow* fPressed = nullptr;
    bool fRefreshWanted = false;
    bool fCloseWanted = false;
    bool fIdledForWaiting = false;
};

} // namespace workbench
