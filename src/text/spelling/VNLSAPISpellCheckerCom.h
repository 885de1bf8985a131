// All that the spell checker knows of the text that it checks. Positions are the text's own; `end` lies after a word.
#pragma once

#include "core/VObject.h"

class VString;

class VNLSAPISpellCheckerCom : public VObject {
public:
    /// A checker holds a reference for as long as it lives.
    virtual void AddRef() {}
    virtual void ReleaseRef() {}

    virtual void Change(const VString& word, int32_t start, int32_t end) = 0;
    virtual void SelectWrongWord(int32_t /*start*/, int32_t /*end*/) {}
    /// Both positions are included, here and in GetNextSentence.
    virtual void GetRangeToSpell(int32_t& first, int32_t& last) = 0;
    virtual void GetNextSentence(int32_t first, int32_t last, VString& text) = 0;
    virtual void BeforeSpelling() {}
    /// `completed` is false when the person gave up before the end of the text.
    virtual void AfterSpelling(bool /*completed*/) {}
    virtual void MarkWrongWord(int32_t /*start*/, int32_t /*end*/) {}
    virtual void MarkRightWord(int32_t /*start*/, int32_t /*end*/) {}
};
