/*
 * Walks through a text with the host's spelling library and stops at each word that needs a
 * decision. Spell readies the library, asks the bridge for the range and runs the dialog, which
 * calls GetNextSpellError and then settles the word by ignoring, changing or adding it. Two
 * positions advance together: `fChecked` in the fetched copy and `fCurrent` in the bridge's text,
 * which corrections make longer or shorter. The library, its session and its entry points are
 * static, so all checkers share them.
 */
#include "text/spelling/VNLSAPISpellChecker.h"

#include "core/utilities/VLibrary.h"
#include "host/VEngine.h"
#include "text/spelling/VNLSAPISpellCheckerCom.h"
#include "text/spelling/VNLSAPISpellingDialog.h"

#include <new>
#include <utility>

namespace {

/// A library that never says that it has no more is not asked for ever.
constexpr int32_t kMostSuggestionCalls = 100;

/// Whether the library did what it was asked. One that had no memory for it fails the run as the plug-in's own
/// allocations do: its check has not looked at the text, which is not to be taken as right.
bool Succeeded(uint32_t answer)
{
    // Only the low 16 bits of the answer count, here and below.
    if (static_cast<uint16_t>(answer) == wire::kSpellNoMemory)
        throw std::bad_alloc();
    return static_cast<uint16_t>(answer) == 0;
}

template <class Proc>
void Resolve(Proc*& proc, const VLibrary& library, const char* name)
{
    proc = reinterpret_cast<Proc*>(library.GetProcAddress(name));
}

} // namespace

VNLSAPISpellChecker::VNLSAPISpellChecker(VNLSAPISpellCheckerCom* bridge)
    : fBridge(bridge)
{
    fBridge->AddRef();
}

VNLSAPISpellChecker::~VNLSAPISpellChecker()
{
    fBridge->ReleaseRef();
}

// The first call asks for language 0, later ones for the current language, even if the first found
// no speller. Both pointers are tested because `fSpell_Check` keeps its old address when no
// library comes back.
bool VNLSAPISpellChecker::IsSpellerAvailable()
{
    InitSpellerLibrary(std::exchange(fInited, true) ? wire::kCurrentSpellLanguage : 0);
    return fSpellerLibrary && fSpell_Check;
}

void VNLSAPISpellChecker::InitSpellerLibrary(int32_t language)
{
    // Both start at 0, so ids that the host doesn't set end up as 0, for which Add asks nothing of
    // the library.
    intptr_t session = 0;
    int16_t userDictionary = 0;
    try {
        gEngine->LoadSpellerLibrary(language, &fSpellerLibrary, session, userDictionary);
    } catch (const std::bad_alloc&) {
        // A host without the memory to set its speller up has none to hand out this time, and entries go in
        // unchecked, as without a speller: the entry itself may need far less. It is asked again at the next check.
        fSpellerLibrary = nullptr;
    }
    fNlsid = static_cast<uint32_t>(session);
    fUd = static_cast<uint16_t>(userDictionary);
    // Looked up each time: another library may come at the address of the last.
    if (fSpellerLibrary)
        ResolveLibraryCalls(language);
}

void VNLSAPISpellChecker::ResolveLibraryCalls(int32_t language)
{
    // The upper half of the language tells which names the library exports. Made unsigned first, a
    // negative number doesn't drag its sign into the comparison.
    const bool plain = static_cast<uint32_t>(language) >> 16 == wire::kPlainSpellNames;
    Resolve(fSpell_Check, *fSpellerLibrary, plain ? "Spell_Check" : "_Z11Spell_CheckmmP3SISP3SRS");
    Resolve(fSpell_Add_User_Dictionary, *fSpellerLibrary,
            plain ? "Spell_Add_User_Dictionary" : "_Z25Spell_Add_User_DictionarymtPKhS0_");
}

void VNLSAPISpellChecker::Spell()
{
    if (!IsSpellerAvailable())
        return;
    // Everything left from an earlier run is reset, and the range is set before the dialog runs,
    // since its first search reads all of it.
    fSentence.clear();
    fChecked = fWordLength = 0;
    fState = wire::kSpellFirstCheck;
    fBridge->BeforeSpelling();
    fBridge->GetRangeToSpell(fCurrent, fEnd);

    VNLSAPISpellingDialog dialog(this);
    dialog.RunModal();
    fBridge->AfterSpelling(dialog.IsCompleted());
}

bool VNLSAPISpellChecker::Check(wire::SpellMode mode, std::string_view text, uint16_t state)
{
    // The size has to fit in 16 bits. GetUncheckedPiece sees to that for a text, and a wrong word
    // is part of such a piece.
    wire::SpellInput input{static_cast<uint16_t>(text.size()), 0, text.data(), state, 0};
    fResult.stringsSize = wire::kSpellStringsSize;
    fResult.strings = fBuffer.data();
    fResult.spare = fBuffer.data() + wire::kSpellStringsSize;
    return fSpell_Check && Succeeded(fSpell_Check(fNlsid, mode, &input, &fResult));
}

