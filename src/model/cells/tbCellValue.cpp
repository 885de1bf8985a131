#include "model/cells/tbCellValue.h"

#include "core/streams/VStream.h"
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

#include <new>
#include <typeinfo>

namespace {

constexpr OSType kNoValueTag = FourCC("NONE");

bool ReadsAsAnotherKind(VString& text)
{
    VValue* converted = text.ConvertToBestKind(false);
    if (converted == &text)
        return false;
    const std::unique_ptr<VValue> owned(converted);
    return owned && owned->GetValueKind() != kValueString;
}

} // namespace

// A sheet may hold millions of numbers: with the allocator's header, such a cell fills a block of 64 bytes.
static_assert(sizeof(void*) != 8 || sizeof(tbCellValue) <= 56);

tbCellValue::tbCellValue(int32_t, int32_t, VStream* stream)
{
    ReadVersion(stream);
    Adopt(stream->GetValue());
}

tbCellValue::tbCellValue(const tbCellValue& other)
    : tbCellData(other)
{
    switch (other.fPlaced) {
    case Placed::kNone:
        if (other.fHeld.value)
            Adopt(other.fHeld.value->Clone());
        return;
    case Placed::kText: new (&fHeld.text) PackedText(other.fHeld.text); break;
    case Placed::kShortText: fHeld.shortText = other.fHeld.shortText; break;
    case Placed::kReal: new (&fHeld.real) VReal(other.fHeld.real); break;
    case Placed::kBoolean: new (&fHeld.boolean) VBoolean(other.fHeld.boolean); break;
    }
    fPlaced = other.fPlaced;
}

tbCellValue::~tbCellValue()
{
    switch (fPlaced) {
    case Placed::kNone: delete fHeld.value; break;
    case Placed::kReal: fHeld.real.~VReal(); break;
    case Placed::kText: fHeld.text.~PackedText(); break;
    case Placed::kShortText: break;
    case Placed::kBoolean: fHeld.boolean.~VBoolean(); break;
    }
}

void tbCellValue::Adopt(std::unique_ptr<VValue> value)
{
    if (value && typeid(*value) == typeid(VReal)) {
        new (&fHeld.real) VReal(static_cast<const VReal&>(*value));
        fPlaced = Placed::kReal;
    } else if (value && typeid(*value) == typeid(VText) && !value->IsNull()) {
        // Every character is kept, zeros included; a null text keeps its flag on the heap.
        const std::u16string_view units = static_cast<const VText&>(*value).View();
        std::optional<bool> ascii;
        if (units.size() <= ShortText::kRoom && (ascii = TextChars::Narrowed(units, fHeld.shortText.bytes))) {
            fHeld.shortText.length = static_cast<uint8_t>(units.size());
            fHeld.shortText.ascii = *ascii;
            fPlaced = Placed::kShortText;
        } else {
            new (&fHeld.text) PackedText(units);
            fPlaced = Placed::kText;
        }
    } else if (value && typeid(*value) == typeid(VBoolean)) {
        new (&fHeld.boolean) VBoolean(static_cast<const VBoolean&>(*value));
        fPlaced = Placed::kBoolean;
    } else {
        fHeld.value = value.release();
    }
}

std::unique_ptr<tbCellValue> tbCellValue::AsciiText(std::string_view bytes)
{
    std::unique_ptr<tbCellValue> cell(new tbCellValue());
    if (bytes.size() > ShortText::kRoom) {
        new (&cell->fHeld.text) PackedText(PackedText::FromAscii(bytes));
        cell->fPlaced = Placed::kText;
    } else {
        std::ranges::copy(bytes, cell->fHeld.shortText.bytes);
        cell->fHeld.shortText.length = static_cast<uint8_t>(bytes.size());
        cell->fHeld.shortText.ascii = true;
        cell->fPlaced = Placed::kShortText;
    }
    return cell;
}

const VValue* tbCellValue::GetValue(VText& scratch) const
{
    return Value(scratch);
}

