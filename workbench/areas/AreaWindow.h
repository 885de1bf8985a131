// A window of the host that holds areas: an external window, which one area fills, or a table's form with named ones.
#pragma once

#include "workbench/areas/Area.h"

#include <memory>
#include <vector>

namespace workbench {

class Workbench;

struct WindowSpec {
    std::string title{}; ///< UTF-8. An area in an external window takes it as its own, and may change it.
    /// Of the content, global. Without any, the window fills the screen and follows its size.
    platform::Rect bounds{};
};

/// One area at a time has the focus: the first that accepts it, then whichever is clicked or reached with Tab.
class AreaWindow final : public HostWindow {
public:
    /// Shows the window, still empty.
    AreaWindow(Workbench& workbench, const WindowSpec& spec);
    /// Closes its areas unconditionally.
    ~AreaWindow() override;

    /// Opens an area, which fills the window and follows its size unless it has bounds. `AddArea()` makes this an
    /// external window. The area lives as long as this object. Throws PlugInError when the plug-in makes none.
    Area& AddArea(AreaSpec spec = {});

    /// Asks each area in turn; those before one that refuses are closed. When it is called from within an event of
    /// one of the areas, or a language command, it answers false and the window closes as soon as that is over.
    bool Close(Closing how) override;

    /// A copy, since an event can lead to another area being added.
    std::vector<Area*> OpenAreas() const;
    Area* GetFocus() const { return fFocus && fFocus->IsOpen() ? fFocus : nullptr; }
    /// Null takes the focus away. False when the area that has it holds on to it.
    bool SetFocus(Area* area);

    /// False when the area that has the focus holds on to it.
    bool ShowPage(int16_t page);

    /// After a change of the current record: the areas that are linked to a field read their documents from it.
    void LoadRecord();
    /// Has them write their documents into the current record, and saves that. False when it can't be saved.
    bool SaveRecord();

private:
    void OnMouse(const platform::EventRecord&) override;
    void OnKey(const platform::EventRecord&) override;
    void OnIdle(const platform::EventRecord&, bool underMouse) override;
    void OnUpdate() override;
    void OnResize() override;
    void OnActivate(bool active) override;
    void OnRefresh() override;

    Area* AreaAt(platform::Point where) const;
    void MoveFocus(bool forward);
    void GrantFocus(Area&);

    AreaDriver& fDriver;
    std::vector<std::unique_ptr<Area>> fAreas;
    std::vector<Area*> fFilling;
    Area* fFocus = nullptr;
    Area* fPressed = nullptr;
    int16_t fPage = kFirstPage;
    bool fActive = false;
    std::optional<Closing> fPendingClose;
};

} // namespace workbench
