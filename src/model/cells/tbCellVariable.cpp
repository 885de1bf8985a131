/*
 * Reads and writes a host variable through the engine, keeping only its name and scope in the
 * cell, so each request for a value fetches it afresh. Value reads and writes first ask the view
 * whether the variable is allowed: a refused one gives no value and takes none, while showing or
 * painting it puts a refusal text in its place. Streaming carries the scope and name, never the
 * value.
 */
#include "model/cells/tbCellVariable.h"

#include "core/streams/VStream.h"
#include "host/VEngine.h"
#include "model/HostLanguage.h"
#include "model/ISheetArea.h"
#include "model/tbTabulon.h"

namespace {

// A kInteger counts by its low 16 bits alone, and the cast restores their sign: a longValue of
// 0x0000FFFF gives -1 here, while as a kLongint it gives 65535.
int32_t GetInteger(const VariableBlock& variable)
{
    return variable.type == TypeKind::kInteger ? static_cast<int16_t>(variable.longValue) : variable.longValue;
}

} // namespace

tbCellVariable::tbCellVariable(int32_t column, int32_t row, const VString& name)
    : tbCellLinked(column, row)
{
    // The engine takes the scope from the prefix and hands back the bare name, so GetRefString has
    // to put a prefix back.
    wire::String255 bareName{};
    fRange = VEngine::SetVarName(bareName, name, EngineVarRange::kByPrefix);
    fName.FromMacBytes(bareName.As<std::string>());
}

tbCellVariable::tbCellVariable(int32_t column, int32_t row, VStream* stream)
    : tbCellLinked(column, row)
{
    ReadVersion(stream);
    // Scope first, then name: the order in which ToStream puts them. Changing one side alone makes
    // stored cells unreadable.
    fRange = static_cast<EngineVarRange>(stream->GetWord());
    VText name;
    stream->GetValue(name);
    fName = name;
}

void tbCellVariable::ToStream(VStream* stream) const
{
    WriteTagAndVersion(stream, kTag);
    stream->PutWord(static_cast<int16_t>(fRange));
    stream->PutValue(fName);
}

bool tbCellVariable::IsAllowedIn(const tbTabulon& view) const
{
    return view.MayUseVariable(fName, fRange);
}

bool tbCellVariable::Read(const tbTabulon& view, VariableBlock& variable) const
{
    // The permission comes first, so the engine isn't asked for a refused variable and `variable`
    // stays as the caller set it.
    return IsAllowedIn(view) && gEngine->GetVariable(variable, fName, fRange);
}

ValueKind tbCellVariable::GetValueKind(tbTabulon& view, int32_t column, int32_t row)
{
    // Fetches the whole value just for its kind; a refused variable counts as empty.
    const auto value = GetValueClone(view, column, row);
    return value ? value->GetValueKind() : kValueEmpty;
}

std::unique_ptr<VValue> tbCellVariable::GetValueClone(tbTabulon& view, int32_t, int32_t)
{
    return IsAllowedIn(view) ? gEngine->GetVariable(fName, fRange) : nullptr;
}

bool tbCellVariable::GetValueReal(double& real, tbTabulon& view, int32_t, int32_t)
{
    VariableBlock variable{};
    if (!Read(view, variable))
        return false;
    switch (variable.type) {
    case TypeKind::kReal: real = variable.real; return true;
    case TypeKind::kInteger:
    case TypeKind::kLongint: real = GetInteger(variable); return true;
    // Dates, times and texts don't count as reals, even though a time lies in longValue like an
    // integer.
    default: return false;
    }
}

bool tbCellVariable::GetEditString(VString& text, tbTabulon& view, int32_t, int32_t)
{
    VariableBlock variable{};
    if (!Read(view, variable))
        return false;
    switch (variable.type) {
    case TypeKind::kAlpha:
    case TypeKind::kString: text.FromMacBytes(variable.string.text.As<std::string>()); break;
    case TypeKind::kReal: text.FromReal(variable.real); break;
    case TypeKind::kText: VEngine::ReadTextBlock(text, variable.text); break;
    case TypeKind::kDate: text.FromDate(variable.date, DateFormat::kDefault); break;
    case TypeKind::kInteger:
    case TypeKind::kLongint: text.FromLong(GetInteger(variable)); break;
    case TypeKind::kTime: text.FromHour(variable.longValue, HourFormat::kDefault); break;
    default: break;
    }
    // An empty text answers false, just as a refused variable does.
    return !text.IsEmpty();
}

void tbCellVariable::GetDisplayString(VString& text, tbTabulon& view, int32_t column, int32_t row, const tbStyle& style)
{
    if (IsAllowedIn(view))
        tbCellLinked::GetDisplayString(text, view, column, row, style);
    else
        tbTabulon::GetRefusalText(text);
}

void tbCellVariable::DoPaintCell(tbTabulon& view, const tbCellPaint& paint)
{
    // While references are shown, a refused variable takes the usual path too; the refusal text
    // stands in only for its value.
    if (paint.fShowReferences || IsAllowedIn(view))
        tbCellLinked::DoPaintCell(view, paint);
    else {
        VText refusal;
        tbTabulon::GetRefusalText(refusal);
        view.PaintCell(refusal, paint, true);
    }
}

bool tbCellVariable::SetValue(tbTabulon& view, std::unique_ptr<VValue> value)
{
    // On false, tbTabulon::SetCellValue skips the change event, the row fit and the marking of
    // readers.
    if (!IsAllowedIn(view))
        return false;
    // SetVariable needs a value to refer to, so clearing the cell writes a VEmpty.
    if (!value)
        value = std::make_unique<VEmpty>();
    gEngine->SetVariable(*value, fName, fRange);
    gEngine->RedrawVariable(fName, fRange);
    return true;
}

VText tbCellVariable::GetRefString(bool) const
{
    VText reference;
    if (fRange == EngineVarRange::kInterprocess)
        reference += gQxSuperGlobalStr;
    reference += fName;
    return reference;
}

void tbCellVariable::StartNotifying(ISheetArea* area, wire::NotifierCallback callback)
{
    area->AppendNotifier(this);
    gEngine->AddVarChangeNotifier(area->GetAreaRef(), GetNotifierReference(), gEngine->CurrentTaskID(), callback, fName,
                                  fRange);
}
