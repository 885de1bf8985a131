// A document of the text input services. The platform delivers whole Unicode characters with its key events, so a
// document has no state there.
#pragma once

#include "core/VObject.h"

class VTSMTEDoc : public VObject {
public:
    explicit VTSMTEDoc(bool forTextEngine)
        : fForTextEngine(forTextEngine)
    {
    }
    ~VTSMTEDoc() override
    {
        if (sCurrentTSMDoc == this)
            sCurrentTSMDoc = nullptr;
    }

    bool IsForTextEngine() const { return fForTextEngine; }

    static inline VTSMTEDoc* sCurrentTSMDoc = nullptr;

private:
    bool fForTextEngine;
};
