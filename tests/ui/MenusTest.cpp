/*
 * Opens real menus on the test platform, steers them with scripted input and checks which commands
 * arrive, what the screen shows and that no system menu is left behind. Most tests write menu
 * resources into fFile, build menus or controls from them and bind them to commands by number. A
 * menu tracks the mouse inside its own call, so the script has to be ready before RunAsPopup or
 * Play starts. Places in a menu are given as functions, because the bounds exist only once it is
 * open. Messages collect in fSent as number, equals sign and value.
 */
#include "tests/support/ui/MenusTest.h"

#include "core/values/VArrayString.h"
#include "graphics/painters/VComputingPainter.h"
#include "system/services/VSystem.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/platform/ScreenTest.h"
#include "ui/controls/VCheckRadioButton.h"
#include "ui/controls/VMenuButton.h"
#include "ui/menus/VColorMenu.h"
#include "ui/menus/VFontMenu.h"
#include "ui/menus/VMenuBar.h"
#include "ui/menus/VMenuChoosers.h"
#include "ui/menus/VMenuItemSub.h"
#include "ui/menus/VPatternMenu.h"
#include "ui/menus/VTextMenu.h"

#include <new>

using platform::InputScript;

namespace {

/// The middle of an item of an open text menu.
std::function<platform::Point()> OnItem(VMenu& menu, int16_t item, size_t depth = 0)
{
    // The point is worked out when the script reaches the step, by which time the menu may have
    // moved or scrolled. The menu is captured by reference and has to outlive the script.
    return [&menu, item, depth] {
        int16_t x = 0, y = 0, width = 0, height = 0;
        menu.GetItemCoords(item, x, y, width, height);
        // Depth 0 is the menu opened first, 1 the sub menu opened from it.
        const platform::Rect bounds = platform::GetOpenMenuBounds(depth);
        return platform::MakePoint(bounds.left + 6, bounds.top + y + height / 2);
    };
}

int32_t Choose(VMenu& menu, std::function<platform::Point()> where)
{
    // Releasing over an item that cannot be chosen may leave the menu open; the Escape then closes
    // it, so the call below returns.
    InputScript().MoveTo(std::move(where)).Press().Release().Key(platform::kEscapeKey);
    const int32_t result = menu.RunAsPopup(100, 100);
    // After a successful choice the Escape is still waiting and would reach the next menu.
    platform::ClearScript();
    // The low 16 bits hold the item number, with 0 for no choice.
    return result & 0xFFFF;
}

} // namespace

TEST_F(MenusTest, ALongMenuScrollsToAColourSubMenuAndLeavesNoSystemMenu)
{
    std::vector<Item> items;
    // The separators are items 7, 14 and so on up to 49; from 50 on there is text alone. The
    // colour item added afterwards is number 121.
    for (int32_t number = 1; number <= 120; ++number)
        items.push_back(
            {"Item " + std::to_string(number), 60, number % 7 == 0 && number < 50 ? kLineMenuItem : kTextMenuItem});
    items.push_back({"Colour", 61, kColorMenuItem});
    AddMenu(1, "Long", items);
    VTextMenu menu(fOwner, nullptr, 0, &fFile, 1);
    // A reference, so the script steps below see the scroll state change while the menu is open.
    const MenuScroll& scroll = menu.GetScroll();

    // A negative y in InMenu counts from the bottom edge, so the mouse rests on the lower scroll
    // arrow. The first wait catches the menu halfway for the picture, the second lets it reach
    // item 121, and only then can that item open its palette.
    InputScript()
        .Do([&] { EXPECT_LT(scroll.GetLastVisible(), 121); })
        .MoveTo(InMenu(0, 20, -4))
        .Wait(20)
        .Do([&] { test::KeepPictureOfScreen("menu-scrolling"); })
        .Wait(300)
        .Do([&] { EXPECT_EQ(scroll.GetLastVisible(), 121); })
        .MoveTo(OnItem(menu, 121))
        .MoveTo(InMenu(1, 7, 87))
        .Do([&] { test::KeepPictureOfScreen("menu-colours"); })
        .Press()
        .Release();
    menu.RunAsPopup(100, 100);

    EXPECT_EQ(fOwner->fSent, Texts{"61=255"});
    // The menu object is still alive here; its system menu exists only while the pop-up is
    // running.
    EXPECT_EQ(platform::CountMenus(), 0u);
}

