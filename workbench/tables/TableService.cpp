/*
 * Registers a handler with the host for each selector that concerns structure, records or
 * selections, and answers it from the Database by reading and writing the EngineBlock. Handlers
 * signal failure by throwing, and the Serve wrapper turns that into an error code in the block.
 * The database works in true numbers; where a handler supports virtual numbering, TrueField
 * converts on the way in and PutField on the way out. Handles lent to the plug-in for field values
 * stay owned here, in fLent, while arrays built from a selection are handed over.
 */
#include "workbench/tables/TableService.h"

#include "platform/base/Saturate.h"
#include "platform/intl/Encodings.h"
#include "wire/Arguments.h"
#include "workbench/data/Array.h"
#include "workbench/host/Host.h"
#include "workbench/host/Responder.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace workbench {

using wire::EngineBlock;
using wire::TypeKind;

namespace {

// Given as the record number when a table is unknown or has no current record.
constexpr int32_t kNoRecord = -1;

// Throws instead of returning, so a handler stops at once and Serve reports the failure in the
// block.
void Require(bool holds, const char* message = "no such table, field or record")
{
    if (!holds)
        throw SqlError(message);
}

// Reads the member of the block that belongs to the field's type, so the type must come from the
// structure and not from the block.
Value ValueInBlock(const EngineBlock& block, TypeKind type)
{
    switch (type) {
    case TypeKind::kAlpha: return block.string.As<std::string>();
    case TypeKind::kReal: return block.real;
    case TypeKind::kDate: return block.date;
    // Only the low byte counts: 0x0100 is false and 0x0001 is true.
    case TypeKind::kBoolean: return uint8_t(block.shortValue) != 0;
    case TypeKind::kInteger: return int32_t(block.shortValue);
    case TypeKind::kText:
        // The length has 16 bits, and a stored document can be longer than that.
        if (const auto whole = platform::HandleText(AsHandle(block.textHandle)); whole.size() > INT16_MAX)
            return std::string(whole);
        return ReadText({block.textLength, block.textHandle});
    case TypeKind::kPictureField: return ReadPicture(block.textHandle);
    case TypeKind::kBlob: return Blob{std::string(platform::HandleText(AsHandle(block.textHandle)))};
    default: return int32_t(block.longValue);
    }
}

// These types are passed through block.textHandle, in GetField as well as in SetField.
bool TravelsInHandle(TypeKind type)
{
    return type == TypeKind::kText || type == TypeKind::kPictureField || type == TypeKind::kBlob;
}

} // namespace

// The handlers registered here hold this object's address, so it must stay in place for as long as
// the host may call them.
TableService::TableService(Host& host, Database& database)
    : fHost(host)
    , fDatabase(database)
{
    ServeStructure();
    ServeRecords();
}

// Wraps an operation so that its exceptions become kFailed in the block. That covers Require as
// well as value() on an empty optional and at() beyond the end, which the handlers use as checks.
// Running out of memory is passed on to the host instead.
void TableService::Serve(wire::Selector selector, Operation serve)
{
    fHost.Register(selector, [serve = std::move(serve)](EngineBlock& block) {
        try {
            serve(block);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            block.error = kFailed;
        }
    });
}

void TableService::Serve(wire::Selector selector, void (TableService::*serve)(EngineBlock&))
{
    Serve(selector, [this, serve](EngineBlock& block) { (this->*serve)(block); });
}

void TableService::ServeStructure()
{
    Serve(wire::kCountTables, [this](EngineBlock& block) { block.param1 = fDatabase.GetStructure().CountTables(); });
    Serve(wire::kCountFields, [this](EngineBlock& block) {
        const TableInfo* table = fDatabase.GetStructure().Table(TrueField(block).table);
        Require(table);
        block.param1 = std::ssize(table->fields);
    });
    Serve(wire::kGetTableInfo, &TableService::DescribeTable);
    Serve(wire::kGetFieldInfo, &TableService::DescribeField);
    // An unknown name leaves the optional empty, and value() then throws, which ends as kFailed.
    Serve(wire::kFindTableField, [this](EngineBlock& block) {
        PutField(block, fDatabase.GetStructure().Find(block.name.As<std::string_view>()).value());
    });
    Serve(wire::kGetDefaultTable, [this](EngineBlock& block) { block.table = fDefaultTable; });
    Serve(wire::kUsesVirtualStructure, [this](EngineBlock& block) { block.param1 = fUsesVirtualStructure; });
    ServeRenumbering(wire::kGetTrueTable, wire::kGetTrueField, &TableService::ToTrue);
    ServeRenumbering(wire::kGetVirtualTable, wire::kGetVirtualField, &TableService::ToVirtual);
    Serve(wire::kPopUpFields, &TableService::PopUpFields);
    Serve(wire::kPopUpTablesAndFields, &TableService::PopUpFields);
}

