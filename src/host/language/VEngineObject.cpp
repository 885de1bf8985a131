/*
 * Keeps a reference as either a pair of table and field numbers or a handle of tokens, and turns
 * it into text, a value or stream data. Both numbers above 0 make it a field, and then the tokens
 * are ignored. Constructors and ReadFromStream end in MakeExpression, which caches the host's
 * spelling, so a change to the numbers or tokens needs another call of it. RunAndGetValue fetches
 * the field or evaluates the tokens, then passes a usable value through the formats that were read
 * from the stream.
 */
#include "host/language/VEngineObject.h"

#include "core/streams/VStream.h"
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"

namespace {

// Each swapped code is its partner with the four bytes reversed, which is what a reader sees when
// the data was written in the other byte order.
constexpr OSType kMagic = FourCC("5OBJ");
constexpr OSType kSwappedMagic = FourCC("JBO5");
constexpr OSType kEarlierMagic = FourCC("4OBJ");
constexpr OSType kSwappedEarlierMagic = FourCC("JBO4");

// The earlier form has one code for both formats.
constexpr int32_t kFirstDateCode = 100;
// Dates take 100 to 198 and hours 200 to 298: 103 is date format 3, 205 is hour format 5, and 199
// is neither.
constexpr int32_t kFirstHourCode = 200;
constexpr int32_t kCodeCount = 99;

using FormattedText = VStr<80>;

// Turns the stream to the order that it isn't using now. ReadFromStream doesn't turn it back
// afterwards.
void SwapByteOrder(VStream* stream)
{
    stream->SetCpuKind(stream->IsSwapped() ? kCpuNative : kCpuSwapped, kCpuNative);
}

} // namespace

// The text kept is the host's spelling of the tokens, not the expression passed in, and it stays
// empty when there are no tokens.
VEngineObject::VEngineObject(const VString& expression)
    : fTokens(gEngine->Tokenize(expression))
{
    MakeExpression();
}

VEngineObject::VEngineObject(int16_t table, int16_t field, bool virtualNumbers)
    : fTable(table)
    , fField(field)
{
    // The members hold true numbers, so virtual ones are converted in place before anything uses
    // them.
    if (virtualNumbers)
        gEngine->GetTrueTableField(fTable, fField);
    MakeExpression();
}

VEngineObject::VEngineObject(VStream* stream)
{
    // A read error isn't reported from here; the stream's last error has to be asked for.
    VEngineObject::ReadFromStream(stream);
}

void VEngineObject::GetTableAndField(int16_t& table, int16_t& field) const
{
    table = fTable;
    field = fField;
}

void VEngineObject::MakeExpression()
{
    fExpression.Clear();
    if (IsField()) {
        int16_t table = fTable;
        int16_t field = fField;
        // Copies are converted, so that the members keep the true numbers. If the conversion
        // fails, the text stays empty.
        if (gEngine->GetVirtualTableField(table, field))
            gEngine->GetTableFieldName(fExpression, table, field, true);
    } else if (fTokens) {
        const EngineBlock reply = AskHost(wire::kDetokenize, wire::ToParam(fTokens.get()));
        // The host's reply handle is owned here and freed once its text has been copied.
        const platform::OwnedHandle text(reply.error ? nullptr : AsHandle(reply.handle));
        GetText(fExpression, text.get());
    }
}

VError VEngineObject::ReadFromStream(VStream* stream, OSType)
{
    // Everything is reset before the magic is checked, so data of an unknown form can't leave
    // parts of an earlier reference behind.
    fTable = fField = 0;
    fDateFormat = {};
    fHourFormat = {};
    fExpression.Clear();
    fDisplayFormat.Clear();
    fTokens.reset();

    const OSType magic = stream->GetULong();
    if (magic == kSwappedMagic || magic == kSwappedEarlierMagic)
        SwapByteOrder(stream);
    else if (magic != kMagic && magic != kEarlierMagic)
        return stream->GetLastError();

    fTable = stream->GetWord();
    fField = stream->GetWord();
    if (magic == kMagic || magic == kSwappedMagic) {
        fDateFormat = static_cast<DateFormat>(stream->GetByte());
        fHourFormat = static_cast<HourFormat>(stream->GetByte());
    } else {
        ReadCombinedFormat(stream);
    }
    stream->GetValue(fDisplayFormat);
    ReadTokens(stream);
    // Tokens were read as plain bytes, which the stream's byte order doesn't touch, so the host
    // turns them round in place. This must come before MakeExpression sends them to be spelled.
    if (fTokens && (magic == kSwappedMagic || magic == kSwappedEarlierMagic)) {
        EngineBlock block{};
        block.handle = fTokens.get();
        CallHost(wire::kSwapTokens, block);
    }
    MakeExpression();
    return stream->GetLastError();
}

