// The style of the selected cells. The form starts from what every selected cell shares, shows a field in which they
// differ as mixed, and applies on "bOK" only what was changed: each change ticks the apply box of its field.
#pragma once

#include "host/dialogs/VDialQx.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbStyle.h"

class tbTabulon;

class tbStyleDialog : public VDialQx {
public:
    explicit tbStyleDialog(tbTabulon& view);

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    enum ChangeFlags : uint8_t { kWordWrapChanged = 0x80, kTextForcingChanged = 0x40 };

    void _BuildFormatsLists();
    void BuildFiltersList();
    void _UseCurStyle();
    void _UseStandard();
    void _SetVariables();
    void SetFaceVariables();
    void _SetColorVariables();
    void _SetAlignVariables();
    void _SetFormatVariables();
    void SetFilterVariable();
    void EnableValueFormats(bool enabled);
    void _PrepareCheckBox3State(const char* name, uint8_t value);
    void _CheckStandardFace();
    void _BuildPreview();

    bool ChooseColor(const VString& name);
    void ReadFaceBoxes();
    void ChooseAlignment(const VString& name);
    uint16_t CustomFormatOfItem(const char* name, int32_t item);
    void _EditFormats();
    void _EditFilters();
    void Apply();

    tbTabulon& fView;
    tbStyle fSelectionStyle;
    tbStyle fStyle;
    tbFontNameList fFontNames;
    int16_t fBuiltInFormats = 0;
    bool fEvenVariant = true;
    bool fBothVariants = true;
    uint8_t fChanges = 0;
};