TEST(MenuScrollTest, StepsAndEndsFollowTheArrows)
{
    MenuScroll scroll;
    // Twenty lines of 10 pixels in a height of 100 leave 100 pixels to scroll.
    scroll.Reset(std::vector(20, 10), 10, 5);
    scroll.SetHeight(100);
    const struct {
        int32_t y, first, last, line;
    } steps[] = {{15, 1, 9, 2},   {92, 3, 10, 0},  {99, 6, 13, 0},   {15, 6, 13, 6},   {99, 9, 16, 0},
                 {99, 10, 17, 0}, {99, 11, 18, 0}, {99, 12, 20, 20}, {95, 12, 20, 20}, {9, 11, 18, 0},
                 {1, 8, 15, 0},   {1, 5, 12, 0},   {1, 1, 9, 1}};
    for (const auto& step : steps) {
        EXPECT_EQ(scroll.Track(true, step.y).fLine, step.line) << &step - steps;
        EXPECT_EQ(std::pair(scroll.GetFirstVisible(), scroll.GetLastVisible()), std::pair(step.first, step.last))
            << &step - steps;
    }
}

TEST_F(MenusTest, ScrollingOntoADisabledLastItemChoosesNothing)
{
    VTextMenu menu(fOwner, nullptr, kMenuCommand);
    // Items 1 to 9 have command 60; the tenth has command 0, which leaves it disabled.
    for (int32_t number = 1; number <= 10; ++number)
        new VMenuItemText(&menu, number < 10 ? 60 : 0, VText("Item"));
    VComputingPainter painter;
    menu.BuildMenuObject(&painter, true, false);
    int16_t width = 500, height = 100, underMouse = 0;
    menu.MakeWidthHeight(&painter, width, height);
    // The mouse stays one pixel above the bottom edge. Ten calls are more than enough to scroll to
    // the end, and no call may return an item on the way.
    for (int32_t step = 0; step < 10; ++step)
        EXPECT_EQ(menu.ChooseItem(&painter, width, height, 5, int16_t(height - 1), 0, &underMouse), 0);
    // The item under the mouse is reported even though it cannot be chosen.
    EXPECT_EQ(underMouse, 10);
}

