// The small dialogs of an area: its preferences, the document's information, which parts of the cells an operation
// takes, the version of the plug-in, and the warning before an earlier product's document is converted.
#pragma once

#include "core/utilities/StdColor.h"
#include "host/dialogs/VDialQx.h"
#include "model/SheetTypes.h"

class tbTabulon;

/// Scroll bars, the size of the sheet, grid lines, pictures and automatic sizes; applied on "bOK".
class tbPrefsDialog : public VDialQx {
public:
    static constexpr int32_t kLargestCount = 0x1000000;

    explicit tbPrefsDialog(tbTabulon& view);

    bool DoCreateVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    void ShowView();
    void ShowStandard();
    static int32_t LargestCount(int32_t current);
    void KeepCountInBounds(const char* name, int32_t current);
    void Apply();

    tbTabulon& fView;
    RGBLong fGridColor = 0;
};

/// The five texts of the document's information; its stamps are only shown.
class tbDocInfoDialog : public VDialQx {
public:
    explicit tbDocInfoDialog(tbTabulon& view);

    bool DoCreateVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    tbTabulon& fView;
};

/// Values, formulas, formats and borders: which of them a cut, a paste or a clearing takes.
class tbClipBoardDialog : public VDialQx {
public:
    /// `prompt` is an item of the messages: kCutPrompt, kPasteSpecialPrompt or kClearPrompt.
    tbClipBoardDialog(tbTabulon& view, int16_t prompt);

    void GetSettings(bool& values, bool& formulas, bool& formats, bool& borders) const;

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

private:
    tbTabulon& fView;
    int16_t fPrompt;
    bool fValues = true;
    bool fFormulas = true;
    bool fFormats = true;
    bool fBorders = true;
};

/// Shows the long version string of the plug-in's 'vers' 1.
class tbAboutDialog : public VDialQx {
public:
    tbAboutDialog();

    bool DoSetVariables() override;
};

/// Warns that an earlier product's document will be stored in this one's format.
class tbNumaConvertDocDialog : public VDialQx {
public:
    explicit tbNumaConvertDocDialog(VFrame* owner);

    /// Read after an accepted run.
    bool DoNotWarnAgain() const { return fDoNotWarnAgain; }

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    bool DoDialogOK() override;

private:
    bool fDoNotWarnAgain = false;
};
