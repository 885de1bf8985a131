// The styles that no cell carries: the document's default style, the style of row and column titles, that of printed
// headers and footers, and the style sheets, which it also creates, renames and deletes. It works on copies of the
// view's lists, and hands them over on "bOK".
#pragma once

#include "host/dialogs/VDialQx.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleSheetList.h"

class tbTabulon;

class tbDefaultStyleDialog : public VDialQx {
public:
    explicit tbDefaultStyleDialog(tbTabulon& view);

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    enum Item : int32_t { kDefaultItem = 1, kHeaderItem = 2, kPrinterItem = 3, kFirstSheetItem = 4 };

    bool IsSheetMode() const { return fSheetID != 0; }
    /// 1 while a style sheet is edited: its pop-ups start with the inherited item.
    int32_t Shift() const { return IsSheetMode() ? 1 : 0; }
    tbStyle& _GetEditedStyle();
    int32_t GetStyleItem();

    void BuildStylesList(int32_t selected);
    void _CreateVariables();
    void _BuildFormatsLists();
    void BuildFiltersList();
    void FillPopUp(const char* name, int16_t list, int16_t firstItem = 0);
    void _SetVariables();
    void SetFaceVariables(const tbStyle& style);
    void SetCellVariables(const tbStyle& style, bool applies);
    void _SetFormatVariables(const tbStyle& style, bool applies);
    void _SetColorVariables(const tbStyle& style);
    void ShowFilter(const tbStyle& style);
    void PrepareBox(const char* name, uint8_t value);
    void _BuildPreview();

    void StoreSheet();
    void ChooseStyle();
    void NewStyle();
    void RenameStyle();
    void DeleteStyle();
    void Restore();
    bool ChooseColor(const VString& name);
    void ChooseFormat(const VString& name);
    void ChooseFilter();
    void EditFormats();
    void EditFilters();
    void Apply();

    tbTabulon& fView;
    tbStyle fDefaultStyle;
    tbStyle fHeaderStyle;
    tbStyle fPrinterStyle;
    tbStyle fSheetStyle;
    uint16_t fSheetID = 0;
    tbCustomFormatList fCustomFormats;
    tbStyleSheetList fStyleSheets;
    tbFontNameList fFontNames;
    tbInputFilterList fInputFilters;
    int16_t fBuiltInFormats = 0;
    bool fEvenVariant = true;
    bool fBothVariants = true;
};