TEST_F(MenusTest, ItemsSendTheirCommandsAndAgreeWithButtons)
{
    // The group answers for its members: choosing the item of command 72 is reported as command
    // 70, and the group's value becomes 72.
    VCommand group(70, VText("Group"), true);
    group.AddMember(Own(71));
    group.AddMember(Own(72));
    Own(63).SetEnabled(false, RedrawMode::kNone);
    // The number after the flag is the item's parameter, which arrives in fParameter: -7 for
    // "Plain", 2 for "Right".
    AddMenu(1, "",
            {{"Plain", 60, kTextMenuItem, false, -7},
             {"Switch", 61, kTextMenuItem, true},
             {"", 0, kLineMenuItem},
             {"Off", 63},
             {"Unbound", 0},
             {"Left", 71},
             {"Right", 72, kTextMenuItem, false, 2}});
    VTextMenu menu(fOwner, nullptr, 0, &fFile, 1);
    // Bound to command 61 like the "Switch" item, so the box has to follow when the menu changes
    // the command.
    auto* box = new VCheckBox(fOwner, StPainter(*fOwner), nullptr, 0, 61);
    box->SetCoords(300, 10, 40, 20, RedrawMode::kInvalidate);
    // Draws the box first; otherwise there would be no unticked picture to compare with.
    Play();
    const auto unticked = PixelsOf(*box);

    EXPECT_EQ(Choose(menu, OnItem(menu, 1)), 1);
    EXPECT_EQ(fOwner->fParameter, -7);
    // A separator, an item whose command is disabled and an item with command 0.
    for (const int16_t dead : {3, 4, 5})
        EXPECT_EQ(Choose(menu, OnItem(menu, dead)), 0) << dead;
    Choose(menu, OnItem(menu, 2));
    Play();
    EXPECT_NE(PixelsOf(*box), unticked);
    Choose(menu, OnItem(menu, 2));
    Play();
    EXPECT_EQ(PixelsOf(*box), unticked);
    Choose(menu, OnItem(menu, 7));
    EXPECT_EQ(group.GetLong(), 72);
    EXPECT_EQ(fOwner->fParameter, 2);
    // The three dead items have left no message.
    EXPECT_EQ(fOwner->fSent, (Texts{"60=", "61=1", "61=0", "70="}));

    // With the command of the menu itself disabled, even an item whose own command is enabled
    // cannot be chosen.
    Own(kMenuCommand).SetEnabled(false, RedrawMode::kNone);
    EXPECT_EQ(Choose(menu, OnItem(menu, 1)), 0);
}

TEST_F(MenusTest, BothLooksShowMarksShortcutsAndTheHilite)
{
    AddMenu(2, "Alignment", {{"Left", 60}});
    // The text of a sub menu item is the number of the menu resource it opens, here "2" for
    // Alignment.
    AddMenu(1, "",
            {{"", 1, kNameMenuItem},
             {"", 0, kLineMenuItem},
             {"Cut", 3},
             {"Paste Special...", 5},
             {"Clear", 6},
             {"", 0, kLineMenuItem},
             {"Bold", 61, kTextMenuItem, true},
             {"Italic", 62, kTextMenuItem, true},
             {"Full Screen", 20, kTextMenuItem, false, 0, 9054},
             {"2", 63, kSubMenuItem},
             {"Font", 64, kFontMenuItem},
             {"Pattern", 65, kPatternMenuItem}});
    Own(1).SetName(VText("Undo Typing"), RedrawMode::kNone);
    Own(3).SetEnabled(false, RedrawMode::kNone);
    Own(61).SetLong(nullptr, 1, RedrawMode::kNone);
    Own(62).SetLong(nullptr, VCommand::kMixed, RedrawMode::kNone);
    Own(65).SetLong(nullptr, 8, RedrawMode::kNone);
    // Shortcuts are looked up by command number. Paste Special adds the shift key, and Clear has a
    // key without modifiers.
    fOwner->fShortcuts = {{1, {1, KeyCode{'Z'}, true, false, false, false}},
                          {3, {3, KeyCode{'X'}, true, false, false, false}},
                          {5, {5, KeyCode{'V'}, true, false, true, false}},
                          {6, {6, kKeyForwardDelete, false, false, false, false}}};
    VTextMenu menu(fOwner, nullptr, 0, &fFile, 1);
    Play();

    for (const StdLook look : {StdLook::kTheme, StdLook::kWindows}) {
        for (const bool mini : {true, false}) {
            menu.SetLook(look);
            menu.SetMini(mini);
            // Taken anew in each round, since the look decides the colour.
            uint32_t plain = 0;
            const auto pixel = [&] { return platform::GetScreenPixel(OnItem(menu, 4)()); };
            // Item 4 is read before the mouse arrives, while it is over the item and after it has
            // moved on into a sub menu, so the highlight must appear and also be taken back. The
            // small rounds open the pattern palette, the others the font menu.
            InputScript()
                .Do([&] { plain = pixel(); })
                .MoveTo(OnItem(menu, 4))
                .Do([&] { EXPECT_NE(pixel(), plain); })
                .MoveTo(OnItem(menu, mini ? 12 : 11))
                .MoveTo(InMenu(1, 40, 40))
                .Do([&] {
                    EXPECT_EQ(pixel(), plain);
                    test::KeepPictureOfScreen("menu-" + std::to_string(int32_t(look)) + (mini ? "-small" : ""));
                })
                .Key(platform::kEscapeKey);
            // Escape closes both levels and chooses nothing.
            EXPECT_EQ(menu.RunAsPopup(60, 80), 0);
        }
    }
}

