// The spelling library's entry points; see wire/Spelling.h.
#include "wire/Spelling.h"
#include "workbench/speller/Session.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>

extern "C" {
// The definitions further down take their C linkage from these declarations. One whose parameters
// differed would be a separate overload with a mangled name, which a lookup by the plain name
// would miss.
wire::SpellVersionProc Spell_Version;
wire::SpellInitializeProc Spell_Initialize;
wire::SpellTerminateProc Spell_Terminate;
wire::SpellCheckProc Spell_Check;
wire::SpellAddProc Spell_Add_User_Dictionary;
}

namespace {

using workbench::speller::Session;

constexpr uint32_t kSuccess = 0;

// Owns the sessions, by the number that the host holds. Numbers start at 1.
std::map<uint32_t, std::unique_ptr<Session>> gSessions;
uint32_t gLastSession = 0;

/// The host that calls may be made of C frames, which an exception would not unwind: each entry point answers instead.
template <class Work>
uint32_t Answer(Work work) noexcept
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return wire::kSpellNoMemory;
    } catch (...) {
        return wire::kSpellRefused;
    }
}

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
        // The `>=` leaves a byte for the terminator. With room for 10, "hello" takes bytes 0 to 5;
        // "word" would then need 6 + 5 = 11, and 6 + 4 >= 10 stops it. The first that doesn't fit
        // ends the list, even if a shorter one follows.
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
    // A replacement too long for the caller's buffer isn't counted, so the word is then reported
    // as unknown. This needs the count at 0 on entry, which Spell_Check sees to.
    result.code = result.stringCount > 0 ? wire::kSpellAutomaticChange : wire::kSpellUnknownWord;
}

} // namespace

uint32_t Spell_Version()
{
    return wire::kSpellVersion;
}

uint32_t Spell_Initialize(const char* dictionary, const char* userDictionaryFile, uint32_t* session)
{
    return Answer([&] {
        const std::string stem = dictionary;
        // Looked at without opening them: an open that memory can't buffer is not a missing file.
        std::error_code error;
        if (!std::filesystem::is_regular_file(stem + ".aff", error)
            || !std::filesystem::is_regular_file(stem + ".dic", error))
            return wire::kSpellRefused;
        auto made = std::make_unique<Session>(stem, userDictionaryFile);
        // The counter goes up only after the session is in the map, so a failure up to here uses
        // no number and leaves `*session` unwritten.
        gSessions.emplace(gLastSession + 1, std::move(made));
        *session = ++gLastSession;
        return kSuccess;
    });
}

uint32_t Spell_Terminate(uint32_t session)
{
    return gSessions.erase(session) ? kSuccess : wire::kSpellRefused;
}

uint32_t Spell_Check(uint32_t number, uint32_t mode, wire::SpellInput* input, wire::SpellResult* result)
{
    Session* session = FindSession(number);
    if (!session || mode > wire::kSpellSuggestMore)
        return wire::kSpellRefused;
    return Answer([&] {
        const std::string_view text(input->text, input->count);
        result->stringCount = 0;
        // All suggestions come with the first call.
        result->code = wire::kSpellNoMoreSuggestions;
        // kSpellSuggestMore matches neither branch and so answers with no strings.
        if (mode == wire::kSpellCheckText)
            CheckText(*session, text, *result);
        else if (mode == wire::kSpellSuggest)
            PutStrings(*result, session->Suggest(text));
        return kSuccess;
    });
}

uint32_t Spell_Add_User_Dictionary(uint32_t number, uint16_t dictionary, const char* word, const char* replacement)
{
    Session* session = FindSession(number);
    if (!session || !word)
        return wire::kSpellRefused;
    return Answer([&] {
        // A change without a replacement falls through to the last test and is refused there,
        // without reaching Learn.
        if (dictionary == wire::kIgnoreAllDictionary)
            session->IgnoreAll(word);
        else if (dictionary == wire::kChangeAllDictionary && replacement)
            session->ChangeAll(word, replacement);
        else if (dictionary != wire::kUserDictionary || !session->Learn(word))
            return wire::kSpellRefused;
        return kSuccess;
    });
}