// The strings lie one after another, each ended by a zero: with a count of 2, "the\0then\0" gives
// "the" and "then". Both the count and the end of the buffer stop the loop. The strings are
// copies, so the next Check can't change them.
std::vector<std::string> VNLSAPISpellChecker::ReadResultStrings() const
{
    std::vector<std::string> strings;
    std::string_view rest(fBuffer.data(), wire::kSpellStringsSize);
    while (strings.size() < fResult.stringCount && !rest.empty()) {
        const size_t length = std::min(rest.find('\0'), rest.size());
        strings.emplace_back(rest.substr(0, length));
        // The last string may fill the buffer without a zero, and remove_prefix must not go past
        // the end.
        rest.remove_prefix(std::min(length + 1, rest.size()));
    }
    return strings;
}

/// As much as one call can take, ending between words.
std::string_view VNLSAPISpellChecker::GetUncheckedPiece() const
{
    const std::string_view rest = std::string_view(fSentence).substr(fChecked);
    if (rest.size() <= UINT16_MAX)
        return rest;
    // Searching from 65534 makes the piece at most 65535 bytes with its gap, the most that a
    // 16-bit size holds. Without a gap, the cut falls inside a word.
    const size_t gap = rest.find_last_of(" \t\r", UINT16_MAX - 1);
    return rest.substr(0, gap == rest.npos ? UINT16_MAX : gap + 1);
}

bool VNLSAPISpellChecker::FetchSentence()
{
    if (fCurrent >= fEnd)
        return false;
    VMacText text;
    fBridge->GetNextSentence(fCurrent, fEnd, text);
    fSentence = text.ToBytes();
    fChecked = 0;
    // An empty sentence has to end the run: passing 0 bytes would never bring GetNextSpellError
    // forward.
    return !fSentence.empty();
}

// Mac Roman has one byte for each character, so one count serves both positions. From `fCurrent`
// 1, a count of 5 marks 1 to 6 and goes on at 6.
void VNLSAPISpellChecker::Pass(size_t count)
{
    fBridge->MarkRightWord(fCurrent, fCurrent + int32_t(count));
    fCurrent += int32_t(count);
    fChecked += count;
    fWordLength = 0;
}

bool VNLSAPISpellChecker::GetNextSpellError()
{
    while (fChecked < fSentence.size() || FetchSentence()) {
        const std::string_view piece = GetUncheckedPiece();
        // A piece that couldn't be checked is passed like a right one, and so is an error placed
        // outside the piece, which would carry both positions too far.
        if (!Check(wire::kSpellCheckText, piece, fState) || fResult.code == wire::kSpellNoError
            || fResult.code == wire::kSpellEndOfText || fResult.wordOffset >= piece.size()) {
            Pass(piece.size());
            continue;
        }
        // Comes before the length is set, because Pass clears it.
        Pass(fResult.wordOffset);
        // At least 1, so that settling the word moves on, and no further than the piece: offset 7
        // of 10 with a reported length of 9 gives 3.
        fWordLength = size_t(std::clamp<int32_t>(fResult.wordLength, 1, int32_t(piece.size() - fResult.wordOffset)));
        fState = wire::kSpellWordReported;
        fBridge->SelectWrongWord(fCurrent, fCurrent + int32_t(fWordLength));

        const std::vector<std::string> strings = ReadResultStrings();
        // An automatic change without a replacement is left to the person like any other error.
        if (fResult.code != wire::kSpellAutomaticChange || strings.empty())
            return true;
        Change(strings.front());
    }
    return false;
}

std::vector<std::string> VNLSAPISpellChecker::GetSuggestionList()
{
    const std::string word = GetWrongWord();
    std::vector<std::string> suggestions;
    for (int32_t call = 0; call < kMostSuggestionCalls; ++call) {
        if (!Check(call == 0 ? wire::kSpellSuggest : wire::kSpellSuggestMore, word, 0))
            break;
        // Taken before the code is looked at, since the last answer may bring suggestions too. A
        // failed call keeps those gathered so far.
        std::ranges::move(ReadResultStrings(), std::back_inserter(suggestions));
        if (fResult.code == wire::kSpellNoMoreSuggestions)
            break;
    }
    return suggestions;
}

// Must run before the word is settled, after which GetWrongWord is empty.
bool VNLSAPISpellChecker::AddWrongWordTo(uint16_t dictionary, const char* replacement)
{
    return !fSpell_Add_User_Dictionary
           || Succeeded(fSpell_Add_User_Dictionary(fNlsid, dictionary, GetWrongWord().c_str(), replacement));
}

void VNLSAPISpellChecker::IgnoreAll()
{
    AddWrongWordTo(wire::kIgnoreAllDictionary, nullptr);
    Ignore();
}

bool VNLSAPISpellChecker::Add()
{
    const bool kept = fNlsid == 0 || fUd == 0 || AddWrongWordTo(fUd, nullptr);
    Ignore();
    return kept;
}

void VNLSAPISpellChecker::Change(const std::string& replacement)
{
    VMacText word;
    word.FromMacBytes(replacement);
    const auto length = int32_t(std::exchange(fWordLength, 0));
    fBridge->Change(word, fCurrent, fCurrent + length);
    // The copy keeps the old word and the bridge's text has the new one, so each position moves by
    // its own length. When "wich" becomes "which" with `fCurrent` 10, `fEnd` 50 and `fChecked` 9,
    // they become 15, 51 and 13. The new word isn't checked again.
    fCurrent += word.GetLength();
    fEnd += word.GetLength() - length;
    fChecked += length;
}

void VNLSAPISpellChecker::ChangeAll(const std::string& replacement)
{
    AddWrongWordTo(wire::kChangeAllDictionary, replacement.c_str());
    Change(replacement);
}
