// The spelling library's entry points; see wire/Spelling.h.
#include "wire/Spelling.h"
#include "workbench/speller/Session.h"

#include <algorithm>
#include <fstream>
#include <memory>

extern "C" {
wire::SpellVersionProc Spell_Version;
wire::SpellInitializeProc Spell_Initialize;
wire::SpellTerminateProc Spell_Terminate;
wire::SpellCheckProc Spell_Check;
wire::SpellAddProc Spell_Add_User_Dictionary;
}

namespace {

using workbench::speller::Session;

constexpr uint32_t kSuccess = 0;
constexpr uint32_t kFailure = 1;

std::map<uint32_t, std::unique_ptr<Session>> gSessions;
uint32_t gLastSession = 0;

Session* FindSession(uint32_t number)
{
    const auto found = gSessions.find(number);
    return found == gSessions.end() ? nullptr : found->second.get();
}

/// Stores, and counts, as many as fit.
void PutStrings(wire::SpellResult& result, const std::vector<std::string>& strings)
{
    size_t used = 0;
    for (const std::string& string : strings) {
        if (used + string.size() >= result.stringsSize)
            return;
        std::copy_n(string.c_str(), string.size() + 1, result.strings + used);
        used += string.size() + 1;
        ++result.stringCount;
    }
}

void CheckText(Session& session, std::string_view text, wire::SpellResult& result)
{
    result.code = wire::kSpellNoError;
    const auto wrong = session.FindWrongWord(text);
    if (!wrong)
        return;
    result.wordOffset = uint16_t(wrong->offset);
    result.wordLength = int16_t(std::min<size_t>(wrong->length, INT16_MAX));
    if (wrong->replacement)
        PutStrings(result, {*wrong->replacement});
    result.code = result.stringCount > 0 ? wire::kSpellAutomaticChange : wire::kSpellUnknownWord;
}

} // namespace

uint32_t Spell_Version()
{
    return wire::kSpellVersion;
}

uint32_t Spell_Initialize(const char* dictionary, const char* userDictionaryFile)
{
    const std::string stem = dictionary;
    if (!std::ifstream(stem + ".aff") || !std::ifstream(stem + ".dic"))
        return 0;
    gSessions[++gLastSession] = std::make_unique<Session>(stem, userDictionaryFile);
    return gLastSession;
}

uint32_t Spell_Terminate(uint32_t session)
{
    return gSessions.erase(session) ? kSuccess : kFailure;
}

uint32_t Spell_Check(uint32_t number, uint32_t mode, wire::SpellInput* input, wire::SpellResult* result)
{
    Session* session = FindSession(number);
    if (!session || mode > wire::kSpellSuggestMore)
        return kFailure;
    const std::string_view text(input->text, input->count);
    result->stringCount = 0;
    // All suggestions come with the first call.
    result->code = wire::kSpellNoMoreSuggestions;
    if (mode == wire::kSpellCheckText)
        CheckText(*session, text, *result);
    else if (mode == wire::kSpellSuggest)
        PutStrings(*result, session->Suggest(text));
    return kSuccess;
}

uint32_t Spell_Add_User_Dictionary(uint32_t number, uint16_t dictionary, const char* word, const char* replacement)
{
    Session* session = FindSession(number);
    if (!session || !word)
        return kFailure;
    if (dictionary == wire::kIgnoreAllDictionary)
        session->IgnoreAll(word);
    else if (dictionary == wire::kChangeAllDictionary && replacement)
        session->ChangeAll(word, replacement);
    else if (dictionary != wire::kUserDictionary || !session->Learn(word))
        return kFailure;
    return kSuccess;
}
