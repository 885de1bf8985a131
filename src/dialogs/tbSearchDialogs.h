// Searching an area by text and by style, and replacing both. The criteria of the last use are kept for the whole
// run of the plug-in, so that the next dialog opens with them and search-next and replace-next repeat them.
#pragma once

#include "core/strings/VString.h"
#include "core/utilities/StdColor.h"
#include "host/dialogs/VDialQx.h"
#include "sheetview/search/SearchRequests.h"

#include <memory>
#include <string>

class tbTabulon;

/// The parts of a style that a search looks for or a replacement puts.
struct tbSavedStyle {
    uint16_t fFontID = 0;
    uint16_t fSize = 0;
    uint8_t fFace = 0; ///< A FaceBlock's bits.
    RGBLong fEvenBackColor = 0;
    RGBLong fOddBackColor = 0;
    RGBLong fEvenTextColor = 0;
    RGBLong fOddTextColor = 0;
    uint16_t fNumericFormat = 0;
    uint16_t fStringFormat = 0;
    uint16_t fDateTimeFormat = 0;
    uint16_t fBooleanFormat = 0;
    uint16_t fPictureFormat = 0;

    tbStyle ToStyle() const;
};

struct tbSearchCriteria {
    VStr<255> fFind;
    tbSavedStyle fStyle;
    tbSearchTextFlags fTextFlags;
    tbSearchStyleFlags fStyleFlags;
};

struct tbReplaceCriteria {
    VStr<255> fReplace;
    tbSavedStyle fStyle;
};

/// The criteria of the last search and replacement, for the whole run of the plug-in.
extern tbSearchCriteria gSearch;
extern tbReplaceCriteria gReplace;

/// What the search and replace dialogs share: the style objects, found by a stem and an infix.
class tbFindDialog : public VDialQx {
public:
    /// Both are cleared when the package starts.
    static tbSearchCriteria& Search();
    static tbReplaceCriteria& Replace();

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

protected:
    tbFindDialog(tbTabulon& view, const char* form);

    /// "ar" + infix + "FontNames"; radios have their own letter for each set.
    struct Names {
        std::string infix;
        char widthRadio;
        tbSavedStyle& style;

        std::string operator()(const char* kind, const char* stem) const { return kind + infix + stem; }
    };

    virtual bool HandleButton(const VString& name) = 0;
    void FillStylePopUps(const Names& names);
    void _SetVariables(const Names& names);
    bool HandleStyleObject(const Names& names, const VString& name);
    void SaveCriteria(const char* replaceObject);

    tbTabulon& fView;
    int16_t fBuiltInFormats = 0;
    int16_t fCustomFormats = 0;
    std::vector<Names> fNames;
};

class tbSearchDialog : public tbFindDialog {
public:
    explicit tbSearchDialog(tbTabulon& view);

    /// Clears the saved criteria.
    static void Init();
    static bool CanSearchNext();
    /// Selects the next match from the current cell on, around the sheet; beeps when there is none.
    static void SearchNext(tbTabulon& view);

private:
    bool HandleButton(const VString& name) override;
};

class tbReplaceDialog : public tbFindDialog {
public:
    explicit tbReplaceDialog(tbTabulon& view);

    static bool CanReplaceNext();
    static void ReplaceNext(tbTabulon& view);

private:
    bool HandleButton(const VString& name) override;
    void ReplaceAll(tbReplaceText* text, const tbReplaceStyle* style);
};