void TableService::ServeRecords()
{
    Serve(wire::kCountSelectedRecords,
          [this](EngineBlock& block) { block.param1 = std::ssize(fDatabase.Selection(block.table)); });
    Serve(wire::kGotoSelectedRecord, [this](EngineBlock& block) {
        // The block counts selected records from 0 and the database from 1. The sum is made in 64
        // bits, so 2147483647 plus 1 is saturated instead of overflowing.
        Require(fDatabase.GoTo(block.table, Saturate<int32_t>(int64_t(block.record) + 1)));
    });
    Serve(wire::kGetSelectedPosition,
          [this](EngineBlock& block) { block.param1 = fDatabase.Position(block.table) - 1; });
    // An unknown table isn't an error here: it gives kNoRecord, just like a table without a
    // current record.
    Serve(wire::kGetRecordNumber, [this](EngineBlock& block) {
        const auto record =
            fDatabase.GetStructure().Table(block.table) ? fDatabase.CurrentRecord(block.table) : std::nullopt;
        block.record = Saturate<int32_t>(record.value_or(kNoRecord));
    });
    Serve(wire::kIsRecordLocked, [this](EngineBlock& block) { block.param1 = fDatabase.IsLocked(block.table); });
    // An unknown table answers false, and the database is then not asked whether it is read-only.
    Serve(wire::kGetTableAccess, [this](EngineBlock& block) {
        block.param1 = fDatabase.GetStructure().Table(block.table) && !fDatabase.IsReadOnly(block.table);
    });
    Serve(wire::kCanLoadRecord,
          [this](EngineBlock& block) { block.flag1 = fDatabase.GetStructure().Table(block.table); });
    Serve(wire::kGetField, &TableService::GetField);
    Serve(wire::kSetField, &TableService::SetField);
    Serve(wire::kSaveRecord, &TableService::SaveRecord);
    Serve(wire::kGetFieldStatistic, &TableService::GetStatistic);
    Serve(wire::kSortSelection, &TableService::SortSelection);
    Serve(wire::kSelectionToArrays, &TableService::SelectionToArrays);
    Serve(wire::kShowSortEditor, [this](EngineBlock& block) { fHost.GetResponder().EditSort(block.table); });
    Serve(wire::kShowQueryEditor, [this](EngineBlock& block) { fHost.GetResponder().EditQuery(block.table); });
}

// Registers a pair of selectors that share one direction of conversion, for a table alone and for
// a field with its table.
void TableService::ServeRenumbering(wire::Selector ofTable, wire::Selector ofField, Renumbering renumber)
{
    Serve(ofTable, [this, renumber](EngineBlock& block) {
        // The test holds for either numbering, since reversing maps the range from 1 to the table
        // count onto itself.
        Require(fDatabase.GetStructure().Table(block.table));
        block.table = (this->*renumber)({block.table, 0}).table;
    });
    Serve(ofField, [this, renumber](EngineBlock& block) {
        const FieldRef other = (this->*renumber)({block.table, block.field});
        // With the virtual structure in use, a field number that the table lacks comes back as 0
        // and is refused before the block is changed.
        Require(other.field != 0);
        block.table = other.table;
        block.field = other.field;
    });
}

// Counts from the other end: among 5 tables, table 2 becomes 5 + 1 - 2 = 4. The field is reversed
// within its own table, and one that doesn't exist becomes 0. An unknown table is returned
// unchanged with its field.
FieldRef TableService::ToVirtual(FieldRef ref) const
{
    const Structure& structure = fDatabase.GetStructure();
    if (!fUsesVirtualStructure || !structure.Table(ref.table))
        return ref;
    const auto fieldCount = int16_t(structure.Table(ref.table)->fields.size());
    return {int16_t(structure.CountTables() + 1 - ref.table),
            int16_t(structure.Field(ref) ? fieldCount + 1 - ref.field : 0)};
}

FieldRef TableService::ToTrue(FieldRef ref) const
{
    // Reversing is its own inverse, but the fields to reverse are those of the true table.
    const int16_t table = ToVirtual({ref.table, 0}).table;
    return {table, ToVirtual({table, ref.field}).field};
}

