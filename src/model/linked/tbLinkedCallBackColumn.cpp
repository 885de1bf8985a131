/*
 * Runs a host method for a block of rows and serves the column's cells from the array that the
 * method leaves. Compute sizes a process array, runs the method on it, moves the data into a new
 * entry of the block and notes the entry's place in fComputedIndex. The readers hand that index to
 * the range's GetComputedRowArray and turn the linked row into an element number with IndexOf.
 * While fComputing is above zero, Compute returns at once and DoPaintCell paints nothing but
 * references, so a method that leads back to its own column does not start itself again.
 */
#include "model/linked/tbLinkedCallBackColumn.h"

#include "core/streams/VStream.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VPointer.h"
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "host/language/HostArray.h"
#include "model/ISheetArea.h"
#include "model/cells/tbCellData.h"
#include "model/linked/tbLinkedRange.h"
#include "model/tbTabulon.h"

#include <new>

namespace {

// The limit is in bytes. Both the constructor and the stream reader cut through here, so a method
// has the same name before and after it is stored.
VText CutMethod(const VString& method)
{
    VText cut;
    cut.FromMacBytes(method.ToBytes().substr(0, VEngineCallback::kLongestName));
    return cut;
}

/// Stops the area's updates while the method runs, and counts the computation.
class StComputing {
public:
    // The count is kept by reference, so the column must outlive this object. The destructor
    // undoes the two steps in reverse order, also when the method's run ends in an exception.
    StComputing(ISheetArea* area, int32_t& computing)
        : fArea(area)
        , fComputing(computing)
    {
        ++fComputing;
        fArea->StopUpdate();
    }
    StComputing(const StComputing&) = delete;
    ~StComputing()
    {
        fArea->AllowUpdate();
        --fComputing;
    }

private:
    ISheetArea* fArea;
    int32_t& fComputing;
};

/// Frees a host array that this column made, unless the host has taken it.
class StMadeArray {
public:
    // Only the address of the block is kept: the block must outlive this object, and what is
    // disposed of is whatever the block holds at the end.
    explicit StMadeArray(VariableBlock& array)
        : fArray(&array)
    {
    }
    StMadeArray(const StMadeArray&) = delete;
    ~StMadeArray()
    {
        if (fArray)
            DisposeHostArray(*fArray);
    }
    void Release() { fArray = nullptr; }

private:
    VariableBlock* fArray;
};

/// The process array that the method fills, with an element for each row of the block; false when the host refuses
/// it. Without it the method can't run: an array of another size would be taken for the rows' values.
bool PrepareArray(TypeKind type, const VText& name, int32_t count)
{
    VariableBlock variable{};
    variable.type = type;
    // A failure here is taken as a lack of memory and thrown, while a refusal by the host below is
    // an ordinary false.
    if (!VEngine::SetArrayCount(variable, count))
        throw std::bad_alloc();
    StMadeArray made(variable);
    if (!gEngine->SetVariable(variable, name, EngineVarRange::kProcess, true))
        return false;
    // From here the host owns the array; disposing of it as well would free it twice.
    made.Release();
    return true;
}

/// Whatever the method left in the array, which the host gives up for an empty one; the readers check it. Nothing
/// when the host keeps it.
tbArrayElements TakeArray(const VText& name)
{
    // The method may have resized the array or given it another type, so both are read again and
    // the prepared ones are not relied on.
    VariableBlock result{};
    if (!gEngine->GetVariable(result, name, EngineVarRange::kProcess) || !VEngine::IsAnArray(result))
        return {};
    // The handle is noted before the variable is replaced, as it is the only hold on the data once
    // the host has let go of it.
    const tbArrayElements taken{result.type, std::max(result.array.count, 0), AsHandle(result.array.handle)};
    VariableBlock emptied = result;
    // The copy's array part is cleared first, so that SetArrayCount works on a new array and not
    // on the elements just taken.
    emptied.array = {};
    VEngine::SetArrayCount(emptied, 0);
    StMadeArray made(emptied);
    // When the host refuses, the data is still its own, so the taken handle must not be returned;
    // only the new empty array is disposed of.
    if (!gEngine->SetVariable(emptied, name, EngineVarRange::kProcess, false))
        return {};
    made.Release();
    return taken;
}

} // namespace

tbLinkedCallBackColumn::tbLinkedCallBackColumn(int32_t column, TypeKind resultType, const VString& method)
    : tbLinkedColumn(column)
    , fResultType(resultType)
    , fMethod(CutMethod(method))
{
}

// The result type is taken as stored. One that no array can hold is found by GetResultArray, and
// the column then computes nothing.
tbLinkedCallBackColumn::tbLinkedCallBackColumn(VStream* stream)
    : tbLinkedColumn(0)
{
    ReadVersion(stream);
    SetColumn(stream->GetLong());
    fResultType = static_cast<TypeKind>(stream->GetLong());
    VText method;
    stream->GetValue(method);
    fMethod.SetMethod(CutMethod(method));
}

