/*
 * Gives the simpler kinds of area their identity, place, painter and document manager. The
 * position in the host's port is kept in fWindowX and fWindowY, and MakePainter adds it as an
 * offset, so painting code counts from the area's own corner.
 */
#include "host/areas/VPassivePlugIn.h"

#include "graphics/painters/VPictureRecorder.h"
#include "graphics/painters/VPrinterPainter.h"
#include "graphics/painters/VScreenPainter.h"
#include "host/areas/AreaEventRecords.h"
#include "host/engine/HostCalls.h"
#include "host/package/VPackage.h"
#include "platform/graphics/Pictures.h"

VPassivePlugIn::VPassivePlugIn(int32_t selector, AreaParams* params)
    : VFrame(nullptr)
    , VHostArea(this)
{
    SetID(gPackage->GetPackageID() + selector);
    gPackage->GetPlugInName(fName, selector);
    if (params->objectName)
        GetText(fVariableName, *params->objectName);
    if (params->areaRect)
        FollowHostRect(*params, RedrawMode::kNone);
}

void VPassivePlugIn::CheckDocMgr() const
{
    if (fDocMgr)
        return;
    // The table, variable and interprocess flag are handed over once, so they must be set before
    // the first call. A null result isn't remembered, and the next call asks again.
    fDocMgr = DoCreateDocMgr();
    if (fDocMgr)
        fDocMgr->Init(fTable, fVariableName, fInterprocess);
}

VPlugInDocMgr* VPassivePlugIn::GetDocMgr() const
{
    CheckDocMgr();
    return fDocMgr.get();
}

std::unique_ptr<VPlugInDocMgr> VPassivePlugIn::DoCreateDocMgr() const
{
    return std::make_unique<VPlugInDocMgr>();
}

bool VPassivePlugIn::HandlesProperties() const
{
    return GetDocMgr() && fDocMgr->CanHandlePlugInProperties();
}

void VPassivePlugIn::SetPos(int32_t x, int32_t y, RedrawMode mode)
{
    if (x == fWindowX && y == fWindowY)
        return;
    fWindowX = x;
    fWindowY = y;
    // The frame's own origin stays 0, 0; otherwise the offset that MakePainter adds would be
    // counted on top of it.
    fX = fY = 0;
    Redraw(mode);
}

void VPassivePlugIn::FollowHostRect(const AreaParams& params, RedrawMode mode)
{
    const VRect rect = ToVRect(*params.areaRect);
    SetCoords(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight(), mode);
}

std::unique_ptr<VPainter> VPassivePlugIn::MakePainter(platform::Port* port, Medium medium, StdLook look) const
{
    std::unique_ptr<VPainter> painter;
    // Recording goes before the medium: a port that is recording gets a picture recorder even for
    // kPaper.
    if (platform::IsPortPictureBeingDefined(port))
        painter = std::make_unique<VPictureRecorder>(port);
    else if (medium == Medium::kPaper)
        painter = std::make_unique<VPrinterPainter>(port);
    else
        painter = std::make_unique<VScreenPainter>(port);
    painter->SetLook(look);
    painter->AddOffset(fWindowX, fWindowY);
    return painter;
}
