// [[command_names]]: puts the name of each language command of wire/Commands.h into the string list `id`, as the item
// of its number.

#include "tools/rescomp/Output.h"
#include "wire/Commands.h"

namespace rescomp {

namespace {

const Encoder kCommandNames("command_names", [](const Entry& entry, Output& out) {
    const int64_t id = entry.Int("id");
    out.DeclareStringList(id, "", entry);
    for (const wire::CommandSignature& command : wire::kCommands)
        out.SetString(id, command.number, command.name, entry);
});

} // namespace

} // namespace rescomp
