// Selections, current records and the values of their fields.
#include "core/values/VBlob.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "host/engine/HostPictures.h"
#include "host/records/FieldBytes.h"
#include "host/records/VRecordStream.h"

namespace {

// The host answers in the block that carried the question, so the whole block is returned and each
// caller picks the member that its selector fills. The result of CallHost is dropped here; a
// caller that has to tell a failure apart reads `error`.
EngineBlock AskAboutTable(wire::Selector selector, int16_t table, intptr_t param1 = 0)
{
    EngineBlock block = FieldBlock(table);
    block.param1 = param1;
    CallHost(selector, block);
    return block;
}

double GetStatistic(int16_t table, int16_t field, wire::FieldStatistic statistic)
{
    EngineBlock block = FieldBlock(table, field);
    block.param1 = statistic;
    CallHost(wire::kGetFieldStatistic, block);
    return block.real;
}

bool PutPicture(EngineBlock& request, const VValue& value)
{
    PutFieldBytes(request, NewHostPicture(value));
    return true;
}

bool PutBlob(EngineBlock& request, const VValue& value)
{
    // The check must come before the cast, which would otherwise treat another kind of value as a
    // blob.
    if (value.GetValueKind() != kValueBlob)
        return false;
    const auto& blob = static_cast<const VBlob&>(value);
    const char* bytes = blob.LockAndGetData();
    // Null bytes with a length of 0 are just an empty blob and go on; null bytes with a length
    // mean that the data could not be had.
    if (!bytes && blob.GetLength() > 0)
        return false;
    PutFieldBytes(request, platform::NewHandleFrom(bytes, blob.GetLength()));
    return request.textHandle != nullptr;
}

bool PutScalar(EngineBlock& request, TypeKind type, const VValue& value)
{
    VText text;
    switch (type) {
    case TypeKind::kAlpha:
        value.ToString(text);
        PutText(request.string, text, wire::kShortStringLength);
        return true;
    case TypeKind::kText:
        value.ToString(text);
        if (!text.IsEmpty())
            PutFieldBytes(request, VEngine::VStringToMacHandle(text));
        // An empty text leaves the handle null and still succeeds, which lets a field be emptied.
        // For any other text a null handle means that the conversion failed.
        return text.IsEmpty() || request.textHandle;
    case TypeKind::kReal: request.real = value.GetReal(); return true;
    case TypeKind::kDate: value.ToDate(request.date); return true;
    case TypeKind::kBoolean: request.shortValue = value.GetBoolean(); return true;
    case TypeKind::kInteger: request.shortValue = value.GetWord(); return true;
    case TypeKind::kLongint: request.longValue = value.GetLong(); return true;
    case TypeKind::kTime: request.longValue = value.GetHour(); return true;
    // A kind without a member in the request is refused, and SetField then sends nothing.
    default: return false;
    }
}

bool PutValue(EngineBlock& request, TypeKind type, const VValue& value)
{
    // Pictures and blobs branch off first because the CanBeEvaluated test below is meant for
    // scalars only.
    if (type == TypeKind::kPictureField)
        return PutPicture(request, value);
    if (type == TypeKind::kBlob)
        return PutBlob(request, value);
    return value.CanBeEvaluated() && PutScalar(request, type, value);
}

} // namespace

void VEngine::SaveRecord(int16_t table)
{
    AskAboutTable(wire::kSaveRecord, table);
}

int16_t VEngine::GotoRecordInSelection(int16_t table, int32_t position, bool option1, bool option2)
{
    EngineBlock block = FieldBlock(table);
    // Callers count positions from 1, the host from 0: position 5 goes out as 4. Zero and negative
    // positions all become -1, and the clamp also keeps the subtraction from overflowing at the
    // lowest integer.
    block.record = std::max(position, 0) - 1;
    block.flag1 = option1;
    block.flag2 = option2;
    CallHost(wire::kGotoSelectedRecord, block);
    return block.error;
}

int32_t VEngine::CountSelectedRecords(int16_t table)
{
    return static_cast<int32_t>(AskAboutTable(wire::kCountSelectedRecords, table).param1);
}

// The reverse of the shift in GotoRecordInSelection: a reply of 4 is answered as 5. That leaves 0
// free to mean that the host reported an error.
int32_t VEngine::GetRecordInSelectionNumber(int16_t table)
{
    const EngineBlock reply = AskAboutTable(wire::kGetSelectedPosition, table);
    return reply.error ? 0 : static_cast<int32_t>(reply.param1 + 1);
}

int32_t VEngine::GetCurrentRecordNumber(int16_t table)
{
    return AskAboutTable(wire::kGetRecordNumber, table).record;
}

