/*
 * Makes a plug-in's area for a single record, and has it save, draw or print that through events.
 * Drawing lends the area other bounds for the length of one event. Printing first starts the
 * bands, then alternates between drawing one on a new page and asking how much height is left.
 */
#include "workbench/areas/RecordAreas.h"

#include "platform/base/Saturate.h"
#include "platform/printing/PrintSession.h"

#include <utility>

namespace workbench {

using namespace platform;

RecordArea::RecordArea(AreaDriver& driver, AreaSpec spec, bool printing)
    : AreaLink(driver, std::move(spec))
{
    wire::AreaDescription description = Describe();
    description.printing = printing;
    Create(description, GetGWorld());
}

RecordArea::~RecordArea()
{
    if (!IsOpen())
        return;
    Send(wire::kAreaDeinit);
    Forget();
}

void RecordArea::SaveRecord()
{
    Send(wire::kAreaSaveRecord);
}

wire::AreaEvent RecordArea::Send(wire::AreaEventCode code, GrafPtr port)
{
    const wire::AreaEvent event{code, 0, 0, {}, 0};
    // A closed area gets nothing, and the event comes back as its own reply, with a message of 0.
    return IsOpen() ? Deliver(event, port) : event;
}

void RecordArea::Draw(wire::AreaEventCode code, GrafPtr port, const Rect& bounds)
{
    const PortScope current(port);
    const ClipScope clip(bounds);
    // The event has no rectangle of its own, so the spec holds the band's bounds while it is
    // delivered and gets the form's back afterwards.
    const Rect onForm = std::exchange(fSpec.bounds, bounds);
    Send(code, port);
    fSpec.bounds = onForm;
}

bool PrintingArea::BeginBands()
{
    return Send(wire::kAreaBeginBands).message == wire::kReplyVariableHeight;
}

int32_t PrintingArea::GetRemainingHeight()
{
    return Saturate<int32_t>(Send(wire::kAreaRemainingHeight).message);
}

int32_t PrintingArea::Print(const PageFormat& format, const std::string& path)
{
    const std::unique_ptr<PrintSession, decltype(&PMRelease)> session(PMCreateSession(), PMRelease);
    PrintSettings settings;
    settings.destinationPath = path;
    if (!IsOpen() || PMSessionBeginDocument(session.get(), settings) != PrintError::None)
        return 0;

    const bool isVariable = BeginBands();
    int32_t remaining = GetRemainingHeight();
    int32_t pages = 0;
    // With paper from 0 to 700, an area at 500 and a variable height of 900, the first band is 500
    // to 700. If 700 then remain, the second is 0 to 700 and the last.
    Rect band = fSpec.bounds;
    while (PMSessionBeginPage(session.get(), format) == PrintError::None) {
        const GrafPtr page = PMSessionGetGraphicsContext(session.get());
        const Rect paper = GetPortBounds(page);
        if (pages++ > 0)
            band.top = paper.top;
        // The sum is made in 64 bits, as the remaining height can be close to the 32-bit limit.
        if (isVariable)
            band.bottom = ClampCoordinate(std::min<int64_t>(paper.bottom, int64_t{band.top} + remaining));
        PrintBand(page, band);
        PMSessionEndPage(session.get());
        // An area goes on asking for its margins after its last line.
        if (band.Height() >= remaining)
            break;

        // An area that a whole page doesn't bring any further would never end.
        const int32_t before = std::exchange(remaining, isVariable ? GetRemainingHeight() : 0);
        // An area of fixed height has nothing remaining and ends after one page. The first page is
        // exempt from the check for progress, since the area may start too low on it to fit
        // anything.
        if (remaining <= 0 || (remaining >= before && pages > 1))
            break;
    }
    return PMSessionEndDocument(session.get()) == PrintError::None ? pages : 0;
}

} // namespace workbench
