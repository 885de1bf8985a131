#include "workbench/speller/Session.h"

#include "platform/intl/Encodings.h"
#include "platform/memory/Room.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <new>

namespace workbench::speller {

using platform::RequireRoom;

namespace {

constexpr std::u16string_view kDigits = u"0123456789";

bool IsWordCharacter(char16_t c)
{
    const bool accented = c >= u'À' && c <= u'ſ' && c != u'×' && c != u'÷';
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || accented || c == u'ﬁ'
           || c == u'ﬂ';
}

/// An apostrophe belongs to a word that goes on after it.
size_t FindWordEnd(std::u16string_view text, size_t end)
{
    const auto continues = [text](size_t i) { return i < text.size() && IsWordCharacter(text[i]); };
    while (continues(end) || (continues(end + 1) && (text[end] == u'\'' || text[end] == u'’')))
        ++end;
    return end;
}

/// A dictionary held in memory takes about nine times its files, and never more while it is read: en_US's 863 KB hold
/// 7.9 MB. The room asked for beyond that is the margin of a call.
constexpr uintmax_t kRoomForEachByteOfDictionary = 10;
/// Hunspell leaves some of its allocations unchecked: each call is made only with far more room than it takes.
constexpr size_t kRoomForACall = 1 << 20;

uintmax_t SizeOfFile(const std::string& path)
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

} // namespace

Session::Room::Room(const std::string& dictionary)
{
    const uintmax_t files = SizeOfFile(dictionary + ".aff") + SizeOfFile(dictionary + ".dic");
    RequireRoom(size_t(std::min<uintmax_t>(files * kRoomForEachByteOfDictionary + kRoomForACall, SIZE_MAX / 2)));
}

Session::Session(const std::string& dictionary, std::string userFile)
    : fRoom(dictionary)
    , fDictionary((dictionary + ".aff").c_str(), (dictionary + ".dic").c_str())
    , fUnicode(fDictionary.get_dict_encoding() == "UTF-8")
    , fUserFile(std::move(userFile))
{
    // Read whole and then split: a stream that reads word by word takes a want of memory for the end of the file. One
    // that can't be read, such as a folder in its place, holds no words, and the main dictionary serves alone.
    std::string words;
    try {
        std::ifstream file(fUserFile, std::ios::binary);
        words.assign(std::istreambuf_iterator<char>(file), {});
    } catch (const std::ios_base::failure&) {
        words.clear();
    }
    const auto isSpace = [](char c) { return std::isspace(uint8_t(c)) != 0; };
    for (auto start = std::ranges::find_if_not(words, isSpace); start != words.end();) {
        const auto end = std::find_if(start, words.end(), isSpace);
        fDictionary.add(ToDictionary(platform::UTF8ToUTF16(std::string_view(start, end))));
        start = std::find_if_not(end, words.end(), isSpace);
    }
}

std::string Session::ToDictionary(std::u16string word) const
{
    std::ranges::replace(word, u'’', u'\'');
    if (fUnicode)
        return platform::UTF16ToUTF8(word);
    std::string bytes;
    for (const char16_t character : word)
        bytes += char(platform::UnicodeToWindowsLatin(character).value_or('?'));
    return bytes;
}

std::u16string Session::FromDictionary(std::string_view word) const
{
    if (fUnicode)
        return platform::UTF8ToUTF16(word);
    std::u16string text;
    for (const char byte : word)
        text += platform::WindowsLatinToUnicode(uint8_t(byte));
    return text;
}

std::optional<WrongWord> Session::FindWrongWord(std::string_view text)
{
    RequireRoom(kRoomForACall);
    const std::u16string wide = platform::MacRomanToUTF16(text);
    for (size_t start = 0; start < wide.size(); ++start) {
        if (!IsWordCharacter(wide[start]))
            continue;
        const size_t length = FindWordEnd(wide, start) - start;
        const std::string bytes(text.substr(start, length));
        if (const auto change = fChanges.find(bytes); change != fChanges.end())
            return WrongWord{start, length, change->second};
        const std::u16string word = wide.substr(start, length);
        if (word.find_first_of(kDigits) == word.npos && !fIgnored.contains(bytes)
            && !fDictionary.spell(ToDictionary(word)))
            return WrongWord{start, length, std::nullopt};
        start += length;
    }
    return std::nullopt;
}

std::vector<std::string> Session::Suggest(std::string_view word)
{
    RequireRoom(kRoomForACall);
    std::vector<std::string> suggestions;
    for (const std::string& found : fDictionary.suggest(ToDictionary(platform::MacRomanToUTF16(word)))) {
        const std::u16string wide = FromDictionary(found);
        if (std::string bytes = platform::UTF16ToMacRoman(wide); platform::MacRomanToUTF16(bytes) == wide)
            suggestions.push_back(std::move(bytes));
    }
    return suggestions;
}

bool Session::Learn(std::string_view word)
{
    RequireRoom(kRoomForACall);
    // The file first: a want of memory there leaves the word unknown, and the person can add it again.
    const std::string entry = ToDictionary(platform::MacRomanToUTF16(word));
    std::ofstream file(fUserFile, std::ios::app);
    const bool kept = bool(file << platform::MacRomanToUTF8(word) << std::endl);
    fDictionary.add(entry);
    return kept;
}

} // namespace workbench::speller
