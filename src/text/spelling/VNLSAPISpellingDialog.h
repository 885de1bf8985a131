// The form "Spelling": shows a checker's wrong words one after another, and closes after the last.
#pragma once

#include "host/dialogs/VDialQx.h"

#include <string>

class VNLSAPISpellChecker;

class VNLSAPISpellingDialog : public VDialQx {
public:
    explicit VNLSAPISpellingDialog(VNLSAPISpellChecker* checker);

    /// False once the form has been closed with a wrong word in it.
    bool IsCompleted() const { return fCompleted; }

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;
    void DoDoubleClic(const VString& name, int16_t page, int16_t x, int16_t y) override;

private:
    std::string GetCorrectWord();
    bool TakeSuggestion();
    void ShowNextWord();
    void AddWord();

    VNLSAPISpellChecker* fChecker;
    bool fCompleted = true;
};
