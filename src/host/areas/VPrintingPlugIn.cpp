#include "host/areas/VPrintingPlugIn.h"

#include "graphics/painters/VPainter.h"
#include "host/package/VPackage.h"
#include "platform/graphics/Ports.h"

#include <utility>

VPrintingPlugIn::VPrintingPlugIn(int32_t selector, AreaParams* params)
    : VRecordPlugIn(selector, params)
{
    gPackage->AddPrintingPlugIn(this);
}

VPrintingPlugIn::~VPrintingPlugIn()
{
    gPackage->RemovePrintingPlugIn(this);
}

void VPrintingPlugIn::DoEngineMessage(AreaParams* params)
{
    const platform::PortScope keptPort(platform::GetGWorld());
    AreaEvent& event = *params->eventRecord;
    switch (event.what) {
    case wire::kAreaBeginBands:
        fFirstBand = true;
        event.message = IsPrintHeightVariable() ? intptr_t{wire::kReplyVariableHeight} : 0;
        break;
    case wire::kAreaRemainingHeight: event.message = GetRemainingPrintHeight(std::exchange(fFirstBand, false)); break;
    case wire::kAreaPrintBand:
        FollowHostRect(*params, RedrawMode::kNone);
        DoPrintBand(MakePainter(platform::GetGWorld(), Medium::kPaper, fLook).get(), fHeight);
        break;
    case wire::kAreaDeinit: gPackage->RemovePrintingPlugIn(this); [[fallthrough]];
    default: HandleRecordEvent(*params);
    }
}
