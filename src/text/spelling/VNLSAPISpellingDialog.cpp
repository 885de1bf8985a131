#include "text/spelling/VNLSAPISpellingDialog.h"

#include "text/spelling/VNLSAPISpellChecker.h"

namespace {

constexpr const char* kWrongWord = "vWrongWord";
constexpr const char* kCorrectWord = "vCorrectWord";
constexpr const char* kSuggestions = "ListSuggestions";

} // namespace

VNLSAPISpellingDialog::VNLSAPISpellingDialog(VNLSAPISpellChecker* checker)
    : VDialQx(nullptr, "Spelling")
    , fChecker(checker)
{
}

bool VNLSAPISpellingDialog::DoCreateVariables()
{
    NewArrayText(kSuggestions);
    SetText(kWrongWord);
    SetText(kCorrectWord);
    return fChecker->GetNextSpellError();
}

bool VNLSAPISpellingDialog::DoSetVariables()
{
    fCompleted = false;
    SetText(kWrongWord, VText(fChecker->GetWrongWord().c_str()));

    const std::vector<std::string> suggestions = fChecker->GetSuggestionList();
    NewArrayText(kSuggestions);
    for (int32_t index = 0; const std::string& suggestion : suggestions)
        SetArrayString(kSuggestions, ++index, VText(suggestion.c_str()));
    SetText(kCorrectWord, VText(suggestions.empty() ? "" : suggestions.front().c_str()));
    return true;
}

std::string VNLSAPISpellingDialog::GetCorrectWord()
{
    VText word;
    GetText(kCorrectWord, word);
    return word.ToBytes();
}

bool VNLSAPISpellingDialog::TakeSuggestion()
{
    const int32_t current = GetArrayCurrent(kSuggestions);
    if (current < 1)
        return false;
    VText word;
    GetArrayText(kSuggestions, current, word);
    SetText(kCorrectWord, word);
    return true;
}

void VNLSAPISpellingDialog::ShowNextWord()
{
    if (fChecker->GetNextSpellError()) {
        DoSetVariables();
    } else {
        fCompleted = true;
        Validate();
    }
}

void VNLSAPISpellingDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == kSuggestions)
        TakeSuggestion();

    if (name == "butIgnore")
        fChecker->Ignore();
    else if (name == "butIgnoreAll")
        fChecker->IgnoreAll();
    else if (name == "butChange")
        fChecker->Change(GetCorrectWord());
    else if (name == "butChangeAll")
        fChecker->ChangeAll(GetCorrectWord());
    else if (name == "butAdd")
        fChecker->Add();
    else
        return;
    ShowNextWord();
}

void VNLSAPISpellingDialog::DoDoubleClic(const VString& name, int16_t, int16_t, int16_t)
{
    if (name == kSuggestions && TakeSuggestion()) {
        fChecker->Change(GetCorrectWord());
        ShowNextWord();
    }
}
