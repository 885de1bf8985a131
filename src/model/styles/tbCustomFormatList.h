// The document's own display patterns, which numeric, string and boolean formats name by id.
#pragma once

#include "model/styles/tbFormat.h"
#include "model/styles/tbNamedList.h"

class tbCustomFormat : public tbNamedRecord<40> {
public:
    using tbNamedRecord::tbNamedRecord;
};

class tbCustomFormatList : public tbNamedList<tbCustomFormat, tbFormat::kFirstCustom, 0> {
public:
    /// 0 for none.
    uint16_t FindCustomFormat(const VString& pattern) const { return FindText(pattern); }
    uint16_t AddCustomFormat(const VString& pattern) { return AddText(pattern); }
    bool GetCustomFormatString(uint16_t id, VString& pattern) const { return GetText(id, pattern); }
    tbCustomFormat* LockAndFindCustomFormat(uint16_t id) const { return LockAndFind(id); }
    void GetCustomFormats(VArrayString& patterns, VArrayValue* ids = nullptr) const { GetTexts(patterns, ids); }
};
