// What every kind of area has on the host's side: a description, a rectangle, a slot, and a way to send it events.
#pragma once

#include "platform/graphics/Ports.h"
#include "wire/AreaEvents.h"

#include <functional>
#include <string>

namespace workbench {

class AreaDriver;

/// The package's first kind of area, the spreadsheet.
constexpr int32_t kFirstAreaKind = 1;

struct AreaSpec {
    /// Of its variable, in Mac Roman, with "<>" before an interprocess one. An area without a name has no variable.
    std::string name{};
    platform::Rect bounds{}; ///< In its window or port.
    /// The table whose form it stands on. With 0 it takes itself to be alone in an external window.
    int16_t table = 0;
    int16_t page = 1;         ///< 0 shows it on every page.
    std::string properties{}; ///< As `DesignArea::GetProperties` gave them.
    int32_t selector = kFirstAreaKind;
    /// False makes it with the older event, which carries no description and so no properties.
    bool described = true;
    /// Takes the events in the package's place, as the handler of an area in a dialog does. No variable is set then.
    std::function<void(wire::AreaParams&)> handler{};
};

class AreaLink {
public:
    AreaLink(const AreaLink&) = delete;
    AreaLink& operator=(const AreaLink&) = delete;

    /// 0 before the area is made and after it is closed.
    wire::AreaRef GetRef() const { return fSlot; }
    bool IsOpen() const { return fSlot != 0; }
    const AreaSpec& GetSpec() const { return fSpec; }
    const platform::Rect& GetBounds() const { return fSpec.bounds; }

    /// Whether the plug-in is dealing with an event of this area at the moment.
    bool IsBusy() const { return fDepth > 0; }

protected:
    AreaLink(AreaDriver& driver, AreaSpec spec);
    ~AreaLink() = default;

    /// Sends the event with `port` current, and answers the record as the area left it.
    wire::AreaEvent Deliver(wire::AreaEvent event, platform::GrafPtr port);

    /// It points at the properties in `fSpec`.
    wire::AreaDescription Describe();

    /// Sends the event that makes the area, and answers the area's `wire::AreaAnswer`.
    uint16_t Create(wire::AreaDescription description, platform::GrafPtr port);

    /// Drops what the host keeps for the area, which has gone.
    void Forget();

    wire::AreaPoint InterprocessMark() const;

    AreaDriver& fDriver;
    AreaSpec fSpec;

private:
    wire::AreaRef fSlot = 0;
    int fDepth = 0;
};

} // namespace workbench
