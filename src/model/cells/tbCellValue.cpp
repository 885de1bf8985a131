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
    // As the text's own copy would be.
    case Placed::kText: new (&fHeld.text) VText(other.fHeld.text); break;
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
    case Placed::kText: fHeld.text.~VText(); break;
    case Placed::kBoolean: fHeld.boolean.~VBoolean(); break;
    }
}

void tbCellValue::Adopt(std::unique_ptr<VValue> value)
{
    if (value && typeid(*value) == typeid(VReal)) {
        new (&fHeld.real) VReal(static_cast<const VReal&>(*value));
        fPlaced = Placed::kReal;
    } else if (value && typeid(*value) == typeid(VText) && static_cast<VText&>(*value).IsInHandle()) {
        // A growing text hands its characters over, with its null flag.
        new (&fHeld.text) VText(std::move(static_cast<VText&>(*value)));
        fPlaced = Placed::kText;
    } else if (value && typeid(*value) == typeid(VBoolean)) {
        new (&fHeld.boolean) VBoolean(static_cast<const VBoolean&>(*value));
        fPlaced = Placed::kBoolean;
    } else {
        fHeld.value = value.release();
    }
}

void tbCellValue::ToStream(VStream* stream) const
{
    WriteTagAndVersion(stream, kTag);
    if (GetValue())
        stream->PutValue(*GetValue(), true);
    else
        stream->PutLong(static_cast<int32_t>(kNoValueTag));
}

ValueKind tbCellValue::GetValueKind(tbTabulon&, int32_t, int32_t)
{
    return GetValue() ? GetValue()->GetValueKind() : kValueEmpty;
}

std::unique_ptr<VValue> tbCellValue::GetValueClone(tbTabulon&, int32_t, int32_t)
{
    return GetValue() ? GetValue()->Clone() : nullptr;
}

std::unique_ptr<VValue> tbCellValue::GetEntryClone(tbTabulon& view, int32_t column, int32_t row) const
{
    if (!GetValue())
        return nullptr;
    if (GetValue()->GetValueKind() != kValueString)
        return GetValue()->Clone();

    auto& text = static_cast<VString&>(*Value());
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
    if (!GetValue() || GetValue()->GetValueKind() != kValueReal)
        return false;
    real = GetValue()->GetReal();
    return true;
}

bool tbCellValue::GetEditString(VString& text, tbTabulon& view, int32_t, int32_t)
{
    if (!GetValue())
        return false;
    if (GetValue()->GetValueKind() == kValueLong8) {
        tbFormat format;
        format.AdjustForInput();
        format.SetDateTimeFormat(tbFormat::kLastDateAndTime);
        format.MakeDateSecondsString(&view, GetValue()->GetLong8(), text);
    } else {
        text.FromValue(*GetValue());
    }
    return true;
}

void tbCellValue::GetDisplayString(VString& text, tbTabulon& view, int32_t, int32_t, const tbStyle& style)
{
    text.ClearForReuse();
    if (GetValue())
        style.GetFormat().MakeValueString(&view, *GetValue(), text);
}

void tbCellValue::ToVariable(VariableBlock& variable, tbTabulon&)
{
    if (GetValue())
        gEngine->VariableFromValue(*GetValue(), variable);
}

void tbCellValue::DoPaintCell(tbTabulon& view, const tbCellPaint& paint)
{
    if (GetValue())
        view.PaintCell(*GetValue(), paint);
}
