/*
 * Paints a list area on each update event and passes every other event to the record handling of
 * its base class, while the package keeps the area listed.
 */
#include "host/areas/VOutputPlugIn.h"

#include "graphics/painters/VPainter.h"
#include "host/package/VPackage.h"
#include "platform/graphics/Ports.h"

namespace {

constexpr int32_t kColumnWidth = 40;
constexpr int32_t kLineHeight = 10;
constexpr int32_t kIndent = 5;

} // namespace

VOutputPlugIn::VOutputPlugIn(int32_t selector, AreaParams* params)
    : VRecordPlugIn(selector, params)
{
    gPackage->AddOutputPlugIn(this);
}

VOutputPlugIn::~VOutputPlugIn()
{
    gPackage->RemoveOutputPlugIn(this);
}

void VOutputPlugIn::DoEngineMessage(AreaParams* params)
{
    const platform::PortScope keptPort(platform::GetGWorld());
    switch (params->eventRecord->what) {
    case wire::kAreaUpdate:
        FollowHostRect(*params, RedrawMode::kNone);
        DoPaint(MakePainter(platform::GetGWorld(), Medium::kScreen, fLook).get());
        break;
    // The area leaves the package's list before the base class handles the event. The destructor
    // removes it again, so a second removal must do no harm.
    case wire::kAreaDeinit: gPackage->RemoveOutputPlugIn(this); [[fallthrough]];
    default: HandleRecordEvent(*params);
    }
}

void VOutputPlugIn::DoPaint(VPainter* painter)
{
    painter->EraseVRect(0, 0, fWidth, fHeight);
    painter->FrameVRect(0, 0, fWidth, fHeight);
    VText text;
    // Each label names its cell's corner: the cell at 40, 10 reads "40 10" and is drawn from 45,
    // 20.
    for (int32_t y = 0; y < fHeight; y += kLineHeight) {
        for (int32_t x = 0; x < fWidth; x += kColumnWidth) {
            text.FromLong(x);
            text.AppendUniChar(u' ');
            text.AppendLong(y);
            painter->SetTextPos(x + kIndent, y + kLineHeight);
            painter->DrawText(text);
        }
    }
}
