/*
 * Carries a form editor's requests to a plug-in as area events and reads the answers from the
 * fields of the reply. Most requests have two codes, and the object's lifetime picks which one
 * goes out. A lasting object announces itself on construction and takes its leave on destruction,
 * while a per-event one does neither. Edited properties end up in the spec, from where later
 * descriptions and the caller take them.
 */
#include "workbench/areas/DesignArea.h"

#include <utility>

namespace workbench {

using namespace platform;

DesignArea::DesignArea(AreaDriver& driver, AreaSpec spec, WindowRef window, Life life)
    : AreaLink(driver, std::move(spec))
    , fWindow(window)
    , fLife(life)
{
    wire::AreaDescription description = DescribeToEditor();
    if (fLife == Life::kLasting)
        Send(wire::kAreaDesignInit, wire::kAreaDesignInit, 0, wire::ToParam(&description));
}

DesignArea::~DesignArea()
{
    // Pairs with the init event of the constructor; a per-event object sent none.
    if (fLife == Life::kLasting && IsOpen())
        Send(wire::kAreaDesignDeinit, wire::kAreaDesignDeinit, 0);
}

bool DesignArea::Paint(GrafPtr port)
{
    wire::AreaDescription description = DescribeToEditor();
    description.port = port;
    const PortScope current(port);
    const ClipScope clip(fSpec.bounds);
    const uint16_t code = fLife == Life::kLasting ? wire::kAreaDesignPaint : wire::kAreaDesignPaintOnce;
    const wire::AreaEvent event{code, 0, wire::ToParam(&description), InterprocessMark(), uint16_t(fSpec.table)};
    return Deliver(event, port).message == wire::kReplyPainted;
}

bool DesignArea::HasProperties()
{
    return Send(wire::kAreaHasProperties, wire::kAreaHasPropertiesOnce, 0).message == wire::kReplyHasProperties;
}

bool DesignArea::EditProperties()
{
    if (!HasProperties())
        return false;
    wire::AreaDescription description = DescribeToEditor();
    // The plug-in answers by putting another pointer into the description, so an unchanged one
    // means that the properties stay as they are.
    const char* given = description.properties;
    const wire::AreaEvent reply =
        Send(wire::kAreaEditProperties, wire::kAreaEditPropertiesOnce, wire::ToParam(&description));
    if (description.properties == given)
        return false;

    // A new pointer without the done answer empties the properties. The text is copied before the
    // plug-in is told to dispose of its buffer.
    const bool hasResult = reply.modifiers == wire::kAnswerDone;
    fSpec.properties = hasResult ? std::string(description.properties, size_t(description.propertiesSize)) : "";
    if (description.properties)
        Send(wire::kAreaDisposeProperties, wire::kAreaDisposePropertiesOnce, wire::ToParam(description.properties));
    return hasResult;
}

int16_t DesignArea::GetToolIcon()
{
    const wire::AreaEvent reply = Send(wire::kAreaToolIcon, wire::kAreaToolIcon, 0);
    // The icon's number travels in `when`, and counts only if the plug-in has put the event's own
    // code into `message`.
    return reply.message == wire::kAreaToolIcon ? static_cast<int16_t>(reply.when) : 0;
}

wire::AreaDescription DesignArea::DescribeToEditor()
{
    wire::AreaDescription description = Describe();
    description.window = fWindow;
    return description;
}

wire::AreaEvent DesignArea::Send(wire::AreaEventCode lasting, wire::AreaEventCode once, intptr_t message, intptr_t when)
{
    return Deliver({fLife == Life::kLasting ? lasting : once, message, when, InterprocessMark(), 0},
                   fWindow ? GetWindowPort(fWindow) : GetGWorld());
}

} // namespace workbench
