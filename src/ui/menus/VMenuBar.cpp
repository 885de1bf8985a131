/*
 * Keeps a list of menus and swaps it in and out as the application's menu bar. Menus may be added
 * at any time, but their system menus are built only once the bar is current, and fInstalledCount
 * tells how far that has come. Bars that were replaced wait on a stack, so they come back in
 * reverse order. Requests from the menus are passed on to the owning frame.
 */
#include "ui/menus/VMenuBar.h"

#include "graphics/painters/VComputingPainter.h"
#include "platform/menus/Menus.h"
#include "system/resources/VResourceFile.h"
#include "ui/frames/VFrame.h"
#include "ui/menus/MenuResources.h"
#include "ui/menus/VTextMenu.h"

#include <utility>

namespace {

constexpr platform::MenuID kApplicationMenuID = 32000;

} // namespace

VMenuBar::VMenuBar(VFrame* owner, VResourceFile* file, int16_t id)
    : fOwner(owner)
{
    _BuildFromResource(file, id);
}

VMenuBar::~VMenuBar()
{
    // Each Restore takes one bar off the stack, which ends the loop, and clears fCurrent.
    while (!fSavedBars.empty())
        Restore();
    fOwnedMenus.clear();
    platform::DisposeMenu(fApplicationMenu);
    platform::DisposeMenuBar(fSystemBar);
    if (fCurrent)
        platform::DrawMenuBar();
}

void VMenuBar::_BuildFromResource(VResourceFile* file, int16_t id)
{
    if (!file)
        return;
    const ResourceData data(*file, kMenuBarResource, id);
    ByteReader reader = data.Reader();
    file->MakeString(fAboutText, reader.PString(kMenuTextSize));
    file->MakeString(fHelpText, reader.PString(kMenuTextSize));
    VComputingPainter painter;
    // Stops at the stated count or when fewer than two bytes remain, whichever comes first.
    for (int32_t left = reader.I16(); left > 0 && reader.Remaining() >= sizeof(int16_t); --left)
        AppendMenu(new VTextMenu(this, &painter, 0, file, reader.I16()), true);
}

void VMenuBar::AppendMenu(VMenu* menu, bool owned)
{
    fMenus.push_back(menu);
    if (owned)
        fOwnedMenus.emplace_back(menu);
    if (fCurrent)
        InstallMenus();
}

VMenu* VMenuBar::FindMenu(int16_t id)
{
    for (VMenu* menu : fMenus) {
        if (VMenu* found = menu->FindMenu(id))
            return found;
    }
    return nullptr;
}

void VMenuBar::SetCurrent()
{
    // A second call while current changes nothing.
    if (std::exchange(fCurrent, true))
        return;
    // The application menu is made only the first time; later the kept bar already contains it.
    if (fSystemBar) {
        platform::SetMenuBar(fSystemBar);
    } else {
        platform::ClearMenuBar();
        InstallApplicationMenu();
    }
    // Needed for a kept bar too, since menus may have been appended while it was not current.
    InstallMenus();
}

void VMenuBar::InstallApplicationMenu()
{
    fApplicationMenu = platform::NewMenu(kApplicationMenuID, platform::kApplicationMenuTitle);
    if (!fAboutText.IsEmpty())
        platform::AppendMenu(fApplicationMenu, fAboutText.ToUTF8());
    platform::InsertMenu(fApplicationMenu, platform::kAtEndOfMenuBar);
}

void VMenuBar::InstallMenus()
{
    VComputingPainter painter;
    // Builds only what is new: with 3 of 5 menus installed, those at index 3 and 4 are built.
    while (fInstalledCount < fMenus.size())
        fMenus[fInstalledCount++]->BuildMenuObject(&painter, false, false);
    // The bar kept so far no longer matches the list, so a newly fetched one replaces it and the
    // old one is disposed of.
    platform::DisposeMenuBar(std::exchange(fSystemBar, platform::GetMenuBar()));
    platform::DrawMenuBar();
}

void VMenuBar::SaveAndSetCurrent()
{
    // The old bar must be fetched first, because SetCurrent replaces it.
    fSavedBars.push_back(platform::GetMenuBar());
    SetCurrent();
}

void VMenuBar::Restore()
{
    fCurrent = false;
    if (fSavedBars.empty())
        return;
    platform::SetMenuBar(fSavedBars.back());
    platform::DisposeMenuBar(fSavedBars.back());
    fSavedBars.pop_back();
    platform::DrawMenuBar();
}

bool VMenuBar::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    return fOwner && fOwner->DoCommand(sender, command, parameter);
}

VCommand* VMenuBar::FindCommand(int32_t command) const
{
    return fOwner ? fOwner->FindCommand(command) : nullptr;
}

VShortcut* VMenuBar::FindShortcut(int32_t command) const
{
    return fOwner ? fOwner->FindShortcut(command) : nullptr;
}

VPainter* VMenuBar::GetPainter()
{
    // A further call replaces the painter, so a pointer from an earlier call is no longer valid.
    fPainter = std::make_unique<VComputingPainter>();
    return fPainter.get();
}

void VMenuBar::ReleasePainter()
{
    fPainter.reset();
}
