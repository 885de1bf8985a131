// The host's tables and fields: their names, types and attributes, and their two numberings.
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "system/geometry/VPoint.h"

#include <optional>

namespace {

// The block is handed on only when the host accepted the call. Callers therefore have to handle
// the empty case and can't mistake the members of a refused request for a description.
std::optional<EngineBlock> Describe(wire::Selector selector, int16_t table, int16_t field, bool virtualNumbers)
{
    EngineBlock block = FieldBlock(table, field, virtualNumbers);
    return CallHost(selector, block) ? std::optional(block) : std::nullopt;
}

// Field 0 stands for the table itself in the request.
std::optional<EngineBlock> DescribeTable(int16_t table, bool virtualNumbers)
{
    return Describe(wire::kGetTableInfo, table, 0, virtualNumbers);
}

std::optional<EngineBlock> DescribeField(int16_t table, int16_t field, bool virtualNumbers)
{
    return Describe(wire::kGetFieldInfo, table, field, virtualNumbers);
}

// The name is cleared on failure, so a string that the caller reuses never keeps the name of an
// earlier table or field.
void GetName(VString& name, const std::optional<EngineBlock>& description)
{
    if (description)
        GetText(name, description->name);
    else
        name.Clear();
}

bool Renumber(wire::Selector selector, int16_t& table, int16_t& field)
{
    // Without a virtual structure there is nothing to translate: the numbers stay as they are, and
    // that is a success.
    if (AskHost(wire::kUsesVirtualStructure).param1 == 0)
        return true;
    EngineBlock block = FieldBlock(table, field);
    const bool known = CallHost(selector, block);
    // The numbers are copied back even when the host answers false, so a caller must look at the
    // result before using them.
    table = block.table;
    field = block.field;
    return known;
}

} // namespace

int16_t VEngine::CountTables(bool virtualNumbers)
{
    const auto reply = Describe(wire::kCountTables, 0, 0, virtualNumbers);
    // A refused call counts as 0, so a loop from 1 to the count simply doesn't run.
    return static_cast<int16_t>(reply ? reply->param1 : 0);
}

int16_t VEngine::CountFields(int16_t table, bool virtualNumbers)
{
    const auto reply = Describe(wire::kCountFields, table, 0, virtualNumbers);
    return static_cast<int16_t>(reply ? reply->param1 : 0);
}

TypeKind VEngine::GetFieldKind(int16_t table, int16_t field, bool virtualNumbers)
{
    // Numbers start at 1, so a zero for either is answered without a call to the host.
    if (table == 0 || field == 0)
        return TypeKind::kUnknown;
    const auto description = DescribeField(table, field, virtualNumbers);
    return description ? static_cast<TypeKind>(description->param1) : TypeKind::kUnknown;
}

void VEngine::GetTableName(VString& name, int16_t table, bool virtualNumbers)
{
    GetName(name, DescribeTable(table, virtualNumbers));
}

void VEngine::GetFieldName(VString& name, int16_t table, int16_t field, bool virtualNumbers)
{
    GetName(name, DescribeField(table, field, virtualNumbers));
}

// Gives the form "[People]Name" for field Name of table People. The name is cleared first and
// filled only when both descriptions were had, so the result is whole or empty, never a table
// without its field.
void VEngine::GetTableFieldName(VString& name, int16_t table, int16_t field, bool virtualNumbers)
{
    name.Clear();
    const auto ofTable = DescribeTable(table, virtualNumbers);
    const auto ofField = ofTable ? DescribeField(table, field, virtualNumbers) : std::nullopt;
    if (ofField)
        name.AppendBytes('[' + ofTable->name.As<std::string>() + ']' + ofField->name.As<std::string>());
}

bool VEngine::IsTableVisible(int16_t table, bool virtualNumbers)
{
    const auto description = DescribeTable(table, virtualNumbers);
    // For a table `param3` tells whether it is visible; in a field's description the same member
    // tells whether it is indexed.
    return description && description->param3 != 0;
}

bool VEngine::IsFieldIndexed(int16_t table, int16_t field, bool virtualNumbers)
{
    const auto description = DescribeField(table, field, virtualNumbers);
    return description && description->param3 != 0;
}

bool VEngine::IsFieldVisible(int16_t table, int16_t field, bool virtualNumbers)
{
    const auto description = DescribeField(table, field, virtualNumbers);
    // The flag marks invisible fields, hence the negation. A field that can't be described is not
    // visible either.
    return description && !(description->param4 & wire::kFieldInvisible);
}

