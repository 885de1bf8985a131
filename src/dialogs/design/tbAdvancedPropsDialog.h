// The advanced properties of an area, edited from the host's form editor on six pages, and kept in the form.
#pragma once

#include "dialogs/design/tbAdvancedProperties.h"
#include "host/dialogs/VDialQx.h"

class VPlugInProperties;

class tbAdvancedPropsDialog : public VDialQx {
public:
    explicit tbAdvancedPropsDialog(VPlugInProperties& properties);

    bool DoCreateVariables() override { return true; }
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;
    bool DoDialogOK() override;

private:
    void Show(const tbAdvancedProperties& properties, int32_t page);
    void SetSelectionMode(int32_t mode);
    void SetMask(const char* value, const char* none, std::span<const std::pair<const char*, int32_t>> boxes,
                 int32_t mask);
    int32_t ReadMask(std::span<const std::pair<const char*, int32_t>> boxes);
    void SetPopUpMode(const char* value, const char* popup, int32_t mode, int32_t itemCount);
    void SetSelectionHilite(bool on);
    tbAdvancedProperties Read();

    VPlugInProperties& fProperties;
};
