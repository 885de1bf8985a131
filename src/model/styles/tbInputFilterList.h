// The document's input filters: patterns that restrict what may be typed into a cell, which styles name by id.
#pragma once

#include "model/styles/tbNamedList.h"

class tbInputFilter : public tbNamedRecord<60> {
public:
    using tbNamedRecord::tbNamedRecord;
};

class tbInputFilterList : public tbNamedList<tbInputFilter, 1, 0> {
public:
    /// 0 for none.
    uint16_t FindInputFilter(const VString& filter) const { return FindText(filter); }
    uint16_t AddInputFilter(const VString& filter) { return AddText(filter); }
    bool GetInputFilterString(uint16_t id, VString& filter) const { return GetText(id, filter); }
    tbInputFilter* LockAndFindInputFilter(uint16_t id) const { return LockAndFind(id); }
    void GetInputFilters(VArrayString& filters, VArrayValue* ids = nullptr) const { GetTexts(filters, ids); }
};