TEST_F(MenusTest, DamagedAndCircularResourcesGiveWhatIsSound)
{
    AddMenu(1, "One", {{"2", 60, kSubMenuItem}, {"?", 61, FourCC("????")}, {"Last", 62}}, kMenuCommand, 500);
    AddMenu(2, "Two", {{"1", 63, kSubMenuItem}, {"2", 64, kSubMenuItem}});
    VTextMenu menu(fOwner, nullptr, 0, &fFile, 1);
    EXPECT_EQ(menu.GetItemsCount(), 2);
    // An assertion, because the next line uses the pointer.
    ASSERT_NE(menu.FindSubMenu(60), nullptr);
    EXPECT_EQ(menu.FindSubMenu(60)->GetTitle().ToUTF8(), "Two");
    // Menu 2 refers back to menu 1 and to itself. Both items stay but get no sub menu, which ends
    // what would otherwise be endless nesting. The cast to a reference throws if an item has
    // another type.
    for (const int32_t closing : {63, 64})
        EXPECT_EQ(dynamic_cast<VMenuItemSub&>(*menu.FindItem(closing)).GetSubMenu(), nullptr);
    // A resource number that does not exist gives an empty menu.
    EXPECT_EQ(VTextMenu(fOwner, nullptr, 0, &fFile, 99).GetItemsCount(), 0);
}

TEST_F(MenusTest, APopUpStaysOnTheScreen)
{
    VTextMenu menu(fOwner, nullptr, 0, gResFile, 9000);
    const platform::Rect screen = platform::GetScreenBounds();
    const auto shownAt = [&](int32_t x, int32_t y, bool alignRight) {
        platform::Rect bounds{};
        // The bounds have to be read by the script while the menu is open, as RunAsPopup returns
        // after it has closed.
        InputScript().Do([&] { bounds = platform::GetOpenMenuBounds(0); }).Key(platform::kEscapeKey);
        menu.RunAsPopup(x, y, alignRight);
        return bounds;
    };
    const platform::Rect corner = shownAt(screen.right - 10, screen.bottom - 10, false);
    // A menu that would run over an edge is pushed back until 2 pixels remain free.
    EXPECT_EQ(corner.right, screen.right - 2);
    EXPECT_EQ(corner.bottom, screen.bottom - 2);
    EXPECT_EQ(shownAt(-50, 30, false).left, 2);
    // With alignRight the given x is the right edge of the menu.
    EXPECT_EQ(shownAt(400, 30, true).left, 400 - menu.GetWidth());

    InputScript().MoveTo(InMenu(0, 20, -6)).Press().Release();
    fOwner->RunTextPopUp(gResFile, 9001, 10, 10, true);
    EXPECT_EQ(fOwner->fSent, Texts{"33="});
}

