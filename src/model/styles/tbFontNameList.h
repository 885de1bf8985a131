// The document's font names, which styles name by id.
#pragma once

#include "model/styles/tbNamedList.h"

class tbFontName : public tbNamedRecord<60> {
public:
    using tbNamedRecord::tbNamedRecord;
};

struct tbMacFont {
    uint16_t fNumber = 0;
    uint16_t fFontID = 0;
};

/// Which Mac font number became which id, by ascending number.
class tbMacFontList : public VArrayListOf<tbMacFont> {
public:
    /// The font's id, or 0. `position` receives where the number is, or belongs.
    uint16_t FindMacFont(uint16_t number, int32_t* position = nullptr) const;
    void AddMacFont(uint16_t number, uint16_t fontID, int32_t position) { AddNth({number, fontID}, position); }
};

class tbFontNameList : public tbNamedList<tbFontName, 1, 0> {
public:
    tbFontNameList() = default;
    /// The Mac font numbers are neither copied nor stored.
    tbFontNameList(const tbFontNameList& other);
    tbFontNameList& operator=(const tbFontNameList& other);

    /// 0 for none.
    uint16_t FindFontName(const VString& name) const { return FindText(name); }
    uint16_t AddFontName(const VString& name) { return AddText(name); }
    /// Adds the system's name for the font number.
    uint16_t AddMacFont(uint16_t number);
    bool GetFontName(uint16_t id, VString& name) const { return GetText(id, name); }
    tbFontName* LockAndFindFontName(uint16_t id) const { return LockAndFind(id); }

    void Destroy(ListDestroy mode) override;

private:
    tbMacFontList fMacFonts;
};
