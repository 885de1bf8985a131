// Answers the selectors for the structure, records and selections from the database.
#pragma once

#include "wire/EngineBlock.h"
#include "workbench/tables/Database.h"

namespace workbench {

class Host;

class TableService {
public:
    TableService(Host&, Database&);

    /// With the virtual structure in use, users see the tables, and the fields of each, in reverse order.
    void UseVirtualStructure(bool use) { fUsesVirtualStructure = use; }

    /// Field 0 stays 0.
    FieldRef ToVirtual(FieldRef) const;
    FieldRef ToTrue(FieldRef) const;

    /// The block's table and field as true numbers, whichever numbering it asks for.
    FieldRef TrueField(const wire::EngineBlock&) const;

    /// Puts true numbers into the block, in the numbering that it asks for.
    void PutField(wire::EngineBlock&, FieldRef) const;

    void SetDefaultTable(int16_t table) { fDefaultTable = table; }

private:
    using Operation = std::function<void(wire::EngineBlock&)>;
    using Renumbering = FieldRef (TableService::*)(FieldRef) const;

    void Serve(wire::Selector, Operation);
    void Serve(wire::Selector, void (TableService::*)(wire::EngineBlock&));
    void ServeStructure();
    void ServeRenumbering(wire::Selector ofTable, wire::Selector ofField, Renumbering);
    void ServeRecords();

    void DescribeTable(wire::EngineBlock&);
    void DescribeField(wire::EngineBlock&);
    void PopUpFields(wire::EngineBlock&);
    void GetField(wire::EngineBlock&);
    void SetField(wire::EngineBlock&);
    void SaveRecord(wire::EngineBlock&);
    void GetStatistic(wire::EngineBlock&);
    void SortSelection(wire::EngineBlock&);
    void SelectionToArrays(wire::EngineBlock&);

    Host& fHost;
    Database& fDatabase;
    bool fUsesVirtualStructure = false;
    int16_t fDefaultTable = 0;

    /// The handle that each field last lent to the plug-in.
    std::map<std::pair<int16_t, int16_t>, platform::OwnedHandle> fLent;
};

} // namespace workbench
