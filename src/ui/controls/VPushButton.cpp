#include "ui/controls/VPushButton.h"

#include "core/values/VScalars.h"
#include "system/services/VSystem.h"
#include "ui/controls/ControlRecord.h"
#include "ui/controls/ControlSizes.h"

namespace {

constexpr size_t kIconOffset = 52;
constexpr size_t kFlagsOffset = 56;

enum Flag : uint8_t { kAutoRepeat = 0x80, kToggle = 0x40, kAlternateFont = 0x20, kBareIcon = 0x10, kIconSet = 0x08 };

/// What the value holds for as long as the button is held.
constexpr int32_t kPressedValue = static_cast<int32_t>(PaintStatus::kPressed);

/// The last copy of a group that is still being copied.
VPushButton* gGroupLast = nullptr;

bool HoldsLong(const VCommand& command)
{
    return command.GetValue() && command.GetValue()->GetValueKind() == kValueLong;
}

} // namespace

VPushButton::VPushButton(VView* parent)
    : VControl(parent)
{
}

VPushButton::VPushButton(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command)
    : VControl(parent, command)
{
    const ControlRecord record(file, kPushButtonRecord, id);
    if (!TakeRecord(record, command, kDefaultControlWidth, kDefaultControlHeight))
        return;
    const uint8_t flags = record.Byte(kFlagsOffset);
    fOptions = {.fAlternateFont = bool(flags & kAlternateFont),
                .fAutoRepeat = bool(flags & kAutoRepeat),
                .fToggle = bool(flags & kToggle),
                .fBareIcon = bool(flags & kBareIcon)};
    if (const int16_t icon = record.Short(kIconOffset); flags & kIconSet)
        LoadIconSet(painter, file, icon);
    else if (icon != 0)
        fIcons.fNormal = std::make_shared<VIcon>(painter, file, icon);

    ButtonSize size(fIcons.fNormal.get(), flags & kIconSet ? 0 : kIconMargin);
    if (const VText title = record.Text(); !title.IsEmpty()) {
        SetTitle(title);
        size.AddTitle(*painter, title);
    }
    size.AtLeast(record.GetWidth(), record.GetHeight());
    PlaceAsRecorded(record, size.fWidth, size.fHeight);
}

VPushButton::VPushButton(VView* parent, VPainter* painter, std::unique_ptr<VIcon> icon, const VString* title,
                         int32_t command)
    : VControl(parent, command)
{
    fIcons.fNormal = std::move(icon);
    ButtonSize size(fIcons.fNormal.get(), kIconMargin);
    if (title)
        SetTitle(*title);
    if (HasTitle() && painter)
        size.AddTitle(*painter, *title);
    size.AtLeast(0, 0);
    SetSize(size.fWidth, size.fHeight, RedrawMode::kInvalidate);
}

VPushButton::~VPushButton()
{
    LeaveGroupCommand();
    if (fGroupPrevious && fGroupPrevious->fGroupNext == this)
        fGroupPrevious->fGroupNext = fGroupNext;
    if (fGroupNext && fGroupNext->fGroupPrevious == this)
        fGroupNext->fGroupPrevious = fGroupPrevious;
    if (gGroupLast == this)
        gGroupLast = nullptr;
}

void VPushButton::LoadIconSet(VPainter* painter, VResourceFile* file, int16_t id)
{
    const ControlRecord set(file, kIconSetRecord, id);
    size_t offset = 0;
    for (auto* icon : {&fIcons.fNormal, &fIcons.fPressed, &fIcons.fMixed, &fIcons.fDisabled}) {
        if (const int16_t iconID = set.Short(offset))
            *icon = std::make_shared<VIcon>(painter, file, iconID);
        offset += sizeof(int16_t);
    }
}

VFrame* VPushButton::Clone(VView* parent, VPainter* painter)
{
    return CopyInto(new VPushButton(parent), painter);
}

