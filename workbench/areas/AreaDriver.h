// Knows the areas that are on the screen, and serves what they ask of their windows: the focus, the title, the page,
// and drags from one to another.
#pragma once

#include "workbench/areas/DragAndDrop.h"
#include "workbench/host/Host.h"

namespace workbench {

class Area;
class PlugIn;
struct DataServices;

class AreaDriver {
public:
    AreaDriver(Host& host, DataServices& data, PlugIn& plugIn);
    AreaDriver(const AreaDriver&) = delete;
    AreaDriver& operator=(const AreaDriver&) = delete;

    /// Null for an area that is closed or off screen.
    Area* Find(wire::AreaRef) const;
    /// The area that shows at a global point.
    Area* FindAt(platform::Point where) const;

    Host& GetHost() const { return fHost; }
    DataServices& GetData() const { return fData; }
    PlugIn& GetPlugIn() const { return fPlugIn; }
    int16_t GetLook() const;

private:
    friend class Area;
    friend class AreaLink;

    void Add(Area& area) { fAreas.push_back(&area); }
    void Forget(wire::AreaRef);

    void GiveFocus(wire::EngineBlock&) const;
    void GetCurrentPage(wire::EngineBlock&) const;

    Host& fHost;
    DataServices& fData;
    PlugIn& fPlugIn;
    std::vector<Area*> fAreas;
    DragAndDrop fDragAndDrop{fHost, *this};
};

} // namespace workbench