FieldRef TableService::TrueField(const EngineBlock& block) const
{
    const FieldRef ref{block.table, block.field};
    return block.param4 == wire::kVirtualNumbering ? ToTrue(ref) : ref;
}

// Zeros for "no field" pass through unchanged in both numberings, because table 0 doesn't exist.
void TableService::PutField(EngineBlock& block, FieldRef ref) const
{
    if (block.param4 == wire::kVirtualNumbering)
        ref = ToVirtual(ref);
    block.table = ref.table;
    block.field = ref.field;
}

void TableService::DescribeTable(EngineBlock& block)
{
    const TableInfo* table = fDatabase.GetStructure().Table(TrueField(block).table);
    Require(table);
    block.name.Assign(table->name);
    block.param3 = true;
}

// The type is given as the number of its TypeKind, the same as GetField puts into param1.
void TableService::DescribeField(EngineBlock& block)
{
    const FieldInfo* field = fDatabase.GetStructure().Field(TrueField(block));
    Require(field);
    block.name.Assign(field->name);
    block.param1 = intptr_t(field->type);
    block.param3 = field->indexed;
    block.param4 = wire::kFieldEnterable | wire::kFieldModifiable;
}

// Walks the tables and fields in the order that users see, but collects true numbers and names.
// Table 0 in the block offers the fields of every table, and another number only those of that
// table.
void TableService::PopUpFields(EngineBlock& block)
{
    const Structure& structure = fDatabase.GetStructure();
    const int16_t only = TrueField(block).table;
    std::vector<Responder::FieldChoice> choices;
    for (int16_t shown = 1; structure.Table(shown); ++shown) {
        // One past the last field, the converted reference matches no field, so the lookup gives
        // null and ends the loop.
        for (int16_t field = 1; const FieldInfo* info = structure.Field(ToTrue({shown, field})); ++field) {
            const FieldRef ref = ToTrue({shown, field});
            if (only == 0 || ref.table == only) {
                choices.push_back({ref.table, ref.field, platform::MacRomanToUTF8(structure.Table(ref.table)->name),
                                   platform::MacRomanToUTF8(info->name)});
            }
        }
    }
    const auto chosen = fHost.GetResponder().ChooseField(choices, int32_t(block.param1), int32_t(block.param2));
    // The answer is an index into choices, and at() turns one out of range into a failure. Without
    // a choice, the block gets table 0 and field 0.
    PutField(block, chosen ? FieldRef{choices.at(*chosen).table, choices.at(*chosen).field} : FieldRef{});
}

void TableService::GetField(EngineBlock& block)
{
    const FieldRef ref = TrueField(block);
    // Throws when the database gives no value, before anything is written to the block.
    const Value value = fDatabase.GetField(ref).value();
    const TypeKind type = fDatabase.GetStructure().Field(ref)->type;
    block.param1 = intptr_t(type);
    if (type == TypeKind::kReal) {
        block.real = ToReal(value);
    } else if (type == TypeKind::kAlpha) {
        block.string.Assign(ToText(value));
    } else if (type == TypeKind::kDate) {
        block.date = ToDate(value);
    } else if (TravelsInHandle(type)) {
        // A text field may hold a whole document, so its handle is never cut.
        const std::string bytes = ToBytes(value);
        // One handle is kept for each field, under its true numbers. Reading the same field again
        // frees the handle lent before, so that one is valid only until then; reading other fields
        // leaves it alone.
        auto& lent = fLent[{ref.table, ref.field}];
        // The new handle is made before reset lets go of the old one, so if making it throws, the
        // old one stays valid.
        lent.reset(type == TypeKind::kPictureField ? MakePicture(bytes) : HaveRoom(platform::NewHandleFrom(bytes)));
        const int32_t size = platform::GetHandleSize(lent.get());
        block.textHandle = lent.get();
        // The length has 16 bits. Text is capped at kMaxTextLength, while a picture or blob too
        // long for it gives -1: 500 bytes give 500, and 40000 give -1. The full size is that of
        // the handle.
        block.textLength = int16_t(type == TypeKind::kText ? std::min(size, wire::kMaxTextLength)
                                   : size > INT16_MAX      ? -1
                                                           : size);
    } else {
        // Both members are filled, so a reader may use either. The short one keeps the low 16
        // bits: 70000 becomes 4464.
        block.longValue = ToLong(value);
        block.shortValue = int16_t(block.longValue);
    }
}