bool VEngine::IsCurrentRecordLocked(int16_t table)
{
    return AskAboutTable(wire::kIsRecordLocked, table).param1 == 1;
}

bool VEngine::CanModifyTableData(int16_t table)
{
    const EngineBlock reply = AskAboutTable(wire::kGetTableAccess, table, wire::kRightToModify);
    // `param1` went out holding the right that was asked about, so it counts as an answer only
    // once `error` is known to be clear.
    return !reply.error && reply.param1 != 0;
}

bool VEngine::CanLoadRecord(int16_t table)
{
    return AskAboutTable(wire::kCanLoadRecord, table).flag1;
}

double VEngine::GetFieldSum(int16_t table, int16_t field)
{
    return GetStatistic(table, field, wire::kFieldSum);
}

double VEngine::GetFieldMax(int16_t table, int16_t field)
{
    return GetStatistic(table, field, wire::kFieldMaximum);
}

double VEngine::GetFieldMin(int16_t table, int16_t field)
{
    return GetStatistic(table, field, wire::kFieldMinimum);
}

void VEngine::SortUsingDialog(int16_t table)
{
    AskAboutTable(wire::kShowSortEditor, table);
}

void VEngine::SearchUsingDialog(int16_t table)
{
    AskAboutTable(wire::kShowQueryEditor, table);
}

// Null has two causes that the caller can't tell apart: the host refused the call, or the field's
// type is one that FieldToVValue doesn't convert.
std::unique_ptr<VValue> VEngine::GetField(int16_t table, int16_t field, bool virtualNumbers)
{
    EngineBlock block = FieldBlock(table, field, virtualNumbers);
    return CallHost(wire::kGetField, block) ? FieldToVValue(block) : nullptr;
}

bool VEngine::GetField(VRecordStream* stream, int16_t table, int16_t field, bool virtualNumbers)
{
    const TypeKind type = GetFieldKind(table, field, virtualNumbers);
    EngineBlock block = FieldBlock(table, field, virtualNumbers);
    // The type is tested first, so a field that can't be streamed fails without its value being
    // fetched.
    if (!HoldsBytes(type) || !CallHost(wire::kGetField, block))
        return false;
    const platform::Handle bytes = AsHandle(block.textHandle);
    // A text counts as empty by its own length too, whatever the size of its handle.
    if (platform::GetHandleSize(bytes) == 0 || (type == TypeKind::kText && block.textLength == 0))
        return false;
    // The stream owns the duplicate, and the host's handle is left alone. If the duplicate comes
    // back null, Attach refuses it and the result is false.
    return stream->Attach(platform::OwnedHandle(platform::DuplicateHandle(bytes)));
}

// The field's type, not the value's, decides the conversion: a text value set into a longint field
// goes out as its GetLong. SendField runs only when PutValue has filled the request, so a failed
// conversion never reaches the field.
bool VEngine::SetField(const VValue& value, int16_t table, int16_t field, bool virtualNumbers)
{
    const TypeKind type = GetFieldKind(table, field, virtualNumbers);
    EngineBlock request = FieldBlock(table, field, virtualNumbers);
    return PutValue(request, type, value) && SendField(request, type);
}

std::unique_ptr<VValue> VEngine::FieldToVValue(const EngineBlock& reply)
{
    // The reply names its own type in `param1`, and that alone tells which member holds the value.
    // Some types share one: booleans and integers use `shortValue`, longints and times
    // `longValue`, so reading by the wrong type would give a plausible but wrong value.
    switch (static_cast<TypeKind>(reply.param1)) {
    case TypeKind::kAlpha:
    case TypeKind::kString: {
        auto text = std::make_unique<VStr<255>>();
        GetText(*text, reply.string);
        return text;
    }
    case TypeKind::kText: {
        auto text = std::make_unique<VText>();
        ReadTextBlock(*text, {reply.textLength, reply.textHandle});
        return text;
    }
    case TypeKind::kReal: return std::make_unique<VReal>(reply.real);
    case TypeKind::kDate: return std::make_unique<VDate>(reply.date);
    case TypeKind::kBoolean: return std::make_unique<VBoolean>(static_cast<uint8_t>(reply.shortValue));
    case TypeKind::kInteger: return std::make_unique<VWord>(reply.shortValue);
    case TypeKind::kLongint: return std::make_unique<VLong>(static_cast<int32_t>(reply.longValue));
    case TypeKind::kTime: return std::make_unique<VHour>(static_cast<int32_t>(reply.longValue));
    case TypeKind::kPictureField: return NewPictureValue(AsHandle(reply.textHandle));
    case TypeKind::kBlob: return NewBlobValue(AsHandle(reply.textHandle));
    default: return nullptr;
    }
}
