// What host methods ask after a drag and drop: the records of the last drag and the last drop, the host objects
// involved, and the signatures that an area offers and accepts.

#include "area/tbAreaCommandContext.h"
#include "area/tbPlugIn.h"
#include "core/values/VArrayString.h"
#include "gridview/panes/VCellScrolledView.h"
#include "host/VEngine.h"
#include "platform/base/Saturate.h"
#include "platform/memory/Handles.h"
#include "ui/drag/VDragDropProperties.h"

#include <cstring>

namespace {

using enum TBLanguageErrorKind;

enum class Selector : int32_t {
    kDragProcess = 0,
    kDragArea,
    kDragColumn,
    kDragRow,
    kDragX,
    kDragY,
    kDragKind,
    kDropProcess,
    kDropArea,
    kDropColumn,
    kDropRow,
    kDropX,
    kDropY,
    kDropKind,
    kDropZone,
};

/// Where the point lies inside the record's cell, by the sizes that the view shows: the cells start where the
/// active pane shows them, below the area's tool bars and the headers at their displayed size.
int32_t OffsetInCell(const tbAreaCommandContext& view, const tbDragDropInfo& record, bool horizontal)
{
    int32_t gridX = 0, gridY = 0;
    int64_t scrollX = 0, scrollY = 0;
    const VSplittedPane* pane = view->GetActivePane();
    if (const VCellScrolledView* strip = pane ? tbTabulon::GetCellArea(pane) : nullptr) {
        strip->GetVirtualPos(scrollX, scrollY);
        strip->GetPosInDesktop(gridX, gridY);
    } else {
        view->GetPosInDesktop(gridX, gridY);
        gridX += view->GetRowHeaderWidth(true);
        gridY += view->GetColHeaderHeight(true);
    }
    if (horizontal)
        return Saturate<int32_t>(record.fX + scrollX - gridX - view->GetColStart(record.fColumn, true));
    return Saturate<int32_t>(record.fY + scrollY - gridY - view->GetRowStart(record.fRow, true));
}

void SetSignatures(tbPackage* package, AreaRef area, VariableBlock& signatures, bool drag)
{
    const tbAreaCommandContext view(package, area);
    view.Require(VEngine::IsStringArray(signatures), kStringArrayExpected);
    const std::unique_ptr<VValue> list = VEngine::VariableToValue(signatures);
    const auto* strings = dynamic_cast<const VArrayString*>(list.get());
    view.GetPlugIn().SetDragDropSignatures(drag, !drag, strings ? *strings : VArrayString());
}

void GetSignatures(tbPackage* package, AreaRef area, VariableBlock& signatures, bool drag)
{
    const tbAreaCommandContext view(package, area);
    view.Require(VEngine::IsStringArray(signatures), kStringArrayExpected);
    VArrayString list;
    view.GetPlugIn().GetDragDropSignatures(drag, !drag, list);
    gEngine->VariableFromValue(list, signatures);
}

/// Hands a record's host object over; a pointer variable when the host runs compiled, and else the block itself.
void PutObject(const tbAreaCommandContext& view, PointerBlock& parameter, const tbDragDropInfo& record)
{
    if (!gEngine->IsCompiled()) {
        parameter = record.fMarker != 0 ? record.fObject : PointerBlock{};
        return;
    }
    // A compiled host passes the variable that holds the pointer.
    auto& variable = reinterpret_cast<VariableBlock&>(parameter);
    view.Require(variable.type == TypeKind::kPointer, kBadArrayOrBlob);
    // A handle made here goes to the variable only with the pointer in it.
    platform::OwnedHandle made(variable.pointer ? nullptr : platform::NewHandleClear(sizeof(PointerBlock)));
    view.Require(variable.pointer || made, kOutOfMemory);
    const platform::Handle handle = made ? made.get() : static_cast<platform::Handle>(variable.pointer);
    const std::span<uint8_t> bytes = platform::HandleBytes(handle);
    view.Require(bytes.size() >= sizeof(PointerBlock) || platform::SetHandleSize(handle, sizeof(PointerBlock)),
                 kOutOfMemory);
    PointerBlock object = record.fMarker != 0 ? record.fObject : PointerBlock{};
    if (record.fMarker != 0 && object.isVariable) {
        VText name;
        name.FromMacBytes(object.variable.name.chars, object.variable.name.length);
        if (gEngine->GetCompiledVarName(name, static_cast<EngineVarRange>(object.range))) {
            const std::string bytesOfName = name.ToBytes(CharSet::kMac);
            object.variable.name.Assign(bytesOfName.data(), bytesOfName.size());
        }
    }
    std::memcpy(platform::HandleBytes(handle).data(), &object, sizeof object);
    if (made)
        variable.pointer = made.release();
}

/// Those of the source area, or of the dragged host object; the array is left as it was when the host has none.
void PutSourceSignatures(const tbDragDropInfo& drag, VariableBlock& signatures)
{
    PointerBlock object = drag.fObject;
    wire::DragDropProperties* data = drag.fArea != 0 ? gEngine->GetPlugInDragDropProperties(drag.fArea)
                                                     : gEngine->GetQxObjectDragDropProperties(&object);
    if (!data)
        return;
    VDragDropProperties properties;
    properties.FromData(*data);
    VArrayString list;
    properties.GetSignatures(true, false, list);
    gEngine->VariableFromValue(list, signatures);
}

} // namespace

