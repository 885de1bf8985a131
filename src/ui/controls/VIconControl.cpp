#include "ui/controls/VIconControl.h"

#include "ui/controls/ControlRecord.h"
#include "ui/controls/ControlSizes.h"

namespace {

constexpr size_t kTitleOffset = 22;
constexpr size_t kCountOffset = 54;
constexpr size_t kPairsOffset = 56;
constexpr size_t kPairSize = 4;

} // namespace

VIconControl::VIconControl(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command)
    : VControl(parent, command)
{
    const ControlRecord record(file, kIconControlRecord, id);
    if (!TakeRecord(record, command, kDefaultControlWidth, kDefaultControlHeight))
        return;
    const int16_t count = record.Short(kCountOffset);
    for (size_t at = kPairsOffset; std::ssize(fChoices) < count && at + kPairSize <= record.GetSize(); at += kPairSize)
        fChoices.push_back({record.Short(at), record.Short(at + sizeof(int16_t))});
    UpdateIcon(painter, file);
    SetTitle(record.Text(kTitleOffset));

    ButtonSize size(fIcon.get(), kIconMargin);
    size.AddTitle(*painter, *fTitle);
    size.AtLeast(record.GetWidth(), record.GetHeight());
    PlaceAsRecorded(record, size.fWidth, size.fHeight);
}

VFrame* VIconControl::Clone(VView* parent, VPainter* painter)
{
    return CopyInto(new VIconControl(parent, painter, nullptr, 0), painter);
}

void VIconControl::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VControl::Copy(parent, source, painter);
    if (const auto* control = dynamic_cast<const VIconControl*>(source)) {
        fChoices = control->fChoices;
        fIcon = control->fIcon;
        fValueChanged = control->fValueChanged;
    }
}

void VIconControl::UpdateIcon(VPainter* painter, VResourceFile* file)
{
    const VValue* value = GetCommandValue();
    const auto choice = value ? std::ranges::find(fChoices, value->GetWord(), &Choice::fValue) : fChoices.end();
    if (choice != fChoices.end() && choice->fIconID != 0 && !(fIcon && fIcon->GetResourceID() == choice->fIconID))
        fIcon = std::make_shared<VIcon>(painter, file, choice->fIconID);
}

void VIconControl::DoPaint(VPainter* painter)
{
    if (fValueChanged)
        UpdateIcon(painter, nullptr);
    const PaintStatus status = GetValueStatus();
    StandardText(painter, PaintMethod::kPanel, status, fTitle.get());
    StandardPaint(painter, PaintMethod::kSunkenBorder, PaintStatus::kNormal);
    if (!fIcon)
        return;

    fIcon->SetPos(HasTitle() ? 0 : (fWidth - fIcon->GetWidth()) / 2, (fHeight - fIcon->GetHeight()) / 2);
    painter->DrawVIcon(*fIcon, status == PaintStatus::kDisabled ? IconState::kLightened
                               : status == PaintStatus::kMixed  ? IconState::kDimmed
                                                                : IconState::kNormal);
    if (HasTitle()) {
        painter->SetStdFont(StdFont::kButton);
        PaintTitleBesideIcon(*painter, status, *fIcon, *fTitle, fWidth, fHeight);
    }
}
