/*
 * Holds the tables that translate between the text of a formula and its tokens. LoadVocabulary
 * fills the operator characters and the two function lists from string resources, while the SYLK
 * names are a fixed table. A function's place in a list, counted from kFunctionIf, is its token,
 * so the resources and the token order must agree. Names are looked up in folded form, and
 * kTokenEnd stands for a name that is not found.
 */
#include "formula/syntax/Vocabulary.h"

#include "core/intl/VIntlMgr.h"
#include "core/strings/VString.h"
#include "system/resources/VResourceFile.h"

#include <array>
#include <unordered_map>

namespace {

constexpr int16_t kOperatorList = 12257;
constexpr int32_t kLocalOperatorsItem = 1;
constexpr int32_t kTrueOperatorsItem = 2;

struct Function {
    std::u16string name;
    int32_t argumentCount = 0;
};
using FunctionList = std::array<Function, kFunctionListLength>;

/// Only the characters that differ, position for position.
std::u16string gLocalOperators;
std::u16string gTrueOperators;

// Entry i of either list belongs to the token kFunctionIf + i.
FunctionList gTabulMethods;
FunctionList gNumaMethods;
/// By folded name.
std::unordered_map<std::u16string, TBToken> gTabulIndexes;

struct SylkName {
    std::u16string_view name;
    TBToken function;
    /// The others are read, for the programs that write them, and written under their names here.
    bool written = true;
};

// The names are compared with folded ones, so they must be in capitals without accents. A function
// may have several entries, but the first one marked as written gives its name: kFunctionCount is
// read from COUNTA and COUNT, and written as COUNTA.
constexpr SylkName kSylkFunctions[] = {
    {u"SUM", kFunctionSum},
    {u"MIN", kFunctionMin},
    {u"MAX", kFunctionMax},
    {u"AVERAGE", kFunctionAverage},
    {u"NOW", kFunctionDate},
    {u"IF", kFunctionIf},
    {u"PI", kFunctionPi},
    {u"SIN", kFunctionSin},
    {u"ABS", kFunctionAbs},
    {u"OR", kFunctionOr},
    {u"COS", kFunctionCos},
    {u"TAN", kFunctionTan},
    {u"ACOS", kFunctionAcos},
    {u"ASIN", kFunctionAsin},
    {u"ATAN", kFunctionAtan},
    {u"EXP", kFunctionExp},
    {u"LN", kFunctionLog},
    {u"SQRT", kFunctionSquareRoot},
    {u"AND", kFunctionAnd},
    // What other programs call them; Count counts texts too, and the variance is that of the whole population.
    {u"LEN", kFunctionLength},
    {u"COUNTA", kFunctionCount},
    {u"VARP", kFunctionVariance},
    {u"STDEVP", kFunctionStandardDeviation},
    {u"RAND", kFunctionRandom},
    {u"ISBLANK", kFunctionEmpty},
    {u"COUNT", kFunctionCount, false},
    {u"NOT", kFunctionNot, false},
    {u"ROUND", kFunctionRound, false},
    {u"TRUE", kFunctionTrue, false},
    {u"FALSE", kFunctionFalse, false},
};

std::u16string ReadItem(int16_t list, int32_t item)
{
    VText text;
    text.FromStrListResource(*gResFile, list, item);
    return text.ToUTF16();
}

char16_t ToAsciiCapital(char16_t character)
{
    return character >= u'a' && character <= u'z' ? character - (u'a' - u'A') : character;
}

/// In capitals without accents.
std::u16string Folded(std::u16string_view name)
{
    std::u16string folded(name);
    bool isAscii = true;
    for (char16_t& character : folded) {
        character = ToAsciiCapital(character);
        isAscii &= character < 0x80;
    }
    // A name in pure ASCII is finished by now. Any other is converted in place, so its length
    // cannot change.
    if (!isAscii)
        VIntlMgr::GetDefault().ToUpperCase(folded.data(), static_cast<int32_t>(folded.size()), false);
    return folded;
}

// A template F(a;b;c) gives the name F and three arguments: one for the parenthesis and one for
// each of the two semicolons. Without a parenthesis the whole item is the name, and with no
// semicolon either the count is 0.
FunctionList ReadFunctions(int16_t list)
{
    FunctionList functions;
    for (int32_t i = 0; i < kFunctionListLength; ++i) {
        const std::u16string item = ReadItem(list, i + 1);
        functions[i].name = item.substr(0, item.find(u'('));
        for (const char16_t character : item)
            functions[i].argumentCount += character == u'(' || character == u';';
    }
    return functions;
}

// Both strings must be equally long, since a position found in one is used in the other. A
// character that is not found passes unchanged.
char16_t Translate(char16_t character, std::u16string_view from, std::u16string_view to)
{
    const size_t position = from.find(character);
    return position == from.npos ? character : to[position];
}

} // namespace

void LoadVocabulary()
{
    // The loops below append and insert, so a second load without this would keep the old entries
    // in front of the new.
    UnloadVocabulary();
    const std::u16string local = ReadItem(kOperatorList, kLocalOperatorsItem);
    const std::u16string canonical = ReadItem(kOperatorList, kTrueOperatorsItem);
    for (size_t i = 0; i < std::min(local.size(), canonical.size()); ++i) {
        // Lists "x,y" and "x;y" leave just the comma and the semicolon, both at position 0.
        // Characters beyond the shorter list are ignored.
        if (local[i] != canonical[i]) {
            gLocalOperators += local[i];
            gTrueOperators += canonical[i];
        }
    }

    gTabulMethods = ReadFunctions(kTabulMethodList);
    gNumaMethods = ReadFunctions(kNumaMethodList);
    // When two names fold alike, emplace keeps the first, which has the lower token.
    for (int32_t i = 0; i < kFunctionListLength; ++i)
        gTabulIndexes.emplace(Folded(gTabulMethods[i].name), static_cast<TBToken>(kFunctionIf + i));
}

void UnloadVocabulary()
{
    gLocalOperators.clear();
    gTrueOperators.clear();
    gTabulMethods = gNumaMethods = {};
    gTabulIndexes.clear();
}

char16_t _DelocalizeChar(char16_t character)
{
    // Translation comes before the capitals, so a local operator is matched as the resource spells
    // it.
    return ToAsciiCapital(Translate(character, gLocalOperators, gTrueOperators));
}

char16_t _LocalizeChar(char16_t character)
{
    return Translate(character, gTrueOperators, gLocalOperators);
}

TBToken _EncodeTabulMethod(std::u16string_view name)
{
    const auto found = gTabulIndexes.find(Folded(name));
    return found == gTabulIndexes.end() ? kTokenEnd : found->second;
}

TBToken _EncodeSylkMethod(std::u16string_view name)
{
    const std::u16string folded = Folded(name);
    for (const SylkName& entry : kSylkFunctions) {
        if (entry.name == folded)
            return entry.function;
    }
    return kTokenEnd;
}

// The token must lie within the list from kFunctionIf on, as the index is not checked. The view
// points into the loaded list and dies with UnloadVocabulary.
std::u16string_view GetFunctionName(TBToken function, int16_t nameList)
{
    return (nameList == kNumaMethodList ? gNumaMethods : gTabulMethods)[function - kFunctionIf].name;
}

std::u16string_view _DecodeSylkMethod(TBToken function)
{
    for (const SylkName& entry : kSylkFunctions) {
        if (entry.function == function && entry.written)
            return entry.name;
    }
    return {};
}

int32_t _CountArguments(TBToken function)
{
    return gTabulMethods[function - kFunctionIf].argumentCount;
}
