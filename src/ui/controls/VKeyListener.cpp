#include "ui/controls/VKeyListener.h"

#include "platform/base/Saturate.h"
#include "system/services/VSystem.h"
#include "ui/controls/ControlRecord.h"
#include "ui/controls/ControlSizes.h"

namespace {

constexpr size_t kTitleOffset = 22;

} // namespace

VKeyListener::VKeyListener(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command)
    : VControl(parent, command)
{
    fID = id;
    const ControlRecord record(file, kKeyListenerRecord, id);
    if (!TakeRecord(record, command, kDefaultControlWidth, kDefaultControlHeight))
        return;
    fKey = record.GetCommand();
    SetTitle(record.Text(kTitleOffset));
    const int32_t width = MeasureTitle(*painter, StdFont::kText, *fTitle);
    PlaceAsRecorded(record, std::max<int32_t>(width, Saturate<int16_t>(record.GetWidth())),
                    std::max(painter->GetFontHeight(), Saturate<int16_t>(record.GetHeight())));
}

VFrame* VKeyListener::Clone(VView* parent, VPainter* painter)
{
    auto* clone = new VKeyListener(parent, painter, nullptr, 0);
    clone->fKey = fKey;
    return CopyInto(clone, painter);
}

bool VKeyListener::IsKeyLocked() const
{
    return fKey == kNumLock ? VSystem::GetNumLockKey() : fKey == kCapsLock && VSystem::GetCapsLockKey();
}

void VKeyListener::DoPaint(VPainter* painter)
{
    if (fKey != kNumLock && fKey != kCapsLock)
        return;
    fPaintedLocked = IsKeyLocked();
    StandardText(painter, PaintMethod::kLabel, fPaintedLocked ? PaintStatus::kNormal : PaintStatus::kDisabled,
                 fTitle.get());
}

void VKeyListener::DoIdleChildren(bool)
{
    if (IsKeyLocked() != fPaintedLocked)
        Redraw(RedrawMode::kInvalidate);
}