TEST_F(MenusTest, MenusSurviveTheEndOfTheirCommandsAndCommandsThatOfTheirMenus)
{
    AddMenu(1, "", {{"Close", 60}});
    VTextMenu orphan(fOwner, nullptr, 0, &fFile, 1);
    // The lambda is called on the spot and yields the number of the resource just written, from
    // which the button reads its record.
    auto* button = new VMenuButton(fOwner, StPainter(*fOwner), &fFile, [&] {
        ByteWriter record = Header(kMenuCommand, 0, 0, 0, 0);
        record.PString("File", 36).U32(kTextMenuItem).I16(1);
        return fFile.CreateResource(kMenuButtonRecord, kNoResourceID, nullptr, record.Data().data(),
                                    int32_t(record.Size()));
    }());
    // The button is destroyed inside the handler of a command that its own menu sends, so the code
    // that sent it has to cope with the button and its menu being gone.
    fOwner->fHandler = [&] {
        DisposeFrame(button);
        return true;
    };
    InputScript().Click(At(*button, 5, 5)).MoveTo(InMenu(0, 20, 8)).Press().Release();
    Play();
    EXPECT_EQ(fOwner->fSent, Texts{"60="});
    EXPECT_EQ(platform::CountMenus(), 0u);

    // Now the other way round: the owner and its commands go first, and the menu and its item must
    // drop their pointers to them.
    DisposeFrame(fOwner);
    EXPECT_EQ(orphan.GetVCommand(), nullptr);
    EXPECT_EQ(orphan.GetNthItem(1)->GetVCommand(), nullptr);
}

TEST_F(MenusTest, AMenuButtonOfAnUnknownKindHasNoMenuAndDoesNothing)
{
    auto* button = new VMenuButton(fOwner, StPainter(*fOwner), &fFile, [&] {
        ByteWriter record = Header(kMenuCommand, 0, 0, 0, 0);
        record.PString("Odd", 36).U32(FourCC("????")).I16(1);
        return fFile.CreateResource(kMenuButtonRecord, kNoResourceID, nullptr, record.Data().data(),
                                    int32_t(record.Size()));
    }());
    EXPECT_EQ(button->GetMenu(), nullptr);
    // Setting the look has to work with no menu to pass it on to.
    button->SetLook(StdLook::kDefault);
    InputScript().Click(At(*button, 5, 5)).MoveTo(InMenu(0, 20, 8)).Press().Release();
    Play();
    EXPECT_EQ(fOwner->fSent, Texts{});
    EXPECT_EQ(platform::CountMenus(), 0u);
}

TEST_F(MenusTest, PalettesChooseOnlyWithinTheirGrids)
{
    // The 256 colours are all different, so a value sent by the colour menu identifies one cell.
    const std::vector<RGBLong> palette = ReadToolboxPalette();
    EXPECT_EQ(std::unordered_set<RGBLong>(palette.begin(), palette.end()).size(), 256u);
    auto* names = new VArrayString;
    for (const char* name : {"Automatic", "Other"})
        names->AppendString(VText(name));
    Own(60).SetChoiceList(names, false);
    VColorMenu colors(fOwner, nullptr, 60);
    VPatternMenu patterns(fOwner, nullptr, 61);

    // The palette has 16 cells of about 10 pixels in a row, so (15, 15) is the second cell of the
    // second row: 16 + 2 = 18. The point at x 160 is just outside the grid. Item 258 is the second
    // of the names that follow the 256 cells.
    const struct {
        VMenu& menu;
        int32_t x, y, item;
    } cases[] = {{colors, 15, 15, 18},   {colors, 15, 15, 18},   {colors, 155, 155, 256}, {colors, 160, 15, 0},
                 {colors, 15, 162, 0},   {colors, 15, 175, 0},   {colors, 15, -10, 258},  {patterns, 60, 25, 9},
                 {patterns, 157, 25, 0}, {patterns, 60, 109, 0}, {patterns, 150, 100, 36}};
    for (const auto& [menu, x, y, item] : cases)
        EXPECT_EQ(Choose(menu, InMenu(0, x, y)), item) << x << "," << y;
    // Items count from 1 and the palette from 0, so item 18 sends palette[17]. Choosing it a
    // second time returns the item but sends no further message.
    EXPECT_EQ(fOwner->fSent, (Texts{"60=" + std::to_string(palette[17]), "60=" + std::to_string(palette[255]),
                                    "60=" + std::to_string(int32_t(kNamedColorBits | 2)), "61=9", "61=36"}));
}

