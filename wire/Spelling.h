// The entry points and records of the spelling library that `kLoadSpellerLibrary` hands out. Texts are Mac Roman.
#pragma once

#include "wire/EngineBlock.h"
#include "wire/Layout.h"

namespace wire {

/// The language that asks for the library as it is already set up.
constexpr int32_t kCurrentSpellLanguage = -1;
/// A language with this in its high 16 bits has a library whose entry points bear their plain names.
constexpr uint32_t kPlainSpellNames = 0x0009;

enum SpellMode : uint32_t {
    kSpellCheckText = 0,
    kSpellSuggest = 1,
    kSpellSuggestMore = 2,
};

/// Any other code is a wrong word too.
enum SpellCode : uint16_t {
    kSpellNoError = 0,
    kSpellUnknownWord = 1,
    kSpellAutomaticChange = 2, ///< The replacement is the first string.
    kSpellNoMoreSuggestions = 7,
    kSpellEndOfText = 14,
};

constexpr uint16_t kSpellWordReported = 1;
constexpr uint16_t kSpellFirstCheck = 2;

constexpr uint16_t kIgnoreAllDictionary = 0xFFFE;
constexpr uint16_t kChangeAllDictionary = 0xFFFD;

/// The strings of a result take the first part of its buffer; the rest is the library's.
constexpr uint16_t kSpellBufferSize = 4096;
constexpr uint16_t kSpellStringsSize = 3600;

WIRE_RECORDS_BEGIN

struct SpellInput {
    uint16_t count;
    uint16_t reserved;
    const char* text; ///< Not terminated.
    uint16_t state;
    uint16_t padding;
};

struct SpellResult {
    uint16_t wordOffset;
    int16_t wordLength;
    uint16_t code;
    uint16_t stringCount;
    uint16_t reserved;
    uint16_t stringsSize;
    char* strings; ///< One after another, each with a terminator.
    char* spare;
};

WIRE_RECORDS_END

WIRE_OFFSET(SpellInput, text, 4);
WIRE_OFFSET(SpellInput, state, 8);
WIRE_SIZE(SpellInput, 12);
WIRE_OFFSET(SpellResult, stringsSize, 10);
WIRE_OFFSET(SpellResult, strings, 12);
WIRE_SIZE(SpellResult, 20);

/// Both succeed when the low 16 bits of the answer are 0. The replacement may be null. No entry point lets an exception
/// out.
using SpellCheckProc = uint32_t(uint32_t session, uint32_t mode, SpellInput* input, SpellResult* result);
using SpellAddProc = uint32_t(uint32_t session, uint16_t dictionary, const char* word, const char* replacement);

/// The answer of an entry point that had no memory for its work: what it was asked is then undone, and a check has not
/// looked at the text. It is the host's own code for a want of memory, in the low 16 bits.
constexpr uint32_t kSpellNoMemory = uint16_t(kNoMemoryError);
/// The answer of one that was asked what it can't do: an unknown session, mode or dictionary, or no dictionary files.
constexpr uint32_t kSpellRefused = 1;

/// For the host. Both paths are ordinary ones; the dictionary's lacks its extension. Succeeds as the others do, and
/// then sets the session, which is never 0.
using SpellInitializeProc = uint32_t(const char* dictionary, const char* userDictionaryFile, uint32_t* session);
using SpellTerminateProc = uint32_t(uint32_t session);
using SpellVersionProc = uint32_t();

constexpr uint32_t kSpellVersion = 2;
constexpr uint16_t kUserDictionary = 1;

} // namespace wire
