// The commands of an area or a dialog, built from 'XCOM' resources and found by id.
#pragma once

#include "ui/commands/VCommand.h"

class VResourceFile;

class VCommandMgr : public VObject {
public:
    /// Without a file the table is empty.
    explicit VCommandMgr(VResourceFile* file = nullptr, int16_t resourceID = 0);

    /// Deletes the commands that there were.
    void MakeCommands(VResourceFile* file, int16_t resourceID);

    /// The highest id.
    int32_t GetCount() const { return static_cast<int32_t>(fTable.size()); }
    VCommand* FindCommand(int32_t id) const { return id >= 1 && id <= GetCount() ? fTable[id - 1] : nullptr; }
    bool IsCommandEnabled(int32_t id) const;

    /// Brings the seven edit commands in step with EditStatus bits. False when there was nothing to do.
    bool UpdateEditCommands(int32_t status, const VString& undoText, const VString& redoText, RedrawMode mode);

private:
    bool ReadRecords(VResourceFile& file, int16_t resourceID, VCommand* group);

    /// Also those that a later record has replaced: a group may still point at them.
    std::vector<std::unique_ptr<VCommand>> fCommands;
    std::vector<VCommand*> fTable;
};