void VPushButton::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VControl::Copy(parent, source, painter);
    const auto* button = dynamic_cast<const VPushButton*>(source);
    if (!button)
        return;
    fOptions = button->fOptions;
    fIcons = button->fIcons;

    fGroupPrevious = fGroupNext = nullptr;
    if (button->IsInAGroup()) {
        SetGroupCommand(button->fGroupCommand->GetCommand());
        fGroupPrevious = gGroupLast;
        if (gGroupLast)
            gGroupLast->fGroupNext = this;
    }
    gGroupLast = button->IsInAGroup() && button->fGroupNext ? this : nullptr;
}

void VPushButton::SetGroupCommand(int32_t command)
{
    LeaveGroupCommand();
    fGroupCommand = FindCommand(command);
    if (!fGroupCommand)
        return;
    fGroupCommand->AddListener(this);
    if (HoldsLong(*fGroupCommand))
        return;
    fGroupCommand->SetValue(nullptr, std::make_unique<VLong>(GetCommand()), RedrawMode::kInvalidate);
    if (fCommand)
        fCommand->SetValue(nullptr, std::make_unique<VLong>(1), RedrawMode::kInvalidate);
}

void VPushButton::LeaveGroupCommand()
{
    if (fGroupCommand && fGroupCommand != fCommand)
        fGroupCommand->DeleteListener(this);
    fGroupCommand = nullptr;
}

void VPushButton::ForgetCommand(VCommand* command)
{
    VControl::ForgetCommand(command);
    if (command == fGroupCommand)
        fGroupCommand = nullptr;
}

PaintStatus VPushButton::GetStatus() const
{
    using enum PaintStatus;
    PaintStatus status = GetValueStatus();
    if (fPressedOn)
        status = status != kNormal ? kPressedOn : kHotOn;
    if (!fHot)
        return status;
    return status == kNormal ? kHot : status == kOn ? kHotOn : status == kMixed ? kHotMixed : status;
}

void VPushButton::DoPaint(VPainter* painter)
{
    if (HasTitle())
        painter->SetStdFont(fOptions.fAlternateFont ? StdFont::kSmallButton : StdFont::kButton);
    const PaintStatus status = GetStatus();
    if (!fIcons.fNormal)
        return StandardText(painter, PaintMethod::kPushButton, status, fTitle.get());

    if (!fOptions.fBareIcon)
        StandardPaint(painter, fOptions.fRollover ? PaintMethod::kToolButton : PaintMethod::kPushButton, status);
    PaintIcon(*painter, status);
    if (HasTitle())
        PaintTitleBesideIcon(*painter, status, *fIcons.fNormal, *fTitle, fWidth, fHeight);
}

void VPushButton::PaintIcon(VPainter& painter, PaintStatus status)
{
    using enum PaintStatus;
    int32_t x = 0;
    int32_t y = 0;
    if (!fOptions.fBareIcon) {
        const int32_t shift = status == kPressedOn ? 2 : status == kPressed || status == kOn || status == kHotOn;
        // A title starts right after an icon at the left edge, so a centred icon would lie under it.
        x = (HasTitle() ? kIconMargin : (fWidth - fIcons.fNormal->GetWidth()) >> 1) + shift;
        y = ((fHeight - fIcons.fNormal->GetHeight()) >> 1) + shift;
    }
    const auto draw = [&](const std::shared_ptr<VIcon>& special, IconState otherwise) {
        VIcon& icon = special ? *special : *fIcons.fNormal;
        icon.SetPos(x, y);
        painter.DrawVIcon(icon, special ? IconState::kNormal : otherwise);
    };
    switch (status) {
    case kDisabled: return draw(fIcons.fDisabled, IconState::kLightened);
    case kMixed:
    case kHotMixed: return draw(fIcons.fMixed, IconState::kDimmed);
    case kPressed:
    case kOn: return draw(fIcons.fPressed, IconState::kDimmed);
    default: return draw(nullptr, IconState::kNormal);
    }
}

void VPushButton::DoCursorIn(VPoint& point)
{
    VControl::DoCursorIn(point);
    SetHot(true);
}

void VPushButton::DoCursorOut()
{
    VControl::DoCursorOut();
    SetHot(false);
}

