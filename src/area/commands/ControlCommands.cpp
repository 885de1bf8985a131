// The commands that put a control into a cell, and read it back.
#include "area/tbAreaCommandContext.h"
#include "area/tbPackage.h"
#include "graphics/painters/VComputingPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/controls/tbCellControl.h"

namespace {

using enum TBLanguageErrorKind;

constexpr size_t kLongestOutput = 255;

// The limit counts bytes of the converted text, so the cut is made on the bytes, which are then
// turned back into text. Shorter text passes whole.
VText Cut(const VString& text)
{
    VText cut;
    cut.FromMacBytes(text.ToBytes().substr(0, kLongestOutput));
    return cut;
}

} // namespace

void tbPackage::tbSetCellControl(AreaRef area, int32_t column, int32_t row, int16_t kind, const VString& variable,
                                 const VString& method, const VString& title)
{
    const tbAreaCommandContext view(this, area);
    view->CheckCell(column, row);
    // The range must be checked before the casts to TBControlKind below. Zero is allowed and
    // stands for no control.
    view.Require(kind >= 0 && kind <= static_cast<int16_t>(TBControlKind::kComboBox), kBadSelector);

    // Stays empty for kind 0, and PutIntoCell is then handed an empty pointer.
    OwnedFrame<tbCellControl> control;
    if (kind != 0) {
        VComputingPainter painter;
        control.reset(tbCellControl::Make(static_cast<TBControlKind>(kind), &painter, title, variable, method));
        control->StartNotifying(view->GetPlugIn(), &tbTabulon::DoEngineNotify);
        control->DoEngineNotify(*view, nullptr);
    }
    // Readers that are told of a change that then fails only compute again what they showed.
    view->SetReadersDirty(column, row);
    // Ownership of the control passes on here, so it must not be used through this variable
    // afterwards.
    tbCellControl::PutIntoCell(*view, column, row, std::move(control));
    view->SetDirtyDocument(true);
    view->CheckRedraw();
}

void tbPackage::tbGetCellControl(AreaRef area, int32_t column, int32_t row, int16_t& kind, VString& variable,
                                 VString& method, VString& title)
{
    // The outputs are reset before the first check, so a cell without a control, or a command that
    // fails, leaves kind 0 and empty texts instead of the caller's old values.
    kind = 0;
    variable.Clear();
    method.Clear();
    title.Clear();
    const tbAreaCommandContext view(this, area);
    view->CheckCell(column, row);
    const VFrame* frame = view->GetPaneCellFrame(column, row, VCellView::GetCellArea(view->FindPane(1, 1)));
    // A cell may have no frame, or a frame of another kind; the kind test is what makes the
    // downcast below valid.
    if (!frame || frame->GetKind() != tbCellControl::kKind)
        return;
    const auto& control = static_cast<const tbCellControl&>(*frame);
    kind = static_cast<int16_t>(control.GetControlKind());
    // One buffer serves all three getters, so each text is cut into its output before the next
    // getter is called.
    VText text;
    control.GetVarReference(text);
    variable = Cut(text);
    control.GetCallback(text);
    method = Cut(text);
    control.GetControlTitle(text);
    title = Cut(text);
}
