// [[commands]] makes an 'XCOM' resource:
//
//   items = [{ id = 3, name = "Cut" }, { id = 80, group = "Alignment" }]
//
// A group's members are the items of the [[commands]] whose `name` is the group's. A name has at most 31 characters;
// ":12,3" stands for item 3 of string list 12.

#include "tools/rescomp/Output.h"

namespace rescomp {

namespace {

constexpr size_t kNameWidth = 32;

void EncodeCommands(const Entry& entry, Output& out)
{
    const std::vector<Entry> items = entry.List("items");
    ByteWriter data;
    data.I16(int16_t(items.size()));
    for (const Entry& item : items) {
        const bool isGroup = item.Has("group");
        const std::string name = isGroup ? item.Text("group") : item.Text("name", "");
        if (name.size() >= kNameWidth)
            item.Fail("a command's name has at most 31 characters");
        data.I32(int32_t(isGroup ? -item.Int("id") : item.Int("id"))).PString(name, kNameWidth);
    }
    out.Add(FourCC("XCOM"), entry, data);
}

const Encoder kCommands("commands", EncodeCommands);

} // namespace

} // namespace rescomp
