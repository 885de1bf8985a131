/*
 * Builds commands from 'XCOM' resources and finds them by id. ReadRecords creates them in
 * fCommands, which owns them, and puts plain pointers into fTable, where id n sits at index n - 1.
 * A group's members come from a further resource, read by recursion.
 */
#include "ui/commands/VCommandMgr.h"

#include "system/resources/VResourceFile.h"
#include "ui/commands/CommandIDs.h"

#include <cstdlib>

namespace {

constexpr OSType kCommandsResource = FourCC("XCOM");
constexpr size_t kNameWidth = 32;

/// A larger id comes from a damaged resource, and the table would not be worth its memory.
constexpr int64_t kHighestCommandID = 1 << 20;

// kUndoCommand has bit 0 and each id after it the next bit: a status of 5 sets kUndoCommand and
// kUndoCommand + 2.
constexpr bool IsSet(int32_t status, int32_t command)
{
    return status >> (command - kUndoCommand) & 1;
}

} // namespace

VCommandMgr::VCommandMgr(VResourceFile* file, int16_t resourceID)
{
    MakeCommands(file, resourceID);
}

void VCommandMgr::MakeCommands(VResourceFile* file, int16_t resourceID)
{
    fTable.clear();
    fCommands.clear();
    if (file)
        ReadRecords(*file, resourceID, nullptr);
}

bool VCommandMgr::ReadRecords(VResourceFile& file, int16_t resourceID, VCommand* group)
{
    const ResourceData data(file, kCommandsResource, resourceID);
    ByteReader reader = data.Reader();
    for (int16_t left = reader.I16(); left > 0; --left) {
        // Held in 64 bits, because the absolute value of the lowest 32-bit number doesn't fit in
        // 32.
        const int64_t signedID = reader.I32();
        VStr<255> name;
        file.MakeString(name, reader.PString(kNameWidth));
        if (reader.Failed() || signedID == 0)
            continue;
        if (std::abs(signedID) > kHighestCommandID)
            return false;

        const auto id = static_cast<int32_t>(std::abs(signedID));
        // A negative id makes a group, but only at the top level: -40 gives group 40 there, and a
        // plain command 40 inside a group. So a group's resource that leads back to itself can't
        // recurse without end.
        VCommand& command = *fCommands.emplace_back(std::make_unique<VCommand>(id, name, signedID < 0 && !group));
        // Ids that were passed over stay null: id 5 after a table of 3 leaves id 4 empty.
        fTable.resize(std::max(id, GetCount()));
        fTable[id - 1] = &command;
        if (group)
            group->AddMember(command);
        if (command.IsGroup() && !ReadRecords(file, file.GetResourceID(kCommandsResource, name), &command))
            return false;
    }
    return true;
}

bool VCommandMgr::IsCommandEnabled(int32_t id) const
{
    const VCommand* command = FindCommand(id);
    return command && command->IsEnabled();
}

bool VCommandMgr::UpdateEditCommands(int32_t status, const VString& undoText, const VString& redoText, RedrawMode mode)
{
    if (VCommand* undo = FindCommand(kUndoCommand))
        undo->SetName(undoText, RedrawMode::kInvalidate);
    if (VCommand* redo = FindCommand(kRedoCommand))
        redo->SetName(redoText, RedrawMode::kInvalidate);

    bool differs = false;
    for (int32_t id = kUndoCommand; id <= kSelectAllCommand; ++id) {
        // Compared first, because SetEnabled below changes the state that is looked at.
        differs |= IsCommandEnabled(id) != IsSet(status, id);
        if (VCommand* command = FindCommand(id))
            command->SetEnabled(IsSet(status, id), mode);
    }
    return differs || mode != RedrawMode::kNone;
}
