// The document's named styles. A style whose base style is a sheet's id takes from it what it leaves unset.
#pragma once

#include "model/styles/tbNamedList.h"
#include "model/styles/tbStyle.h"

class tbStyleSheet : public tbNamedRecord<40> {
public:
    using tbNamedRecord::tbNamedRecord;

    const tbStyle& GetStyle() const { return fStyle; }
    void SetStyle(const tbStyle& style) { fStyle = style; }

    void ToStream(VStream* stream) const;
    void FromStream(VStream* stream);

private:
    tbStyle fStyle;
};

class tbStyleSheetList : public tbNamedList<tbStyleSheet, 1, kIDUnset> {
public:
    /// `kIDUnset` for none.
    uint16_t FindStyleSheet(const VString& name) const { return FindText(name); }
    uint16_t AddStyleSheet(const VString& name) { return AddText(name); }
    void DeleteStyleSheet(uint16_t id) { DeleteID(id); }
    void SetStyleSheetName(uint16_t id, const VString& name) { SetText(id, name); }
    void SetStyleSheetStyle(uint16_t id, const tbStyle& style);
    /// False, and the style stays, for an unknown id.
    bool GetStyleSheetStyle(uint16_t id, tbStyle& style) const;
    tbStyleSheet* LockAndFindStyleSheet(uint16_t id) const { return LockAndFind(id); }
    /// 0 for a position outside the list.
    uint16_t GetNthStyleSheetID(int32_t position) const { return GetNth(position).GetID(); }
    void GetStyleSheets(VArrayString& names, VArrayValue* ids = nullptr) const { GetTexts(names, ids); }
};