TEST_F(MenusTest, TheFontMenuSetsTheName)
{
    VFontMenu menu(fOwner, nullptr, 60, true);
    Choose(menu, OnItem(menu, 2));
    VText second;
    gSystem->GetFontList()->ToValue(second, 2);
    // With an empty name the comparison below would prove nothing.
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_EQ(fOwner->fSent, Texts{"60=" + second.ToUTF8()});
}

TEST_F(MenusTest, ABarFollowsItsCommandsAndGivesThePreviousOneBack)
{
    AddMenu(2, "Recent", {{"First", 62}});
    AddMenu(1, "File", {{"Save", 60}, {"2", 61, kSubMenuItem}});
    ByteWriter record;
    record.PString("About", kMenuTextSize).PString("Help", kMenuTextSize).I16(9).I16(1);
    fFile.CreateResource(kMenuBarResource, 1, nullptr, record.Data().data(), int32_t(record.Size()));
    // The host's menu has the same number as the File menu, so looking up menu 1 tells which bar
    // is in place.
    const platform::MenuRef hosts = platform::NewMenu(1, "Host");
    platform::InsertMenu(hosts, platform::kAtEndOfMenuBar);
    {
        VMenuBar bar(fOwner, &fFile, 1);
        bar.SaveAndSetCurrent();
        VMenu* file = bar.FindMenu(1);
        ASSERT_NE(file, nullptr);
        // FindMenu also reaches menu 2, which hangs below an item of File and is not in the bar
        // itself.
        EXPECT_EQ(bar.FindMenu(2)->GetTitle().ToUTF8(), "Recent");
        Own(60).SetEnabled(false, RedrawMode::kNone);
        EXPECT_FALSE(file->GetNthItem(1)->IsEnabled());

        bar.Restore();
        // A second Restore in a row changes nothing, and the bar can still be put in place again
        // afterwards.
        bar.Restore();
        EXPECT_EQ(platform::GetMenuHandle(1), hosts);
        bar.SaveAndSetCurrent();
        EXPECT_EQ(platform::GetMenuHandle(1), file->GetMenuObject());

        const platform::Point title = platform::MakePoint(platform::GetMenuTitleBounds(1).left + 5, 5);
        InputScript().MoveTo(title).Press().MoveTo(OnItem(*file, 2)).MoveTo(InMenu(1, 20, 8)).Release();
        // MenuSelect starts from a mouse press, so the scripted press is taken from the queue
        // first. The answer names the sub menu and its item, 2 and 1.
        EXPECT_EQ(platform::MenuSelect(test::TakeMouseDown().where), (platform::MenuChoice{2, 1}));
        // Choosing leaves the title highlighted; 0 clears it.
        platform::HiliteMenu(0);
    }
    // The bar was still in place when its scope ended, so its destructor has given the host's menu
    // back.
    EXPECT_EQ(platform::GetMenuHandle(1), hosts);
    platform::DisposeMenu(hosts);
    platform::DrawMenuBar();
    EXPECT_EQ(platform::CountMenus(), 0u);
}

