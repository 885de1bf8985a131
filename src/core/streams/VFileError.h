// The record of one system error behind a failed file operation.
#pragma once

#include "core/VObject.h"
#include "core/strings/VString.h"

// Carries one failure in three forms, the system's number, the toolbox's code and a text; the
// setters are independent, so whoever fills a record, as MapFileError does, must keep the three in
// agreement.
class VFileError : public VObject {
public:
    void SetOSError(int32_t error) { fOSError = error; }
    void SetVError(VError error) { fVError = error; }
    void SetFullDescription(const VString& text) { fFullDescription.FromVString(text); }

    int32_t GetOSError() const { return fOSError; }
    VError GetVError() const { return fVError; }
    const VString& GetFullDescription() const { return fFullDescription; }

private:
    VText fFullDescription;
    int32_t fOSError = 0;
    VError fVError = kNoError;
};