void tbPackage::tbSetDragSignatures(AreaRef area, VariableBlock& signatures)
{
    SetSignatures(this, area, signatures, true);
}

void tbPackage::tbGetDragSignatures(AreaRef area, VariableBlock& signatures)
{
    GetSignatures(this, area, signatures, true);
}

void tbPackage::tbSetDropSignatures(AreaRef area, VariableBlock& signatures)
{
    SetSignatures(this, area, signatures, false);
}

void tbPackage::tbGetDropSignatures(AreaRef area, VariableBlock& signatures)
{
    GetSignatures(this, area, signatures, false);
}

int32_t tbPackage::tbGetDropInfo(AreaRef area, int32_t selector)
{
    const tbAreaCommandContext view(this, area);
    view.Require(selector >= 0 && selector <= static_cast<int32_t>(Selector::kDropZone), kBadProperty);
    const auto which = static_cast<Selector>(selector);
    const bool ofDrag = which <= Selector::kDragKind;
    const tbDragDropInfo& record = ofDrag ? view->GetLastDrag() : view->GetLastDrop();
    if (record.fMarker == 0)
        return 0;
    switch (which) {
    case Selector::kDragProcess:
    case Selector::kDropProcess: return record.fProcess;
    case Selector::kDragArea:
    case Selector::kDropArea: return record.fArea;
    case Selector::kDragColumn:
    case Selector::kDropColumn: return record.fColumn;
    case Selector::kDragRow:
    case Selector::kDropRow: return record.fRow;
    case Selector::kDragX:
    case Selector::kDropX: return OffsetInCell(view, record, true);
    case Selector::kDragY:
    case Selector::kDropY: return OffsetInCell(view, record, false);
    case Selector::kDragKind:
    case Selector::kDropKind: return record.fKind;
    case Selector::kDropZone: return record.fZone;
    }
    return 0;
}

void tbPackage::tbGetDragSource(AreaRef area, PointerBlock& source, VariableBlock& signatures)
{
    const tbAreaCommandContext view(this, area);
    const bool wantsSignatures = signatures.type != TypeKind::kUndefined;
    view.Require(!wantsSignatures || VEngine::IsStringArray(signatures), kStringArrayExpected);
    const tbDragDropInfo& drag = view->GetLastDrag();
    // The signatures first: what can fail comes before the pointer goes to the host.
    if (wantsSignatures && drag.fMarker != 0)
        PutSourceSignatures(drag, signatures);
    PutObject(view, source, drag);
}

void tbPackage::tbGetDropTarget(AreaRef area, PointerBlock& target)
{
    const tbAreaCommandContext view(this, area);
    PutObject(view, target, view->GetLastDrop());
}
