/*
 * Carries events to the plug-in, or to the handler in the spec if there is one. `Describe` gathers
 * what a new area is told, and `Create` sends it as the first event. The receiver writes its
 * reference straight into `fSlot`, which makes the link open until `Forget` sets it back to 0.
 */
#include "workbench/areas/AreaLink.h"

#include "workbench/areas/AreaDriver.h"
#include "workbench/host/DataServices.h"
#include "workbench/plugin/PlugIn.h"

#include <utility>

namespace workbench {

namespace {

constexpr intptr_t kNoTable = -1;

} // namespace

AreaLink::AreaLink(AreaDriver& driver, AreaSpec spec)
    : fDriver(driver)
    , fSpec(std::move(spec))
{
}

wire::AreaEvent AreaLink::Deliver(wire::AreaEvent event, platform::GrafPtr port)
{
    // Rectangle and name are copies made for each event, so what the receiver changes in them is
    // lost. Only the event and the slot carry anything back.
    wire::AreaRect rect{fSpec.bounds.top, fSpec.bounds.left, fSpec.bounds.bottom, fSpec.bounds.right};
    wire::String255 name{};
    name.Assign(VariableName(fSpec.name).name);
    wire::AreaParams params{&event, &rect, &name, &fSlot};

    const platform::PortScope current(port);
    // Serves as a guard that lowers the depth on every way out, exceptions included. It is a count
    // because events can nest: an event sent from within another makes it 2, and the area stays
    // busy until both are done.
    const std::unique_ptr<int, void (*)(int*)> busy(&++fDepth, [](int* depth) { --*depth; });
    if (fSpec.handler)
        fSpec.handler(params);
    else
        fDriver.GetPlugIn().Call(fSpec.selector, &params);
    return event;
}

wire::AreaDescription AreaLink::Describe()
{
    wire::AreaDescription description{};
    description.version = static_cast<int16_t>(fDriver.GetHost().GetSettings().version);
    description.properties = fSpec.properties.empty() ? nullptr : fSpec.properties.data();
    description.propertiesSize = static_cast<int32_t>(fSpec.properties.size());
    description.page = fSpec.page;
    description.table = fSpec.table;
    description.lookPlusOne = static_cast<int16_t>(fDriver.GetLook() + 1);
    description.interprocess = VariableName(fSpec.name).interprocess;
    return description;
}

wire::AreaPoint AreaLink::InterprocessMark() const
{
    return {VariableName(fSpec.name).interprocess, fSpec.page};
}

uint16_t AreaLink::Create(wire::AreaDescription description, platform::GrafPtr port)
{
    wire::AreaEvent event{wire::kAreaInitDescribed, wire::ToParam(&description), 0, InterprocessMark(), 0};
    // The older event has no description, so its fields carry the essentials: the table in `when`,
    // with -1 for none, and `onScreen` in `modifiers`. Only a printing area still gets the
    // description's address.
    if (!fSpec.described) {
        event.what = wire::kAreaInit;
        event.message = description.printing ? event.message : 0;
        event.when = fSpec.table > 0 ? fSpec.table : kNoTable;
        event.modifiers = description.onScreen;
    }
    return Deliver(event, port).modifiers;
}

void AreaLink::Forget()
{
    // The slot is 0 before the driver is called, since the driver drops the areas that are no
    // longer open.
    fDriver.Forget(std::exchange(fSlot, 0));
}

} // namespace workbench
