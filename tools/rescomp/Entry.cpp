/*
 * Reads TOML sources through light handles, each a pointer to a parsed node. Load parses a file
 * and hands out its top table; subscripts, Members and List lead on to further nodes, and the
 * typed readers turn a node into a value or throw a SourceError that names file and line. Making a
 * handle marks its node as read, so CheckAllKeysRead, called once all reading is done, can find
 * keys nobody asked for.
 */
#include "tools/rescomp/Entry.h"

#include "platform/base/BigEndian.h"

#include <filesystem>
#include <iconv.h>
#include <list>
#include <optional>
#include <set>
#include <toml++/toml.h>

namespace rescomp {

namespace {

std::set<const void*> gReadNodes;

const toml::node& NodeAt(const void* node)
{
    return *static_cast<const toml::node*>(node);
}

std::string Where(const toml::source_region& source)
{
    return (source.path ? *source.path : "") + ":" + std::to_string(source.begin.line) + ": ";
}

std::optional<std::string> ToMacRoman(std::string utf8)
{
    static const iconv_t converter = iconv_open("MACINTOSH", "UTF-8");
    // Mac Roman takes one byte for each character and UTF-8 at least one, so the result never
    // needs more room than the input: "é" goes from two bytes to one, and the resize below cuts
    // off the spare byte.
    std::string result(utf8.size(), '\0');
    char* in = utf8.data();
    char* out = result.data();
    size_t inLeft = utf8.size();
    size_t outLeft = result.size();
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1))
        return std::nullopt;
    result.resize(result.size() - outLeft);
    return result;
}

} // namespace

Entry::Entry(const void* node)
    : fNode(node)
{
    gReadNodes.insert(node);
}

Entry Entry::Load(const std::string& path)
{
    // Entries and gReadNodes hold bare addresses of nodes, so parsed tables stay until the process
    // ends, in a list, which doesn't move its elements as it grows.
    static std::list<toml::table> sources;
    try {
        const toml::node& top = sources.emplace_back(toml::parse_file(path));
        return Entry(&top);
    } catch (const toml::parse_error& error) {
        throw SourceError(Where(error.source()) + std::string(error.description()));
    }
}

bool Entry::Has(std::string_view key) const
{
    // Makes no Entry, so asking for a key doesn't count as reading it.
    return IsTable() && NodeAt(fNode).as_table()->contains(key);
}

Entry Entry::operator[](std::string_view key) const
{
    if (!Has(key))
        Fail("\"" + std::string(key) + "\" is missing");
    return Entry(NodeAt(fNode).as_table()->get(key));
}

std::vector<std::pair<std::string, Entry>> Entry::Members() const
{
    if (!IsTable())
        Fail("a table is expected");
    std::vector<std::pair<std::string, Entry>> members;
    for (const auto& [key, value] : *NodeAt(fNode).as_table())
        members.emplace_back(key.str(), Entry(&value));
    return members;
}

std::string Entry::Path(std::string_view key) const
{
    // A relative path is taken from the folder of the source file, not from the working directory.
    return std::filesystem::path(*NodeAt(fNode).source().path).parent_path() / (*this)[key].Utf8();
}

bool Entry::IsTable() const
{
    return NodeAt(fNode).is_table();
}

bool Entry::IsList() const
{
    return NodeAt(fNode).is_array();
}

bool Entry::IsText() const
{
    return NodeAt(fNode).is_string();
}

int64_t Entry::Int() const
{
    // A float is refused even when it is whole, such as 2.0.
    if (!NodeAt(fNode).is_integer())
        Fail("a whole number is expected");
    return NodeAt(fNode).as_integer()->get();
}

bool Entry::Flag() const
{
    if (!NodeAt(fNode).is_boolean())
        Fail("true or false is expected");
    return NodeAt(fNode).as_boolean()->get();
}

std::string Entry::Utf8() const
{
    if (!IsText())
        Fail("a text is expected");
    return NodeAt(fNode).as_string()->get();
}

std::string Entry::Text() const
{
    const auto text = ToMacRoman(Utf8());
    if (!text)
        Fail("\"" + Utf8() + "\" has a character that Mac Roman lacks");
    return *text;
}

OSType Entry::Code() const
{
    // Counted after conversion, so a character of two UTF-8 bytes still counts as one. The first
    // character lands in the highest byte: "TEXT" gives 0x54455854.
    const std::string text = Text();
    if (text.size() != sizeof(OSType))
        Fail("four characters are expected");
    return LoadBig<OSType>(text.data());
}

std::vector<Entry> Entry::List() const
{
    // A lone value stands for a list of one, so a source may leave out the brackets.
    if (!IsList())
        return {*this};
    std::vector<Entry> elements;
    for (const toml::node& element : *NodeAt(fNode).as_array())
        elements.push_back(Entry(&element));
    return elements;
}

int64_t Entry::Choice(std::initializer_list<std::pair<std::string_view, int64_t>> choices) const
{
    std::string words;
    for (const auto& [word, number] : choices) {
        if (word == Utf8())
            return number;
        words.append(" ").append(word);
    }
    Fail("\"" + Utf8() + "\" is none of" + words);
}

void Entry::Fail(const std::string& message) const
{
    throw SourceError(Where(NodeAt(fNode).source()) + message);
}

void Entry::CheckAllKeysRead() const
{
    if (IsList()) {
        for (const Entry& element : List())
            element.CheckAllKeysRead();
    } else if (IsTable()) {
        for (const auto& [key, value] : *NodeAt(fNode).as_table()) {
            // Asked before the Entry below is made, since making it marks the node; the other way
            // round, no key would ever be found unread.
            const bool wasRead = gReadNodes.contains(&value);
            const Entry member(&value);
            if (!wasRead)
                member.Fail("\"" + std::string(key.str()) + "\" means nothing here");
            member.CheckAllKeysRead();
        }
    }
}

} // namespace rescomp