// The index and the running count are not copied. A copy has no entry in a block until a range
// gives it an index in DoAddColumn or Compute.
tbLinkedCallBackColumn::tbLinkedCallBackColumn(const tbLinkedCallBackColumn& other)
    : tbLinkedColumn(other)
    , fResultType(other.fResultType)
    , fMethod(other.fMethod.GetMethod())
{
}

std::unique_ptr<tbLinkedColumn> tbLinkedCallBackColumn::Clone() const
{
    return std::make_unique<tbLinkedCallBackColumn>(*this);
}

void tbLinkedCallBackColumn::ToStream(VStream* stream) const
{
    WriteTagAndVersion(stream, kCallBackTag);
    stream->PutLong(GetColumn());
    stream->PutLong(static_cast<int32_t>(fResultType));
    stream->PutValue(fMethod.GetMethod());
}

// The name depends on the type alone, so columns with the same kind of result share one process
// array; that works because Compute takes the data out before it returns. A time shares the
// longint array. On false, both results are left unset.
bool tbLinkedCallBackColumn::GetResultArray(TypeKind resultType, TypeKind& arrayType, const char*& name)
{
    switch (resultType) {
    case TypeKind::kAlpha:
    case TypeKind::kString: arrayType = TypeKind::kStringArray, name = "__TB_XA__"; return true;
    case TypeKind::kReal: arrayType = TypeKind::kRealArray, name = "__TB_XR__"; return true;
    case TypeKind::kText: arrayType = TypeKind::kTextArray, name = "__TB_XT__"; return true;
    case TypeKind::kPictureField:
    case TypeKind::kPicture: arrayType = TypeKind::kPictureArray, name = "__TB_XP__"; return true;
    case TypeKind::kDate: arrayType = TypeKind::kDateArray, name = "__TB_XD__"; return true;
    case TypeKind::kBoolean: arrayType = TypeKind::kBooleanArray, name = "__TB_XB__"; return true;
    case TypeKind::kInteger: arrayType = TypeKind::kIntegerArray, name = "__TB_XI__"; return true;
    case TypeKind::kLongint:
    case TypeKind::kTime: arrayType = TypeKind::kLongintArray, name = "__TB_XL__"; return true;
    default: return false;
    }
}

// The base class starts from an array type, but fResultType is already the type of one element, so
// it is converted directly.
ValueKind tbLinkedCallBackColumn::GetElemValueKind()
{
    return VEngine::ValueKindFromTypeKind(fResultType);
}

void tbLinkedCallBackColumn::DoAddColumn(tbLinkedRange& range)
{
    fComputedIndex = range.AddComputed();
}

// Compute has given loaded blocks an entry for this column, so the range is marked for reloading
// before it counts one computed column fewer.
void tbLinkedCallBackColumn::DoDisposeLinkedData(tbLinkedRange& range)
{
    range.SetDirtyFields();
    range.RemoveComputed();
}

// Adds one entry to the block on success. On a refusal it adds none and sets the index to 0, which
// no added entry can have, since the count is at least 1 after AddEntry.
void tbLinkedCallBackColumn::Compute(tbTabulon& view, tbRowBlock& block, int32_t first, int32_t count)
{
    if (fComputing > 0)
        return;
    TypeKind arrayType;
    const char* arrayName;
    // A method that the view may not call computes nothing, as a result that no array can take.
    if (!GetResultArray(fResultType, arrayType, arrayName) || !view.MayCallMethod(fMethod.GetMethod())) {
        fComputedIndex = 0;
        return;
    }
    ISheetArea* area = view.GetPlugIn();
    // Lives until the return, so updates stay stopped while the data is taken as well as while the
    // method runs.
    const StComputing computing(area, fComputing);
    const VText name(arrayName);

    // The array has one element per row of the block: for first 101 and count 50, element 1 is row
    // 101 and element 50 is row 150.
    if (!PrepareArray(arrayType, name, count)) {
        fComputedIndex = 0;
        return;
    }
    {
        // The method's parameters, in this order: area, column, result type, pointer to the array,
        // first row and number of rows. Changing the order would break the methods that users have
        // written. The scope ends the pointer's life before the array is emptied.
        const VLong areaRef(area->GetAreaRef());
        const VLong column(GetColumn());
        const VLong resultType(static_cast<int32_t>(fResultType));
        const VPointer array(name, -1, EngineVarRange::kProcess);
        const VLong firstRow(first);
        const VLong rowCount(count);
        fMethod.RunAsProcedure(&areaRef, &column, &resultType, &array, &firstRow, &rowCount);
    }

    // The entry has its place before the data leaves the host, so that nothing can fail once it has.
    block.AddEntry({});
    // The index counts from 1 and the block from 0: with two entries already there, this one gets
    // index 3 and is stored at 2. If TakeArray gives nothing, the empty entry stays and keeps its
    // place.
    fComputedIndex = static_cast<int16_t>(block.GetEntryCount());
    block[static_cast<size_t>(block.GetEntryCount() - 1)] = TakeArray(name);
}