void tbCellValue::ToStream(VStream* stream) const
{
    WriteTagAndVersion(stream, kTag);
    VText text;
    if (const std::optional<TextChars> chars = GetText()) {
        // The stored form of the text that came in, as the stream would write it.
        if (stream->GetLastError() == kNoError)
            chars->WriteToStream(*stream, kValueTag);
    } else if (const VValue* value = Value(text)) {
        stream->PutValue(*value, true);
    } else {
        stream->PutLong(static_cast<int32_t>(kNoValueTag));
    }
}

ValueKind tbCellValue::GetValueKind(tbTabulon&, int32_t, int32_t)
{
    if (GetText())
        return kValueString;
    VText text;
    const VValue* value = Value(text);
    return value ? value->GetValueKind() : kValueEmpty;
}

std::unique_ptr<VValue> tbCellValue::GetValueClone(tbTabulon&, int32_t, int32_t)
{
    if (const std::optional<TextChars> chars = GetText()) {
        auto text = std::make_unique<VText>();
        chars->CopyTo(*text, chars->GetLength());
        return text;
    }
    VText text;
    const VValue* value = Value(text);
    return value ? value->Clone() : nullptr;
}

std::unique_ptr<VValue> tbCellValue::GetEntryClone(tbTabulon& view, int32_t column, int32_t row) const
{
    VText scratch;
    VValue* value = Value(scratch);
    if (!value)
        return nullptr;
    if (value->GetValueKind() != kValueString)
        return value->Clone();

    auto& text = static_cast<VString&>(*value);
    if (!ReadsAsAnotherKind(text) || view.IsTextForced(column, row))
        return text.Clone();
    auto quoted = std::make_unique<VText>("'");
    *quoted += text;
    return quoted;
}

bool tbCellValue::GetValueReal(double& real, tbTabulon&, int32_t, int32_t)
{
    if (fPlaced == Placed::kReal) {
        real = fHeld.real.VRealInMem::GetReal();
        return true;
    }
    if (fPlaced != Placed::kNone || !fHeld.value || fHeld.value->GetValueKind() != kValueReal)
        return false;
    real = fHeld.value->GetReal();
    return true;
}

bool tbCellValue::GetEditString(VString& text, tbTabulon& view, int32_t, int32_t)
{
    if (const std::optional<TextChars> chars = GetText()) {
        // As a text's own string form, which ends at a zero character.
        chars->CopyTo(text, chars->LengthBeforeZero());
        return true;
    }
    VText scratch;
    const VValue* value = Value(scratch);
    if (!value)
        return false;
    if (value->GetValueKind() == kValueLong8) {
        tbFormat format;
        format.AdjustForInput();
        format.SetDateTimeFormat(tbFormat::kLastDateAndTime);
        format.MakeDateSecondsString(&view, value->GetLong8(), text);
    } else {
        text.FromValue(*value);
    }
    return true;
}

void tbCellValue::GetDisplayString(VString& text, tbTabulon& view, int32_t, int32_t, const tbStyle& style)
{
    text.ClearForReuse();
    if (const std::optional<TextChars> chars = GetText()) {
        style.GetFormat().MakeTextString(&view, *chars, text);
        return;
    }
    VText scratch;
    if (const VValue* value = Value(scratch))
        style.GetFormat().MakeValueString(&view, *value, text);
}

bool tbCellValue::AppendShownBytes(std::string& bytes, CharSet set, const tbTabulon& view, const tbStyle& style) const
{
    const std::optional<TextChars> chars = GetText();
    if (!chars || style.GetFormat().HasStringPattern(&view))
        return false;
    const TextChars& text = *chars;
    if (text.LengthBeforeZero() == text.GetLength()) {
        text.AppendBytesTo(bytes, set);
        return true;
    }
    // What is shown ends at a zero character.
    VText shown;
    text.CopyTo(shown, text.LengthBeforeZero());
    shown.AppendBytesTo(bytes, set);
    return true;
}

void tbCellValue::ToVariable(VariableBlock& variable, tbTabulon&)
{
    VText text;
    if (const VValue* value = Value(text))
        gEngine->VariableFromValue(*value, variable);
}

void tbCellValue::DoPaintCell(tbTabulon& view, const tbCellPaint& paint)
{
    VText text;
    if (const VValue* value = Value(text))
        view.PaintCell(*value, paint);
}
