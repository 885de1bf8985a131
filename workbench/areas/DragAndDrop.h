// Drags from one area to another, or within one. An area gets a drag only when it accepts its kind of content and
// one of the signatures that the source offers.
#pragma once

#include "platform/graphics/Types.h"
#include "wire/AreaEvents.h"

#include <map>
#include <vector>

namespace wire {
struct EngineBlock;
}

namespace workbench {

class AreaDriver;
class Host;

class DragAndDrop {
public:
    DragAndDrop(Host& host, AreaDriver& driver);

    void Forget(wire::AreaRef area) { fProperties.erase(area); }

private:
    wire::DragDropProperties* PropertiesOf(wire::AreaRef);
    void SetProperties(wire::EngineBlock&);
    void GetObjectProperties(wire::EngineBlock&);

    void Run(wire::EngineBlock&);
    void Begin(wire::AreaRef source, uint32_t content);
    void MoveTo(platform::Point where);
    wire::AreaRef FindTarget(platform::Point where);
    void Hilite(wire::HiliteAction, platform::Point where);
    bool Drop();

    AreaDriver& fDriver;
    std::map<wire::AreaRef, std::vector<uint8_t>> fProperties;

    // The drag under way, or the last one.
    wire::DropInfoBlock fInfo{};
    std::vector<uint8_t> fSourceProperties;
    wire::AreaRef fTarget = 0;
    platform::Rect fTriggerRect{};
    platform::Point fLastPoint{};
};

} // namespace workbench
