// One spelling session: a main dictionary, the user's words, and the decisions that hold until it ends.
// Words come and go as Mac Roman.
#pragma once

#include <hunspell.hxx>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace workbench::speller {

struct WrongWord {
    size_t offset;
    size_t length;
    /// Set when the word is to be changed everywhere.
    std::optional<std::string> replacement;
};

class Session {
public:
    /// The user's file has one UTF-8 word to a line, and need not exist yet, nor be readable. Throws std::bad_alloc
    /// where there is no room to read the dictionary in.
    Session(const std::string& dictionary, std::string userFile);

    /// Words with digits in them are passed over.
    std::optional<WrongWord> FindWrongWord(std::string_view text);
    /// Those that Mac Roman can spell.
    std::vector<std::string> Suggest(std::string_view word);

    void IgnoreAll(std::string word) { fIgnored.insert(std::move(word)); }
    void ChangeAll(const std::string& word, std::string replacement) { fChanges[word] = std::move(replacement); }
    /// False when the file could not be written; the word is then known for this session only. A want of memory may
    /// leave it in the file and unknown to the session.
    bool Learn(std::string_view word);

private:
    std::string ToDictionary(std::u16string word) const;
    std::u16string FromDictionary(std::string_view word) const;

    /// Room is made for it before the dictionary is read.
    struct Room {
        explicit Room(const std::string& dictionary);
    } fRoom;
    Hunspell fDictionary;
    bool fUnicode; ///< Otherwise the dictionary is taken to be Latin-1.
    std::string fUserFile;
    std::set<std::string> fIgnored;
    std::map<std::string, std::string> fChanges;
};

} // namespace workbench::speller
