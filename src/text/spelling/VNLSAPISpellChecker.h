// One run of the host's spelling library over a text, with each wrong word shown in the form "Spelling":
//
//     tbSpellCheckerCom bridge(editor);
//     VNLSAPISpellChecker(&bridge).Spell();
#pragma once

#include "core/VObject.h"
#include "wire/Spelling.h"

#include <array>
#include <string>
#include <vector>

class VLibrary;
class VNLSAPISpellCheckerCom;

class VNLSAPISpellChecker : public VObject {
public:
    /// The bridge outlives the checker.
    explicit VNLSAPISpellChecker(VNLSAPISpellCheckerCom* bridge);
    ~VNLSAPISpellChecker() override;

    /// Asks the host each time. False when the host had no memory to set its speller up.
    static bool IsSpellerAvailable();
    /// Does nothing without a speller; opens no form for a text without a wrong word. Throws std::bad_alloc when the
    /// library had no memory for a check or a word, and the text then keeps the corrections made so far.
    void Spell();

    // For the dialog. Words are Mac Roman.

    /// Moves on to the next wrong word that needs a decision; false at the end of the text.
    bool GetNextSpellError();
    std::string GetWrongWord() const { return fSentence.substr(fChecked, fWordLength); }
    std::vector<std::string> GetSuggestionList();

    /// Each settles the wrong word.
    void Ignore() { Pass(fWordLength); }
    void IgnoreAll();
    void Change(const std::string& replacement);
    void ChangeAll(const std::string& replacement);
    /// False when the library could not keep the word in the user's dictionary; the word is settled all the same.
    bool Add();

private:
    static void InitSpellerLibrary(int32_t language);
    static void ResolveLibraryCalls(int32_t language);

    bool Check(wire::SpellMode mode, std::string_view text, uint16_t state);
    std::vector<std::string> ReadResultStrings() const;
    std::string_view GetUncheckedPiece() const;
    bool FetchSentence();
    void Pass(size_t count);
    /// True without the library's entry point, which adds nothing.
    bool AddWrongWordTo(uint16_t dictionary, const char* replacement);

    static inline bool fInited = false;
    static inline VLibrary* fSpellerLibrary = nullptr;
    static inline uint32_t fNlsid = 0;
    static inline uint16_t fUd = 0;
    static inline wire::SpellCheckProc* fSpell_Check = nullptr;
    static inline wire::SpellAddProc* fSpell_Add_User_Dictionary = nullptr;

    VNLSAPISpellCheckerCom* fBridge;
    wire::SpellResult fResult{};
    std::array<char, wire::kSpellBufferSize> fBuffer{};
    uint16_t fState = wire::kSpellFirstCheck;
    /// The text as it was fetched, and how much of it is settled; the wrong word comes next.
    std::string fSentence;
    size_t fChecked = 0;
    size_t fWordLength = 0;
    /// In the bridge's text, which corrections change.
    int32_t fCurrent = 0;
    int32_t fEnd = 0;
};
