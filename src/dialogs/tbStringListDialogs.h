// The document's custom formats and its input filters: lists of texts with ids, edited in the same way. Additions and
// deletions are collected, and reach the document on "bOK".
#pragma once

#include "core/strings/VString.h"
#include "host/dialogs/VDialQx.h"

#include <vector>

class VArrayString;
class VArrayValue;
class tbTabulon;

class tbStringListDialog : public VDialQx {
public:
    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoKeyboardAfter(const VString& name, int16_t page, VKeySwitch& key) override;
    void DoSimpleEvent(const VString& name, int16_t page) override;

protected:
    tbStringListDialog(tbTabulon& view, const char* form);

    virtual void ReadList(VArrayString& strings, VArrayValue& ids) const = 0;
    virtual void DeleteFromView(uint16_t id) = 0;
    virtual void AddToView(const VString& text) = 0;

    tbTabulon& fView;

private:
    void ShowSelected();
    void Delete();
    void Apply();

    struct Line {
        VText text;
        uint16_t id = 0; ///< 0 for a text added here.
    };
    std::vector<Line> fLines;
    std::vector<uint16_t> fRemovedIDs;
};

class tbFormatsDialog : public tbStringListDialog {
public:
    explicit tbFormatsDialog(tbTabulon& view);

private:
    void ReadList(VArrayString& strings, VArrayValue& ids) const override;
    void DeleteFromView(uint16_t id) override;
    void AddToView(const VString& text) override;
};

class tbFiltersDialog : public tbStringListDialog {
public:
    explicit tbFiltersDialog(tbTabulon& view);

private:
    void ReadList(VArrayString& strings, VArrayValue& ids) const override;
    void DeleteFromView(uint16_t id) override;
    void AddToView(const VString& text) override;
};
