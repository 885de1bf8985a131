// The resource file being made, and the encoders that fill it.
#pragma once

#include "platform/base/BigEndian.h"
#include "platform/resources/ResourceFileFormat.h"
#include "tools/rescomp/Entry.h"

#include <functional>
#include <map>

namespace rescomp {

class Output {
public:
    /// Adds a resource under the entry's `id` and `name`.
    void Add(OSType, const Entry&, const ByteWriter& data);

    /// Adds one under another id; the entry only says where a duplicate came from.
    void Add(OSType, int64_t id, std::string name, const Entry& origin, const ByteWriter& data);

    /// Gives one item, in Mac Roman, of a string list that several sources may share. Items not given are empty.
    void SetString(int64_t listId, int64_t item, std::string text, const Entry& origin);
    void DeclareStringList(int64_t listId, std::string name, const Entry& origin);

    /// Notes a reference that must lead to a resource, or an item of a string list, once all sources are read.
    void Require(OSType, int64_t id, const Entry& origin);
    void RequireString(int64_t listId, int64_t item, const Entry& origin);

    /// Runs once all sources are read, for what must see more than one of them.
    void Defer(std::function<void()> step) { fDeferred.push_back(std::move(step)); }

    /// Checks the references and gives the file's bytes.
    std::string Finish();

private:
    struct StringList {
        Entry origin;
        std::string name;
        std::map<int64_t, std::string> items;
    };

    std::map<std::pair<OSType, int16_t>, platform::StoredResource> fResources;
    std::map<int64_t, StringList> fStringLists;
    std::vector<std::function<void()>> fDeferred;
    std::vector<std::function<void()>> fChecks;
};

/// A static one of these makes `[[name]]` tables known to the compiler.
struct Encoder {
    using Function = void (*)(const Entry&, Output&);

    Encoder(const char* name, Function);

    /// Null for an unknown name.
    static Function Find(const std::string& name);
};

} // namespace rescomp
