/*
 * Gathers resources by type and id, string lists by id, and references as checks to run later.
 * Encoders fill it through Add, SetString and Require while sources are read; Finish then runs the
 * deferred steps, turns the lists into resources, runs the checks and encodes the result. Errors
 * go through the Entry that caused them, so they point at its place in the source. The table that
 * maps names to encoders is kept here too.
 */
#include "tools/rescomp/Output.h"

namespace rescomp {

namespace {

constexpr size_t kLongestString = 255;

std::string Describe(OSType type, int64_t id)
{
    char code[sizeof type];
    StoreBig<OSType>(code, type);
    return std::string("'").append(code, sizeof code) + "' " + std::to_string(id);
}

std::string DescribeItem(int64_t listId, int64_t item)
{
    return "item " + std::to_string(item) + " of string list " + std::to_string(listId);
}

std::map<std::string, Encoder::Function>& Encoders()
{
    // Built on first use, so an Encoder constructed during static initialisation of another source
    // file finds the map ready.
    static std::map<std::string, Encoder::Function> encoders;
    return encoders;
}

} // namespace

void Output::Add(OSType type, const Entry& entry, const ByteWriter& data)
{
    Add(type, entry.Int("id"), entry.Text("name", ""), entry, data);
}

void Output::Add(OSType type, int64_t id, std::string name, const Entry& origin, const ByteWriter& data)
{
    if (!std::in_range<int16_t>(id))
        origin.Fail("an id has 16 bits");
    platform::StoredResource resource{type, int16_t(id), std::move(name), {data.Data().begin(), data.Data().end()}};
    if (!fResources.emplace(std::pair(type, int16_t(id)), std::move(resource)).second)
        origin.Fail(Describe(type, id) + " is given twice");
}

void Output::DeclareStringList(int64_t listId, std::string name, const Entry& origin)
{
    // The first call fixes the origin. A later name replaces the earlier one unless it is empty,
    // as it is when SetString calls.
    StringList& list = fStringLists.try_emplace(listId, StringList{origin, {}, {}}).first->second;
    if (!name.empty())
        list.name = std::move(name);
}

void Output::SetString(int64_t listId, int64_t item, std::string text, const Entry& origin)
{
    // Finish writes the item count as a signed 16-bit number, hence the upper limit.
    if (item < 1 || item > INT16_MAX || text.size() > kLongestString)
        origin.Fail(DescribeItem(listId, item) + " is out of range or longer than 255 characters");
    DeclareStringList(listId, "", origin);
    if (!fStringLists.at(listId).items.emplace(item, std::move(text)).second)
        origin.Fail(DescribeItem(listId, item) + " is given twice");
}

void Output::Require(OSType type, int64_t id, const Entry& origin)
{
    // Copies the origin, because the caller's Entry may be gone when Finish runs the check.
    fChecks.push_back([=, this] {
        if (!std::in_range<int16_t>(id) || !fResources.contains({type, int16_t(id)}))
            origin.Fail("there is no " + Describe(type, id));
    });
}

void Output::RequireString(int64_t listId, int64_t item, const Entry& origin)
{
    fChecks.push_back([=, this] {
        if (!fStringLists.contains(listId) || !fStringLists.at(listId).items.contains(item))
            origin.Fail("there is no " + DescribeItem(listId, item));
    });
}

std::string Output::Finish()
{
    // Deferred steps may still set strings or add resources, so they precede the lists. The checks
    // follow the lists, or a reference to an 'STR#' resource would not find it.
    for (const auto& step : std::exchange(fDeferred, {}))
        step();

    for (const auto& [id, list] : fStringLists) {
        // The highest number decides the count: items 1 and 4 give 4, with 2 and 3 written as
        // empty strings.
        const int64_t count = list.items.empty() ? 0 : list.items.rbegin()->first;
        ByteWriter data;
        data.I16(int16_t(count));
        for (int64_t item = 1; item <= count; ++item)
            data.PString(list.items.contains(item) ? list.items.at(item) : "");
        Add(FourCC("STR#"), id, list.name, list.origin, data);
    }

    for (const auto& check : fChecks)
        check();

    std::vector<platform::StoredResource> resources;
    for (const auto& [key, resource] : fResources)
        resources.push_back(resource);
    return platform::EncodeResourceFile(resources);
}

Encoder::Encoder(const char* name, Function function)
{
    Encoders()[name] = function;
}

Encoder::Function Encoder::Find(const std::string& name)
{
    return Encoders().contains(name) ? Encoders().at(name) : nullptr;
}

} // namespace rescomp
