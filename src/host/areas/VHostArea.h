// The reference by which the host and its language name an area of any kind. A reference is never 0 and never used
// again, so one that comes from outside either finds its own area or finds nothing.
#pragma once

#include "wire/Layout.h"

class VFrame;

/// A second base of the frames that are areas.
class VHostArea {
public:
    VHostArea(const VHostArea&) = delete;
    VHostArea& operator=(const VHostArea&) = delete;

    wire::AreaRef GetAreaRef() const { return fAreaRef; }
    /// Null unless such an area is alive.
    static VFrame* FindArea(wire::AreaRef reference);

protected:
    explicit VHostArea(VFrame* frame);
    ~VHostArea();

private:
    wire::AreaRef fAreaRef;
};
