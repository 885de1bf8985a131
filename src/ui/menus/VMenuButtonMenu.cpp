// The menu of a menu button.

#include "ui/controls/ControlRecord.h"
#include "ui/controls/VMenuButton.h"
#include "ui/menus/MenuResources.h"
#include "ui/menus/VColorMenu.h"
#include "ui/menus/VFontMenu.h"
#include "ui/menus/VPatternMenu.h"
#include "ui/menus/VTextMenu.h"

namespace {

constexpr size_t kMenuKindOffset = 56;
constexpr size_t kMenuIDOffset = 60;

// Only a text menu reads a menu id from the record; the other kinds need just the command. An
// unknown kind gives null.
std::unique_ptr<VMenu> NewMenu(VFrame* owner, VPainter* painter, VResourceFile* file, const ControlRecord& record)
{
    const int32_t command = record.GetCommand();
    switch (const OSType kind = record.Code(kMenuKindOffset)) {
    case kTextMenuItem: return std::make_unique<VTextMenu>(owner, painter, command, file, record.Short(kMenuIDOffset));
    case kColorMenuItem: return std::make_unique<VColorMenu>(owner, painter, command);
    case kPatternMenuItem: return std::make_unique<VPatternMenu>(owner, painter, command);
    case kFontMenuItem:
    // Both font kinds share a class and differ in the flag: true for kFontMenuItem, false for the
    // other.
    case kOtherFontMenuItem: return std::make_unique<VFontMenu>(owner, painter, command, kind == kFontMenuItem);
    default: return nullptr;
    }
}

} // namespace

void VMenuButton::MakeMenu(VPainter* painter, VResourceFile* file, const ControlRecord& record)
{
    // The button is the menu's owner, so the menu finds and sends its commands through it.
    fMenu = fOwnMenu = NewMenu(this, painter, file, record);
    // An unknown kind leaves the button without a menu of its own.
    if (fOwnMenu)
        fOwnMenu->SetMini(true);
}

void VMenuButton::SetMenuLook()
{
    // A menu has no parent to take its look from.
    GetMenu()->SetLook(fLook == StdLook::kParent ? StdLook::kDefault : fLook);
}

void VMenuButton::RunMenu(int32_t x, int32_t y)
{
    // The point is global, and the answer is dropped because RunAsPopup has already run the
    // command.
    GetMenu()->RunAsPopup(x, y);
}