void VEngineObject::ReadCombinedFormat(VStream* stream)
{
    const int32_t code = stream->GetWord();
    if (code >= kFirstDateCode && code < kFirstDateCode + kCodeCount)
        fDateFormat = static_cast<DateFormat>(code - kFirstDateCode);
    else if (code >= kFirstHourCode && code < kFirstHourCode + kCodeCount)
        fHourFormat = static_cast<HourFormat>(code - kFirstHourCode);
}

void VEngineObject::ReadTokens(VStream* stream)
{
    int32_t size = stream->GetLong();
    // The size comes from the data, so the stream is asked about it before that much memory is
    // allocated. With size 0 or a failed read, fTokens stays null.
    if (size == 0 || !stream->ExpectBytes(size))
        return;
    platform::OwnedHandle tokens(platform::NewHandle(size));
    if (!tokens)
        stream->Fail(kErrCannotGrow);
    else if (stream->GetBytes(*tokens, &size) == kNoError)
        fTokens = std::move(tokens);
}

VError VEngineObject::WriteToStream(VStream* stream, OSType) const
{
    // Writing uses the present form alone, with a byte for each format; the earlier form can be
    // read but is never written.
    stream->PutLong(static_cast<int32_t>(kMagic));
    stream->PutWord(fTable);
    stream->PutWord(fField);
    stream->PutByte(static_cast<uint8_t>(fDateFormat));
    stream->PutByte(static_cast<uint8_t>(fHourFormat));
    stream->PutValue(fDisplayFormat);
    const int32_t size = platform::GetHandleSize(fTokens.get());
    stream->PutLong(size);
    if (size > 0)
        stream->PutBytes(*fTokens, size);
    return stream->GetLastError();
}

std::unique_ptr<VValue> VEngineObject::RunAndGetValue(bool takeOver) const
{
    std::unique_ptr<VValue> value = IsField() ? gEngine->GetField(fTable, fField) : Evaluate(takeOver);
    // Values that can't be evaluated skip formatting. The explicit move is needed because an
    // operand of a conditional isn't moved implicitly on return.
    return value && value->CanBeEvaluated() ? Format(std::move(value)) : std::move(value);
}

std::unique_ptr<VValue> VEngineObject::Evaluate(bool takeOver) const
{
    if (!fTokens)
        return nullptr;
    VariableBlock result{};
    // If the host succeeds without setting a result, this type reads as a VEmpty rather than null.
    result.type = TypeKind::kUndefined;
    EngineBlock block{};
    block.handle = fTokens.get();
    block.param1 = wire::ToParam(&result);
    auto value = CallHost(wire::kEvaluateTokens, block) ? VEngine::VariableToValue(result, takeOver) : nullptr;
    // The evaluation may have answered in param1, so the address is put back. The release follows
    // a failed evaluation too, and comes after the value was read because the result is gone from
    // then on.
    block.param1 = wire::ToParam(&result);
    CallHost(wire::kReleaseEvaluation, block);
    return value;
}

// Hours, dates and Booleans change into text, and numbers do so when there is a display format.
// Strings are formatted in place and keep their object, while other kinds pass through unchanged.
std::unique_ptr<VValue> VEngineObject::Format(std::unique_ptr<VValue> value) const
{
    FormattedText text;
    DateBlock date{};
    switch (value->GetValueKind()) {
    case kValueHour: text.AppendHour(value->GetHour(), fHourFormat); break;
    case kValueDate:
        value->ToDate(date);
        text.AppendDate(date, fDateFormat);
        break;
    case kValueBoolean: return FormatBoolean(*value);
    case kValueWord:
    case kValueLong:
    case kValueBigLong:
    case kValueReal:
        if (fDisplayFormat.IsEmpty())
            return value;
        value->ToString(text);
        text.ApplyNumericFormat(fDisplayFormat);
        break;
    case kValueString: static_cast<VString&>(*value).ApplyStringFormat(fDisplayFormat); return value;
    default: return value;
    }
    return std::make_unique<FormattedText>(text);
}

std::unique_ptr<VValue> VEngineObject::FormatBoolean(const VValue& value) const
{
    if (fDisplayFormat.IsEmpty()) {
        auto text = std::make_unique<VStr<15>>();
        value.ToString(*text);
        return text;
    }
    auto text = std::make_unique<VStr<255>>(fDisplayFormat);
    const int32_t semicolon = text->FindUniChar(u';');
    // With Yes;No the semicolon is at 4, so trueLength is 3: true keeps the first 3 characters,
    // Yes, and false removes the first 4, leaving No. Without a semicolon the whole format is the
    // text for true.
    const int32_t trueLength = semicolon ? semicolon - 1 : text->GetLength();
    if (value.GetBoolean())
        text->SetLength(trueLength);
    else
        text->Remove(1, trueLength + 1);
    return text;
}