void TableService::SetField(EngineBlock& block)
{
    const FieldRef ref = TrueField(block);
    const FieldInfo* field = fDatabase.GetStructure().Field(ref);
    Require(field);
    Require(fDatabase.SetField(ref, ValueInBlock(block, field->type)));
    // Reached only once the database has accepted the value. The handle is then used up and freed
    // here; after a failure it is left as it came.
    if (TravelsInHandle(field->type))
        platform::DisposeHandle(AsHandle(block.textHandle));
}

void TableService::SaveRecord(EngineBlock& block)
{
    // The plug-in doesn't read the result of a save, so the user hears of a failure from here.
    try {
        // The message is a fragment, because the alert below puts it after a colon and adds the
        // full stop.
        Require(fDatabase.Save(block.table), "it is locked or gone");
    } catch (const SqlError& error) {
        block.error = kFailed;
        fHost.GetResponder().Alert(std::string("The record could not be saved: ") + error.what() + ".");
    }
}

// Reads one column over the selection and converts it to numbers. Table and field are taken as
// they stand in the block, without regard to virtual numbering.
void TableService::GetStatistic(EngineBlock& block)
{
    const FieldRef field{block.table, block.field};
    const auto columns = fDatabase.ReadColumns(block.table, {&field, 1});
    std::vector<double> numbers(columns.front().size());
    std::ranges::transform(columns.front(), numbers.begin(), ToReal);
    const double sum = std::accumulate(numbers.begin(), numbers.end(), 0.0);
    // An empty selection is treated as a sum and gives 0, since an average would divide by zero
    // and a maximum or minimum needs at least one number.
    switch (numbers.empty() ? wire::kFieldSum : wire::FieldStatistic(block.param1)) {
    case wire::kFieldAverage: block.real = sum / double(numbers.size()); break;
    case wire::kFieldMaximum: block.real = std::ranges::max(numbers); break;
    case wire::kFieldMinimum: block.real = std::ranges::min(numbers); break;
    default: block.real = sum;
    }
}

void TableService::SortSelection(EngineBlock& block)
{
    std::vector<Database::SortKey> keys;
    // The keys keep the order of the entries in the block. A negative count is treated as 0, as it
    // would otherwise become a huge span length.
    for (const wire::SortEntry& entry : std::span(wire::SortEntries(block), std::max<int16_t>(block.sortCount, 0)))
        keys.push_back({{entry.table, entry.field}, entry.order == wire::kSelectionDescending});
    fDatabase.Sort(block.table, keys);
}

// Reads the requested fields for a range of the selection and returns one array for each, in the
// order of the request. Either the complete result reaches the block, or none of it does.
void TableService::SelectionToArrays(EngineBlock& block)
{
    Require(block.handle, "no request");
    // The same member brings the request and takes the result back. It is cleared at once, so that
    // after a failure the plug-in can't take its own request for a result.
    auto& request = *static_cast<wire::SelectionRequest*>(std::exchange(block.handle, nullptr));
    const std::span<const FieldRef> fields(request.Fields(), std::max<int16_t>(request.fieldCount, 0));
    const auto columns = fDatabase.ReadColumns(request.masterTable, fields, request.first, request.count);

    // The result counts only the arrays that it holds, so that it can go whole whenever a later one can't be made.
    platform::OwnedHandle handle(HaveRoom(
        platform::NewHandleClear(int64_t(wire::SelectionResult::SizeFor(std::max<size_t>(fields.size(), 1))))));
    auto& result = *reinterpret_cast<wire::SelectionResult*>(*handle);
    try {
        for (size_t index = 0; index < fields.size(); ++index) {
            // The array's type is derived from the field's type and can differ from it, so the
            // entry records the array's own type, which disposal needs.
            const TypeKind type = Array::TypeFor(fDatabase.GetStructure().Field(fields[index])->type);
            const wire::ArrayBlock array = Array::Make(type, columns[index]).array;
            result.Arrays()[index] = {int16_t(type), array.count, array.handle};
            result.arrayCount = int16_t(index + 1);
        }
    } catch (...) {
        // Handles stored inside the result aren't freed with it, so the arrays finished so far are
        // disposed of one by one. The result's own handle is freed by OwnedHandle as the exception
        // leaves.
        for (wire::SelectionArray& entry : std::span(result.Arrays(), size_t(result.arrayCount))) {
            wire::ArrayBlock array{entry.count, entry.handle, 0};
            Array(TypeKind(entry.type), array).Dispose();
        }
        throw;
    }
    // Ownership passes to the receiver of the block only here, after every array has been made.
    block.handle = handle.release();
}

} // namespace workbench
