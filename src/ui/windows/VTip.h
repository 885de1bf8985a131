// Help tips, which the host shows.
#pragma once

#include "core/VObject.h"

class VFrame;
class VPoint;
class VString;

class VTip : public VObject {
public:
    /// At a point of the frame, or where the host chooses when it is null.
    void Open(const VString& text, const VFrame& frame, const VPoint* point = nullptr);
    /// The host takes the tip away by itself; this only says whether the next one waits for its delay.
    void Close(bool mustWait) { fMustWait = mustWait; }
    bool MustWait() const { return fMustWait; }

private:
    bool fMustWait = false;
};

extern VTip* gTip;