void VPushButton::SetHot(bool hot)
{
    if (!fOptions.fRollover)
        return;
    fHot = hot;
    Redraw(RedrawMode::kInvalidate);
}

bool VPushButton::DoLeftMouse(VClic& clic)
{
    SuppressTip();
    if (!fEnabled)
        return true;
    if (IsInAGroup()) {
        if (DoTrackGroup(clic))
            DoCommand(this, fGroupCommand->GetCommand(), fGroupCommand->GetLong());
    } else if (fOptions.fToggle ? DoTrackRadio(clic) : DoTrackSingle(clic)) {
        SendCommand();
    }
    return true;
}

bool VPushButton::CanPaintNow()
{
    return StPainter(*this) != nullptr;
}

void VPushButton::ShowValue(int32_t value)
{
    if (VValue* held = GetCommandValue())
        held->FromLong(value);
    Redraw(RedrawMode::kNow);
}

bool VPushButton::DoTrackSingle(VClic&)
{
    MakeValue();
    if (!fCommand || !CanPaintNow())
        return false;
    const std::weak_ptr<void> life = WatchLife();
    const int32_t old = fCommand->GetLong();
    const uint32_t start = VSystem::GetCurrentTicks();
    bool inside = false;
    bool firstPass = true;
    fHot = true;
    do {
        if (IsMouseInside() != inside) {
            inside = !inside;
            ShowValue(inside ? kPressedValue : 0);
        }
        if (fOptions.fAutoRepeat && inside && fCommand && fParent
            && (firstPass || VSystem::GetCurrentTicks() - start > VSystem::GetDblClicTicks())) {
            SendCommand();
            if (life.expired())
                return false;
        }
        firstPass = false;
    } while (VSystem::GetMouseButton(true));
    ShowValue(old);
    fHot = false;
    return inside && !fOptions.fAutoRepeat;
}

bool VPushButton::DoTrackRadio(VClic&)
{
    MakeValue();
    if (!fCommand || !CanPaintNow())
        return false;
    const int32_t old = fCommand->GetLong();
    bool inside = false;
    fHot = true;
    fPressedOn = old == 1;
    do {
        if (IsMouseInside() != inside) {
            inside = !inside;
            ShowValue(inside ? kPressedValue : 0);
        }
    } while (VSystem::GetMouseButton(true));
    fPressedOn = false;
    ShowValue(inside ? old != 1 : old);
    fHot = false;
    return inside;
}

/// The first button of the group that matches, or null.
VPushButton* VPushButton::FindInGroup(const auto& matches)
{
    VPushButton* button = this;
    while (button->fGroupPrevious)
        button = button->fGroupPrevious;
    while (button && !matches(*button))
        button = button->fGroupNext;
    return button;
}

bool VPushButton::DoTrackGroup(VClic&)
{
    if (!fGroupCommand || !fParent || !CanPaintNow())
        return false;
    VPushButton* first = FindInGroup([](VPushButton&) { return true; });
    if (!HoldsLong(*fGroupCommand))
        fGroupCommand->SetValue(this, std::make_unique<VLong>(first->GetCommand()), RedrawMode::kInvalidate);
    for (VPushButton* button = first; button; button = button->fGroupNext)
        button->MakeValue();
    VPushButton* selected =
        FindInGroup([&](VPushButton& button) { return button.GetCommand() == fGroupCommand->GetLong(); });

    VPushButton* hovered = nullptr;
    fHot = true;
    do {
        VPushButton* under =
            FindInGroup([](VPushButton& button) { return button.IsUsable() && button.IsMouseInside(); });
        if (under == hovered)
            continue;
        if (hovered)
            hovered->ShowValue(hovered == selected);
        hovered = under;
        if (hovered)
            hovered->ShowValue(kPressedValue);
    } while (VSystem::GetMouseButton(true));

    if (hovered) {
        fGroupCommand->SetValue(this, std::make_unique<VLong>(hovered->GetCommand()), RedrawMode::kInvalidate);
        hovered->ShowValue(1);
        if (selected && selected != hovered)
            selected->ShowValue(0);
    }
    fHot = false;
    return hovered != selected;
}