// For a row that the entry does not hold, IndexOf gives 0, which the helper treats as outside the
// elements and answers with an empty value.
std::unique_ptr<VValue> tbLinkedCallBackColumn::GetRowValue(tbTabulon& view, int32_t row, tbLinkedRange& range)
{
    const tbLinkedRowEntry entry = range.GetComputedRowArray(&view, nullptr, row, fComputedIndex);
    return _GetRowValue(entry.elements, entry.IndexOf(row));
}

bool tbLinkedCallBackColumn::GetRowReal(double& real, tbTabulon& view, int32_t row, tbLinkedRange& range)
{
    const tbLinkedRowEntry entry = range.GetComputedRowArray(&view, nullptr, row, fComputedIndex);
    return _GetArrayReal(real, entry.elements, entry.IndexOf(row));
}

// The text is left as it came when the entry has no element for the row; it is cleared only on the
// way through the helper.
void tbLinkedCallBackColumn::GetRowDisplayString(VString& text, tbTabulon& view, tbLinkedRange& range,
                                                 VSplittedPane* pane, int32_t row, const tbStyle& style)
{
    const tbLinkedRowEntry entry = range.GetComputedRowArray(&view, pane, row, fComputedIndex);
    if (const int32_t index = entry.IndexOf(row))
        _GetRowDisplayString(text, view, entry.elements, index, style);
}

int32_t tbLinkedCallBackColumn::GetRowMinWidth(tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, tbColHeader&,
                                               int32_t row, VPainter* painter, const tbStyle& style)
{
    const tbLinkedRowEntry entry = range.GetComputedRowArray(&view, pane, row, fComputedIndex);
    const int32_t index = entry.IndexOf(row);
    return index ? _GetRowMinWidth(view, entry.elements, index, painter, style) : 0;
}

void tbLinkedCallBackColumn::DoPaintCell(tbTabulon& view, tbLinkedRange& range, int32_t row, const tbCellPaint& paint)
{
    if (paint.fShowReferences)
        return _DoPaintRef(view, row, paint);
    // Asking the range for the row now could lead to a load whose Compute returns without adding
    // an entry.
    if (fComputing > 0)
        return;
    // Checked before the range is asked, so that the cell shows the refusal text and not a blank.
    if (!view.MayCallMethod(fMethod.GetMethod())) {
        VText refusal;
        tbTabulon::GetRefusalText(refusal);
        view.PaintCell(refusal, paint, true);
        return;
    }
    const tbLinkedRowEntry entry = range.GetComputedRowArray(&view, paint.fPane, row, fComputedIndex);
    if (const int32_t index = entry.IndexOf(row))
        _DoPaintValue(view, entry.elements, index, paint);
}

// Only real, integer and longint results are summed. A time is left out although its array is a
// longint one, which the helpers would accept. The caller passes result or reals as the kind
// needs, and null for the other.
bool tbLinkedCallBackColumn::Aggregate(enum Aggregate which, tbTabulon& view, double* result, VArrayReal* reals,
                                       int32_t first, int32_t last)
{
    tbLinkedRange* range = view.GetLinkedRange();
    if (!range
        || (fResultType != TypeKind::kReal && fResultType != TypeKind::kInteger && fResultType != TypeKind::kLongint))
        return false;
    // A minimum or maximum that then fails leaves 0 behind; a failed sum leaves the caller's value
    // alone.
    if (which == Aggregate::kMin || which == Aggregate::kMax)
        *result = 0;
    // Row 0 asks for the load of all rows, since the rows to sum could otherwise lie in several
    // blocks.
    const tbLinkedRowEntry entry = range->GetComputedRowArray(&view, nullptr, 0, fComputedIndex);
    // Element i of a load of all rows is linked row top + i - 1.
    const int32_t shift = entry.top - 1;
    // With a top of 11 the shift is 10, so linked rows 12 to 15 are elements 2 to 5. Rows outside
    // the load make the helper return false.
    switch (which) {
    case Aggregate::kReals: return _GetArrayReals(*reals, entry.elements, first - shift, last - shift);
    case Aggregate::kSum: return _GetArraySum(*result, entry.elements, first - shift, last - shift);
    case Aggregate::kMin: return _GetArrayMin(*result, entry.elements, first - shift, last - shift);
    case Aggregate::kMax: return _GetArrayMax(*result, entry.elements, first - shift, last - shift);
    }
    return false;
}

bool tbLinkedCallBackColumn::GetReals(tbTabulon& view, VArrayReal& reals, int32_t first, int32_t last)
{
    return Aggregate(Aggregate::kReals, view, nullptr, &reals, first, last);
}

bool tbLinkedCallBackColumn::GetSum(tbTabulon& view, double& sum, int32_t first, int32_t last)
{
    return Aggregate(Aggregate::kSum, view, &sum, nullptr, first, last);
}

bool tbLinkedCallBackColumn::GetMin(tbTabulon& view, double& minimum, int32_t first, int32_t last)
{
    return Aggregate(Aggregate::kMin, view, &minimum, nullptr, first, last);
}

bool tbLinkedCallBackColumn::GetMax(tbTabulon& view, double& maximum, int32_t first, int32_t last)
{
    return Aggregate(Aggregate::kMax, view, &maximum, nullptr, first, last);
}
