// What the design, output and printing areas share: they are plain frames, without bars or focus, that have a name,
// a variable and a document manager.
#pragma once

#include "core/strings/VString.h"
#include "host/areas/VHostArea.h"
#include "host/areas/VPlugInDocMgr.h"
#include "host/engine/HostTypes.h"
#include "ui/frames/VFrame.h"

namespace platform {
class Port;
}

class VPassivePlugIn : public VFrame, public VHostArea {
public:
    /// Both make the document manager on first need. It stays null when DoCreateDocMgr gives none.
    void CheckDocMgr() const;
    VPlugInDocMgr* GetDocMgr() const;

    /// `data` is the properties block that the form keeps, or null; it stays the host's.
    virtual void DoInit(char* /*data*/, int32_t /*size*/) {}
    virtual void DoDeInit() {}
    virtual std::unique_ptr<VPlugInDocMgr> DoCreateDocMgr() const;

    /// The position is the one in the host's port.
    void SetPos(int32_t x, int32_t y, RedrawMode mode) override;

protected:
    VPassivePlugIn(int32_t selector, AreaParams* params);

    enum class Medium { kScreen, kPaper };

    /// A painter for the medium, or a picture recorder while the port is recording, with its origin at the area.
    std::unique_ptr<VPainter> MakePainter(platform::Port* port, Medium medium, StdLook look) const;
    bool HandlesProperties() const;
    void FollowHostRect(const AreaParams& params, RedrawMode mode);

    VStr<40> fName;
    VStr<40> fVariableName;
    bool fInterprocess = false;
    int16_t fTable = 0;

private:
    mutable std::unique_ptr<VPlugInDocMgr> fDocMgr;
};
