// Gives the controls, which lie below text editing, their edit fields and filters.
#include "text/editor/VNatifEditFrame.h"
#include "text/editor/VTextEditor.h"
#include "text/filters/NumericInputFilters.h"
#include "ui/controls/VControl.h"

namespace {

// Gives the controls their edit fields and input filters through an interface, so that they
// needn't know the classes behind it. One object without state does the work: Init puts its
// address into gEditFieldFactory, and DeInit sets that pointer back to null.
class EditFieldFactory final : public IEditFieldFactory {
public:
    VEditField* NewEditField(VControl* control, const VRect& rect) override
    {
        return new VNatifEditFrame(control, &rect);
    }

    std::unique_ptr<VFieldFilter> NewInputFilter(InputFilterKind kind) override
    {
        switch (kind) {
        case InputFilterKind::kInteger: return std::make_unique<VIntegerInputFilter>();
        case InputFilterKind::kPositiveInteger: return std::make_unique<VPositiveIntegerInputFilter>();
        case InputFilterKind::kReal: return std::make_unique<VRealInputFilter>();
        case InputFilterKind::kPositiveReal: return std::make_unique<VPositiveRealInputFilter>();
        // A kind without a filter gets null, which VNatifEditFrame::SetInputFilter takes as no
        // filter.
        default: return nullptr;
        }
    }
};

// It has static storage, so gEditFieldFactory doesn't own it and DeInit has nothing to delete.
EditFieldFactory gFactory;

} // namespace

void VTextEditor::Init()
{
    gEditFieldFactory = &gFactory;
}

void VTextEditor::DeInit()
{
    gEditFieldFactory = nullptr;
}
