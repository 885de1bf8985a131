// One value of a resource source: a table, an array or a scalar. A value of the wrong type, or a required key that is
// missing, throws a SourceError that names the file and the line.
#pragma once

#include "platform/base/FourCC.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rescomp {

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Entry {
public:
    /// The top table of a source file, which stays loaded for the rest of the run.
    static Entry Load(const std::string& path);

    // A table's keys

    bool Has(std::string_view key) const;
    Entry operator[](std::string_view key) const;
    std::vector<std::pair<std::string, Entry>> Members() const;

    int64_t Int(std::string_view key) const { return (*this)[key].Int(); }
    int64_t Int(std::string_view key, int64_t fallback) const { return Has(key) ? Int(key) : fallback; }
    bool Flag(std::string_view key, bool fallback = false) const { return Has(key) ? (*this)[key].Flag() : fallback; }
    std::string Text(std::string_view key) const { return (*this)[key].Text(); }
    std::string Text(std::string_view key, const char* fallback) const { return Has(key) ? Text(key) : fallback; }
    OSType Code(std::string_view key) const { return (*this)[key].Code(); }

    /// The key's elements; none when it is missing.
    std::vector<Entry> List(std::string_view key) const
    {
        return Has(key) ? (*this)[key].List() : std::vector<Entry>();
    }

    /// The ordinary path of the file that the key names, relative to this source.
    std::string Path(std::string_view key) const;

    // The value itself

    bool IsTable() const;
    bool IsList() const;
    bool IsText() const;

    int64_t Int() const;
    bool Flag() const;
    std::string Text() const; ///< in Mac Roman
    std::string Utf8() const;
    OSType Code() const;
    std::vector<Entry> List() const; ///< a scalar is a list of one

    /// The number that goes with this word.
    int64_t Choice(std::initializer_list<std::pair<std::string_view, int64_t>> choices) const;

    [[noreturn]] void Fail(const std::string& message) const;

    /// Fails on any key, at any depth, that no encoder has asked for.
    void CheckAllKeysRead() const;

private:
    explicit Entry(const void* node);

    const void* fNode;
};

} // namespace rescomp
