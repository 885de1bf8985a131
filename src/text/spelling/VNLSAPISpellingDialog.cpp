/*
 * Shows the checker's wrong words in one modal form. DoCreateVariables looks for the first word,
 * DoSetVariables shows a word with its suggestions, and each button settles it through the checker
 * before ShowNextWord looks for another. The checker holds the place in the text, so a word must
 * be settled before the next search, or the same one is found again.
 */
#include "text/spelling/VNLSAPISpellingDialog.h"

#include "host/VEngine.h"
#include "system/resources/VResourceFile.h"
#include "text/spelling/VNLSAPISpellChecker.h"

namespace {

constexpr const char* kWrongWord = "vWrongWord";
constexpr const char* kCorrectWord = "vCorrectWord";
constexpr const char* kSuggestions = "ListSuggestions";

constexpr int16_t kSpellingMessages = 9004;
constexpr int16_t kWordNotKept = 1;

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
    // False, with no wrong word at all, leaves `fCompleted` at its initial true.
    return fChecker->GetNextSpellError();
}

bool VNLSAPISpellingDialog::DoSetVariables()
{
    // As long as a word is on show, closing the form counts as giving up. ShowNextWord comes
    // through here too for each later word.
    fCompleted = false;
    SetText(kWrongWord, VText(fChecker->GetWrongWord().c_str()));

    const std::vector<std::string> suggestions = fChecker->GetSuggestionList();
    NewArrayText(kSuggestions);
    // Array elements count from 1, so the index goes up before it is used.
    for (int32_t index = 0; const std::string& suggestion : suggestions)
        SetArrayString(kSuggestions, ++index, VText(suggestion.c_str()));
    SetText(kCorrectWord, VText(suggestions.empty() ? "" : suggestions.front().c_str()));
    return true;
}

// Reads the field and not the list, so a correction typed by hand is used as well.
std::string VNLSAPISpellingDialog::GetCorrectWord()
{
    VText word;
    GetText(kCorrectWord, word);
    return word.ToBytes();
}

bool VNLSAPISpellingDialog::TakeSuggestion()
{
    const int32_t current = GetArrayCurrent(kSuggestions);
    // Below 1 no row is chosen, and the field keeps its text.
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
        // Set before the form closes, so that IsCompleted tells this end from a cancelled one.
        fCompleted = true;
        Validate();
    }
}

void VNLSAPISpellingDialog::AddWord()
{
    // A word that the user's dictionary couldn't keep would be shown as wrong again in the next session.
    if (!fChecker->Add())
        gEngine->Alert(*gResFile, kSpellingMessages, kWordNotKept);
}

void VNLSAPISpellingDialog::DoSimpleEvent(const VString& name, int16_t)
{
    // A click in the list only fills in the field: the name matches no button below, and the word
    // stays unsettled.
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
        AddWord();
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
