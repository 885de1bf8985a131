// A form of the host, run as a modal dialog.
// TODO: only what the areas and the tool-bar dialog call is declared; the rest comes with the forms.
#pragma once

#include "core/VObject.h"
#include "host/engine/HostTypes.h"

class VFrame;
class VPlugIn;
class VString;

class VDialQx : public VObject {
public:
    VDialQx(VFrame* owner, const char* formName, bool flag = true);
    ~VDialQx() override;

    /// True when the form was accepted.
    bool RunModal(uint32_t tag = 0, int16_t mode = 1);
    void RefreshVariables();
    /// Declares a form object that holds an area.
    void NewPlugIn(const char* name);
    void AddPlugIn(VPlugIn* area);

    virtual bool DoCreateVariables() { return true; }
    virtual VPlugIn* DoCreatePlugIn(const VString& /*name*/, AreaParams*) { return nullptr; }
    virtual bool DoPlugInCommand(VObject* /*sender*/, int32_t /*command*/, intptr_t /*parameter*/) { return false; }
};
