#include "model/cells/tbCellValue.h"

#include "core/streams/VStream.h"
#include "host/VEngine.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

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

tbCellValue::tbCellValue(int32_t, int32_t, VStream* stream)
{
    ReadVersion(stream);
    fValue = stream->GetValue();
}

tbCellValue::tbCellValue(const tbCellValue& other)
    : tbCellData(other)
    , fValue(other.fValue ? other.fValue->Clone() : nullptr)
{
}

void tbCellValue::ToStream(VStream* stream) const
{
    WriteTagAndVersion(stream, kTag);
    if (fValue)
        stream->PutValue(*fValue, true);
    else
        stream->PutLong(static_cast<int32_t>(kNoValueTag));
}

ValueKind tbCellValue::GetValueKind(tbTabulon&, int32_t, int32_t)
{
    return fValue ? fValue->GetValueKind() : kValueEmpty;
}

std::unique_ptr<VValue> tbCellValue::GetValueClone(tbTabulon&, int32_t, int32_t)
{
    return fValue ? fValue->Clone() : nullptr;
}

std::unique_ptr<VValue> tbCellValue::GetEntryClone(tbTabulon& view, int32_t column, int32_t row) const
{
    if (!fValue)
        return nullptr;
    if (fValue->GetValueKind() != kValueString)
        return fValue->Clone();

    auto& text = static_cast<VString&>(*fValue);
    if (!ReadsAsAnotherKind(text) || view.IsTextForced(column, row))
        return text.Clone();
    auto quoted = std::make_unique<VText>("'");
    *quoted += text;
    return quoted;
}

bool tbCellValue::GetValueReal(double& real, tbTabulon&, int32_t, int32_t)
{
    if (!fValue || fValue->GetValueKind() != kValueReal)
        return false;
    real = fValue->GetReal();
    return true;
}

bool tbCellValue::GetEditString(VString& text, tbTabulon& view, int32_t, int32_t)
{
    if (!fValue)
        return false;
    if (fValue->GetValueKind() == kValueLong8) {
        tbFormat format;
        format.AdjustForInput();
        format.SetDateTimeFormat(tbFormat::kLastDateAndTime);
        format.MakeDateSecondsString(&view, fValue->GetLong8(), text);
    } else {
        text.FromValue(*fValue);
    }
    return true;
}

void tbCellValue::GetDisplayString(VString& text, tbTabulon& view, int32_t, int32_t, const tbStyle& style)
{
    text.ClearForReuse();
    if (fValue)
        style.GetFormat().MakeValueString(&view, *fValue, text);
}

void tbCellValue::ToVariable(VariableBlock& variable, tbTabulon&)
{
    if (fValue)
        gEngine->VariableFromValue(*fValue, variable);
}

void tbCellValue::DoPaintCell(tbTabulon& view, const tbCellPaint& paint)
{
    if (fValue)
        view.PaintCell(*fValue, paint);
}
