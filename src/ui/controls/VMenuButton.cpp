#include "ui/controls/VMenuButton.h"

#include "system/services/VSystem.h"
#include "ui/controls/ControlRecord.h"
#include "ui/controls/ControlSizes.h"

#include <utility>

namespace {

constexpr int32_t kSpacesAroundTitle = 4;
constexpr int32_t kColumnMargins = 8;

} // namespace

VMenuButton::VMenuButton(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command)
    : VControl(parent, command)
{
    const ControlRecord record(file, kMenuButtonRecord, id);
    if (!TakeRecord(record, command))
        return;
    SetTitle(record.Text());
    MakeMenu(painter, file, record);
    painter->SetLook(fLook);
    fNaturalWidth = kSpacesAroundTitle * MeasureTitle(*painter, StdFont::kSmallMenu, VText(" "))
                    + MeasureTitle(*painter, StdFont::kSmallMenu, *fTitle);
    SetCoords(0, 0, fNaturalWidth, VSystem::GetMenuBarHeight(true), RedrawMode::kInvalidate);
}

VFrame* VMenuButton::Clone(VView* parent, VPainter* painter)
{
    return CopyInto(new VMenuButton(parent, painter, nullptr, 0), painter);
}

void VMenuButton::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VControl::Copy(parent, source, painter);
    if (const auto* button = dynamic_cast<const VMenuButton*>(source)) {
        fMenu = button->fMenu;
        fNaturalWidth = button->fNaturalWidth;
    }
}

void VMenuButton::SetLook(StdLook look)
{
    VControl::SetLook(look);
    if (GetMenu())
        SetMenuLook();
}

bool VMenuButton::IsInColumn() const
{
    return fDocking == Docking::kFloating || fDocking == Docking::kLeft || fDocking == Docking::kRight;
}

void VMenuButton::SetDocking(Docking docking)
{
    if (std::exchange(fDocking, docking) == docking)
        return;
    const int32_t room = IsInColumn() && fParent ? fParent->GetWidth() - kColumnMargins : 0;
    SetWidth(std::max(room, fNaturalWidth), RedrawMode::kInvalidate);
}

void VMenuButton::DoPaint(VPainter* painter)
{
    std::optional<VRect> bar;
    if (fParent && fParent->GetKind() == kMenuToolBarKind)
        bar.emplace(fParent->GetX() - fX, fParent->GetY() - fY, fParent->GetWidth(), fParent->GetHeight());
    StandardText(painter, PaintMethod::kMenuTitle, GetValueStatus(), fTitle.get(), nullptr, bar ? &*bar : nullptr);
}

void VMenuButton::ShowPressed(bool pressed)
{
    if (fCommand)
        fCommand->SetLong(nullptr, pressed ? int32_t(PaintStatus::kPressed) : 0, RedrawMode::kInvalidate);
    Redraw(RedrawMode::kNow);
}

bool VMenuButton::DoLeftMouse(VClic&)
{
    SuppressTip();
    if (!IsUsable())
        return true;
    const std::weak_ptr<void> life = WatchLife();
    ShowPressed(true);
    int32_t x, y;
    GetPosInDesktop(x, y);
    if (GetMenu())
        IsInColumn() ? RunMenu(x + fWidth, y) : RunMenu(x, y + fHeight);
    if (!life.expired())
        ShowPressed(false);
    return true;
}
