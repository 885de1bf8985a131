// What the output and printing areas share: each lives for the document of one host record.
#pragma once

#include "host/areas/VPassivePlugIn.h"

class VRecordPlugIn : public VPassivePlugIn {
public:
    /// The host process that made the area.
    int16_t GetTaskID() const { return fTaskID; }

protected:
    VRecordPlugIn(int32_t selector, AreaParams* params);

    /// The events of the area's life and of its record. Any other is answered as not handled.
    void HandleRecordEvent(AreaParams& params);

private:
    void Start(AreaParams& params, const wire::AreaDescription* description);

    int16_t fTaskID;
};
