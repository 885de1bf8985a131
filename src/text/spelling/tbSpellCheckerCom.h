// Lets the spell checker read and correct a text editor's value. Positions count characters from 1.
#pragma once

#include "text/spelling/VNLSAPISpellCheckerCom.h"

class VTextEditor;

class tbSpellCheckerCom : public VNLSAPISpellCheckerCom {
public:
    /// The editor outlives the bridge.
    explicit tbSpellCheckerCom(VTextEditor* editor)
        : fEditor(editor)
    {
    }

    /// Marks the editor changed.
    void Change(const VString& word, int32_t start, int32_t end) override;
    void GetRangeToSpell(int32_t& first, int32_t& last) override;
    void GetNextSentence(int32_t first, int32_t last, VString& text) override;

private:
    VTextEditor* fEditor;
};