TEST_F(MenusTest, ChoosersShowAndSetTheirValues)
{
    // From here on the messages are read from fPanel, and fOwner must not be used any more.
    DisposeFrame(fOwner);
    AddMenu(1, "",
            {{"Hairline", 71}, {"Thick", 72, kTextMenuItem, false, 4}, {"Other", 73, kTextMenuItem, false, 150}});
    const auto record = [](int32_t command, int32_t x, int16_t icon = 0) {
        return Header(command, x, 10, 50, 22).Zeros(2).I16(icon).I16(1);
    };
    auto* color = Build<VColorChooser>(kChooserRecord, record(60, 10, 9054));
    auto* pattern = Build<VPatternChooser>(kChooserRecord, record(61, 70));
    auto* width = Build<VLineWidthChooser>(kChooserRecord, record(62, 130));
    // Building the line width chooser has given its command the value 1.
    EXPECT_EQ(Command(62).GetLong(), 1);
    // Draws the choosers, so that the picture of the empty pattern is valid.
    Play();
    const auto noPattern = PixelsOf(*pattern);

    const auto pick = [&](VFrame& chooser, int32_t x, int32_t y) {
        InputScript().Click(At(chooser, 9, 9)).MoveTo(InMenu(0, x, y)).Press().Release();
        Play();
    };
    pick(*color, 4, 60);
    pick(*pattern, 25, 7);
    // "Thick" has the parameter 4, which becomes the value of the chooser's command 62; no message
    // comes from 72. "Other", with 150, is not taken as a width and sends its own command 73
    // instead.
    pick(*width, 20, 25);
    pick(*width, 20, -6);
    EXPECT_EQ(fPanel->fSent, (Texts{"60=255", "61=2", "62=4", "73="}));
    // The value 255 has red in its lowest byte, while a screen pixel reads red first, hence
    // 0xFF0000.
    EXPECT_EQ(platform::GetScreenPixel(At(*color, 35, 10)), 0xFF0000u);
    EXPECT_EQ(platform::GetScreenPixel(At(*pattern, 25, 10)), 0u);
    EXPECT_EQ(platform::GetScreenPixel(At(*width, 25, 10)), 0u);

    // Patterns end at 36, so 37 is the first number past them. Values outside the range draw the
    // same as no pattern.
    for (const int32_t outside : {0, 37, 0x00FFFFFF, INT32_MIN}) {
        Command(61).SetLong(nullptr, outside, RedrawMode::kInvalidate);
        Play();
        EXPECT_EQ(PixelsOf(*pattern), noPattern) << outside;
    }
    Command(61).SetLong(nullptr, kNoPatternValue, RedrawMode::kInvalidate);
    Play();
    test::KeepPictureOfScreen("choosers");
}

// The platform calls a menu's definition from its own frames, which nothing may unwind through. A pop-up whose
// measuring, drawing or tracking runs out of memory chooses nothing, fails once the platform has closed it, and leaves
// no system menu; the next one chooses.
TEST_F(MenusTest, APopUpThatRunsOutOfMemoryChoosesNothingAndLeavesNoSystemMenu)
{
    AddMenu(1, "", {{"First", 60}, {"Second", 61}, {"Third", 62}});
    VTextMenu menu(fOwner, nullptr, 0, &fFile, 1);
    int64_t failures = 0;
    // Each round lets a later allocation fail. The loop ends with the first round that needs no
    // allocation beyond those already tried, and this one must choose normally.
    for (int64_t attempt = 0;; ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        fOwner->fSent.clear();
        bool threw = false;
        // The block ends the failing allocator's life before the checks, which allocate memory
        // themselves. HasFailed has to be read before that.
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                Choose(menu, OnItem(menu, 2));
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            failed = failing.HasFailed();
        }
        // An exception out of RunAsPopup skips the clearing in Choose, and leftover steps would
        // disturb the next round.
        platform::ClearScript();
        failures += failed;
        EXPECT_EQ(platform::GetOpenMenu(0), nullptr);
        EXPECT_EQ(platform::CountMenus(), 0u);
        // The command itself may be what failed, and a platform that has no room for the menu's window shows none
        // and answers that nothing was chosen.
        if (threw || failed)
            EXPECT_LE(fOwner->fSent.size(), 1u);
        else
            EXPECT_EQ(fOwner->fSent, Texts{"61="});
        // Stopping at the first failed check keeps one fault from being reported again in each
        // later round.
        if (!failed || HasFailure())
            break;
    }
    // If no allocation had failed, the loop would have passed without testing anything.
    EXPECT_GT(failures, 0);
}