bool VEngine::IsFieldEnterable(int16_t table, int16_t field, bool virtualNumbers)
{
    const auto description = DescribeField(table, field, virtualNumbers);
    return description && (description->param4 & wire::kFieldEnterable);
}

bool VEngine::IsFieldModifiable(int16_t table, int16_t field, bool virtualNumbers)
{
    const auto description = DescribeField(table, field, virtualNumbers);
    return description && (description->param4 & wire::kFieldModifiable);
}

// Both numbers become 0 when the host finds nothing, so the caller's earlier values don't survive
// a failed search.
void VEngine::GetTableField(const VString& text, int16_t& table, int16_t& field, bool virtualNumbers)
{
    EngineBlock block = FieldBlock(0, 0, virtualNumbers);
    PutText(block.name, text, wire::kShortStringLength);
    const bool found = CallHost(wire::kFindTableField, block);
    table = found ? block.table : 0;
    field = found ? block.field : 0;
}

// Puts the name in brackets, so that People is looked up as "[People]", and drops the field number
// that comes back. The answer is 0 for a name that isn't found.
int16_t VEngine::GetTableFromName(const VString& name, bool virtualNumbers)
{
    VText text = "[";
    text += name;
    text += ']';
    int16_t table = 0;
    int16_t field = 0;
    GetTableField(text, table, field, virtualNumbers);
    return table;
}

int16_t VEngine::GetDefaultTable()
{
    return AskHost(wire::kGetDefaultTable).table;
}

bool VEngine::GetVirtualTableField(int16_t& table, int16_t& field)
{
    return Renumber(wire::kGetVirtualField, table, field);
}

bool VEngine::GetTrueTableField(int16_t& table, int16_t& field)
{
    return Renumber(wire::kGetTrueField, table, field);
}

bool VEngine::GetVirtualTable(int16_t& table)
{
    // Renumber needs a field to read and write; a table has none, so 0 goes in and what comes back
    // is dropped.
    int16_t noField = 0;
    return Renumber(wire::kGetVirtualTable, table, noField);
}

bool VEngine::GetTrueTable(int16_t& table)
{
    int16_t noField = 0;
    return Renumber(wire::kGetTrueTable, table, noField);
}

std::vector<VTableFields> VEngine::ListTablesAndFields(std::span<const TypeKind> excluded, bool virtualNumbers)
{
    std::vector<VTableFields> tables;
    // The counters are 32 bits wide because a count can be 32767: a 16-bit counter could never get
    // past it to end the loop.
    for (int32_t number = 1, tableCount = CountTables(virtualNumbers); number <= tableCount; ++number) {
        VTableFields table{static_cast<int16_t>(number), {}, {}};
        if (!IsTableVisible(table.fNumber, virtualNumbers))
            continue;
        for (int32_t field = 1, count = CountFields(table.fNumber, virtualNumbers); field <= count; ++field) {
            // One description gives the type, the flags and the name, which saves asking the host
            // separately for each through the methods above.
            const auto description = DescribeField(table.fNumber, static_cast<int16_t>(field), virtualNumbers);
            if (!description || (description->param4 & wire::kFieldInvisible)
                || std::count(excluded.begin(), excluded.end(), static_cast<TypeKind>(description->param1)))
                continue;
            table.fFields.push_back({static_cast<int16_t>(field), {}});
            GetText(table.fFields.back().fName, description->name);
        }
        // A table whose fields were all hidden or excluded is left out, so NewTableFieldMenu never
        // builds an empty submenu. The table's name is asked for only after this test.
        if (table.fFields.empty())
            continue;
        GetTableName(table.fName, table.fNumber, virtualNumbers);
        tables.push_back(std::move(table));
    }
    return tables;
}

void VEngine::TableAndFieldPopup(const VPoint& click, int16_t& table, int16_t& field, bool virtualNumbers)
{
    // A valid table on entry limits the popup to its fields; 0, a negative number or one beyond
    // the count offers all tables.
    const bool oneTable = table > 0 && table <= CountTables(virtualNumbers);
    EngineBlock block = FieldBlock(oneTable ? table : 0, 0, virtualNumbers);
    block.param1 = click.GetX();
    block.param2 = click.GetY();
    CallHost(oneTable ? wire::kPopUpFields : wire::kPopUpTablesAndFields, block);
    // Both arguments are overwritten with what the block holds after the call. The caller's field
    // was never sent, 0 went in its place, so the old value is lost whatever is chosen.
    table = block.table;
    field = block.field;
}
