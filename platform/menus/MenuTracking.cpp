// Tracking a menu and its sub-menus. The definition procedures know only a pointer, so the keys and the
// wheel work by moving one, which the mouse takes back when it next moves.
#include "platform/events/InputScript.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/MenuStore.h"
#include "platform/menus/OpenMenu.h"
#include "platform/menus/StandardMenu.h"
#include "platform/time/Clock.h"
#include "platform/windows/Screen.h"
#include "platform/windows/WindowStack.h"

#include <cstdlib>
#include <utility>

namespace platform {
namespace {

constexpr EventMask kTrackedEvents = kMouseDownMask | kMouseUpMask | kKeyDownMask | kKeyUpMask | kAutoKeyMask;
/// Sets the pace of scrolling.
constexpr uint32_t kRestTicks = 3;
// The pixels that the mouse may stray from its start, across or down, before a click counts as a
// drag.
constexpr int32_t kClickSlop = 4;
constexpr uint32_t kClickTicks = 20;
// Far off any menu, for taking the pointer away from one.
constexpr Point kNowhere = MakePoint(-16000, -16000);

// The keys feel their way in small steps up to the band at a menu's end, which may hold a scroll arrow.
constexpr int32_t kProbeStep = 3;
constexpr int32_t kEndBand = 24;
// Half of kEndBand, so that the probe lands in the middle of the band.
constexpr int32_t kEndProbe = 12;

// The values are signs: SelectNext multiplies by them to walk either way with one loop.
enum Heading : int32_t { kUpward = -1, kDownward = 1 };

class MenuTracker;
// The innermost tracker, which the GetOpenMenu functions report on; null while no menu is tracked.
const MenuTracker* gTracker = nullptr;

// Runs one tracking session as a loop of its own. Events move the pointer, Hover makes the chain
// of open menus fit it, and the session ends once `fResult` is set. `fOpen[0]` is the first menu,
// and each later entry is a sub-menu of the one before, so shortening the vector closes the deeper
// menus.
class MenuTracker {
public:
    MenuTracker() = default;
    ~MenuTracker() { gTracker = fOuter; }
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    MenuChoice TrackPopUp(MenuRef menu, int32_t top, int32_t left, int16_t item)
    {
        // The size has to be known before the menu opens.
        CalcMenuSize(menu);
        fOpen.push_back(std::make_unique<OpenMenu>(menu, top, left, item));
        // A menu without any area can't be pointed at, so it ends at once with no choice.
        return EmptyRect(fOpen.front()->Bounds()) ? MenuChoice{} : Run();
    }

    MenuChoice TrackBar(Point start)
    {
        fInBar = true;
        // `fMouse` keeps the real position, so the pointer stays at `start` until an event reports
        // another place.
        fPointer = fStart = start;
        return Run();
    }

    const OpenMenu* MenuAt(size_t depth) const { return depth < fOpen.size() ? fOpen[depth].get() : nullptr; }

private:
    MenuChoice Run()
    {
        // Opens the menu under the starting point before the first event arrives.
        Hover();
        while (!fResult) {
            // With the script at its end and no live input, no event could end the loop any more.
            if (ScriptFinished() && !HasLiveInput()) {
                ReportScriptRanOut();
                Dismiss();
                break;
            }
            EventRecord event;
            WaitNextEvent(kTrackedEvents, event, kRestTicks);
            Handle(event);
        }
        return *fResult;
    }

    void Handle(const EventRecord& event)
    {
        // Compared with `fMouse` and not with `fPointer`, which the keys move: a resting mouse
        // must not undo what they selected. Once set, `fTravelled` stays set, even if the mouse
        // comes back.
        if (event.where != fMouse) {
            fPointer = fMouse = event.where;
            fTravelled |= std::abs(fMouse.h - fStart.h) > kClickSlop || std::abs(fMouse.v - fStart.v) > kClickSlop;
        }
        switch (event.what) {
        case kNullEvent: Hover(); break;
        case kMouseDownEvent: Press(); break;
        case kMouseUpEvent: Release(); break;
        case kWheelEvent: Scroll(GetEventWheelDelta(event)); break;
        case kKeyDownEvent:
        case kAutoKeyEvent: Key(GetEventKey(event)); break;
        default: break;
        }
    }

    /// The depth of the frontmost menu under the pointer.
    std::optional<size_t> PointedDepth() const
    {
        // Deepest first, because a sub-menu may cover part of its parent.
        for (size_t depth = fOpen.size(); depth-- > 0;) {
            if (PtInRect(fPointer, fOpen[depth]->Bounds()))
                return depth;
        }
        return std::nullopt;
    }

    std::optional<MenuTitle> PointedTitle() const
    {
        if (!fInBar || fPointer.v >= GetMBarHeight())
            return std::nullopt;
        for (const MenuTitle& title : GetMenuTitles()) {
            // Only the horizontal position counts, so the few pixels above and below a title
            // belong to it as well. The right edge is left out, as the next title starts there.
            if (fPointer.h >= title.bounds.left && fPointer.h < title.bounds.right)
                return title;
        }
        return std::nullopt;
    }

    void Hover()
    {
        // Nothing happens over the title whose menu is already open, or the menu would close and
        // open again at each event. Leaving the titles keeps the menu open.
        if (const auto title = PointedTitle(); title && (fOpen.empty() || fOpen.front()->GetMenu() != title->menu))
            PullDown(*title);
        if (const auto depth = PointedDepth())
            HoverIn(*depth);
        else if (!fOpen.empty())
            fOpen.back()->PointAt(kNowhere);
    }

    void HoverIn(size_t depth)
    {
        // The reference outlasts changes to the vector, which holds only pointers to the menus.
        OpenMenu& menu = *fOpen[depth];
        const int16_t before = menu.SelectedItem();
        menu.PointAt(fPointer);
        // While the same item stays selected, its sub-menu stays open, without a selection, and
        // only deeper ones close. With three menus open and the pointer in the first, two remain.
        // Another item closes the old sub-menu and opens its own, if it has one.
        if (menu.SelectedItem() == before && MenuAt(depth + 1)) {
            fOpen.resize(depth + 2);
            fOpen.back()->PointAt(kNowhere);
            return;
        }
        fOpen.resize(depth + 1);
        if (MenuRef subMenu = menu.SelectedSubMenu())
            OpenBeside(menu, subMenu);
    }

    void PullDown(const MenuTitle& title)
    {
        fOpen.clear();
        HiliteMenu(GetMenuID(title.menu));
        CalcMenuSize(title.menu);
        fOpen.push_back(std::make_unique<OpenMenu>(title.menu, GetMBarHeight(), title.bounds.left, int16_t{0}));
    }

    void OpenBeside(const OpenMenu& parent, MenuRef subMenu)
    {
        // A menu shows only once, even where menus name each other as sub-menus.
        if (std::ranges::any_of(fOpen, [&](const auto& open) { return open->GetMenu() == subMenu; }))
            return;
        CalcMenuSize(subMenu);
        const Rect beside = parent.Bounds();
        const int32_t width = GetMenuWidth(subMenu);
        // The right side is preferred. On a screen 1000 wide, a sub-menu of 200 beside a parent
        // from 700 to 900 doesn't fit there and opens at 500. If the left has no room either, it
        // goes to the right after all.
        const bool fitsRight = beside.right + width < GetScreenBounds().right - kWindowEdge;
        const int32_t left = fitsRight || beside.left < width ? beside.right : beside.left - width;
        fOpen.push_back(std::make_unique<OpenMenu>(subMenu, parent.ItemTop(), left, int16_t{0}));
    }

    /// Ends the tracking if the pointer is on an item that can be chosen.
    bool Choose()
    {
        const auto depth = PointedDepth();
        const OpenMenu* menu = depth ? MenuAt(*depth) : nullptr;
        // An item that opens a sub-menu can't be chosen itself.
        if (menu && menu->SelectedItem() != 0 && !menu->SelectedSubMenu())
            fResult = MenuChoice{GetMenuID(menu->GetMenu()), menu->SelectedItem()};
        return fResult.has_value();
    }

    /// The click that dismisses a menu is used up, with its release.
    void Dismiss()
    {
        fOpen.clear();
        while (StillDown()) {}
        FlushEvents(kMouseUpMask);
        fResult = MenuChoice{};
    }

    void Press()
    {
        // The release of this press may choose or dismiss; it no longer belongs to the click that
        // opened the menu.
        fOpeningPress = false;
        // A press counts where the mouse really is, even if the keys moved the pointer since.
        fPointer = fMouse;
        Hover();
        // The titles lie outside the menus, so pressing one closes the menu too.
        if (!PointedDepth())
            Dismiss();
    }

    // The release of the click that opened the menu leaves it open, for a second click.
    void Release()
    {
        Hover();
        // Only the first release can belong to the opening click.
        const bool opening = std::exchange(fOpeningPress, false);
        // Scripted input never counts as brief, so its outcome doesn't depend on the clock.
        const bool brief = HasLiveInput() && TickCount() - fStartTicks < kClickTicks;
        if (opening && !fTravelled && !fOpen.empty())
            return;
        // Over a title, or in a menu but on nothing that can be chosen, the release leaves
        // everything open.
        if (Choose() || PointedDepth() || PointedTitle())
            return;
        // A quick opening click that slipped off is forgiven: released outside after 10 ticks, the
        // menu stays open, but after 30 it is dismissed.
        if (!opening || !brief || fOpen.empty())
            Dismiss();
    }

    Point EndOf(const OpenMenu& menu, Heading heading) const
    {
        const Rect bounds = menu.Bounds();
        return MakePoint(CenterOf(bounds).h, heading == kUpward ? bounds.top + kEndProbe : bounds.bottom - kEndProbe);
    }

    void Scroll(int32_t notches)
    {
        const auto depth = PointedDepth();
        if (!depth)
            return;
        // The pointed menu becomes the last one, which the loop below then scrolls.
        fOpen.resize(*depth + 1);
        // Each notch points once into the band at the menu's end, at the top for positive notches.
        // Hover then puts the selection back under the pointer.
        for (int32_t notch = 0; notch < std::abs(notches); ++notch)
            fOpen.back()->PointAt(EndOf(*fOpen.back(), notches > 0 ? kUpward : kDownward));
        Hover();
    }

    // Finds the next item by trying points, since only the definition procedure knows where items
    // lie. Points that select nothing, or still the same item, are passed over.
    void SelectNext(size_t depth, Heading heading)
    {
        fOpen.resize(depth + 1);
        OpenMenu& menu = *fOpen.back();
        const Rect bounds = menu.Bounds();
        const int16_t before = menu.SelectedItem();
        const auto findsAnother = [&](Point where) {
            menu.PointAt(where);
            if (menu.SelectedItem() == 0 || menu.SelectedItem() == before)
                return false;
            // The pointer moves only on success, so a failed search leaves it on the old item.
            fPointer = where;
            return true;
        };
        const bool inside = PtInRect(fPointer, bounds);
        // From outside the menu the search starts at the far end, so the down arrow begins at the
        // top.
        const Point from = inside ? fPointer : EndOf(menu, heading == kUpward ? kDownward : kUpward);
        const int32_t limit = heading == kUpward ? bounds.top + kEndBand : bounds.bottom - kEndBand;
        bool found = findsAnother(from);
        // In a menu from 100 to 300, going down from 150 tries 150, 153 and so on to 273, short of
        // the limit of 276. The last probe, at 288, then reaches into the end band.
        for (int32_t v = from.v; !found && (limit - v) * heading > 0; v += kProbeStep * heading)
            found = findsAnother(MakePoint(from.h, v));
        if (!found)
            findsAnother(EndOf(menu, heading));
        // Brings the selection back to the pointer after the probing, and opens the sub-menu of a
        // newly selected item.
        Hover();
    }

    void Key(VirtualKey key)
    {
        if (key == kEscapeKey || fOpen.empty()) {
            fResult = MenuChoice{};
            return;
        }
        // With the pointer outside every menu, the keys work on the deepest one.
        const size_t depth = PointedDepth().value_or(fOpen.size() - 1);
        const bool confirms = key == kReturnKey || key == kEnterKey || key == kSpaceKey;
        if (key == kUpArrowKey || key == kDownArrowKey) {
            SelectNext(depth, key == kUpArrowKey ? kUpward : kDownward);
        } else if ((confirms || key == kRightArrowKey) && MenuAt(depth + 1)) {
            // The pointer isn't in the sub-menu yet, so this selects from its top.
            SelectNext(depth + 1, kDownward);
        } else if (key == kLeftArrowKey && depth > 0) {
            // Going back to where the parent was last pointed at selects the item that the user
            // came from.
            fPointer = fOpen[depth - 1]->LastPoint();
            Hover();
        } else if (confirms && !Choose()) {
            // Confirming where nothing can be chosen ends the tracking without a choice.
            fResult = MenuChoice{};
        }
    }

    // Registers this tracker and remembers the one around it, which the destructor puts back.
    const MenuTracker* fOuter = std::exchange(gTracker, this);
    std::vector<std::unique_ptr<OpenMenu>> fOpen; ///< The first menu, then each one's sub-menu.
    std::optional<MenuChoice> fResult;
    // Must be declared before `fPointer` and `fStart`, which are initialised from it.
    Point fMouse = GetGlobalMouse();
    Point fPointer = fMouse;
    Point fStart = fMouse;
    uint32_t fStartTicks = TickCount();
    bool fInBar = false;
    // True from the start, as the button is taken to have gone down before the tracking began.
    bool fOpeningPress = true;
    bool fTravelled = false;
};

const OpenMenu* OpenMenuAt(size_t depth)
{
    return gTracker ? gTracker->MenuAt(depth) : nullptr;
}

} // namespace

MenuChoice PopUpMenuSelect(MenuRef menu, int32_t top, int32_t left, int16_t popUpItem)
{
    // The tracker is a temporary, so its menus are closed and the outer tracker is back before the
    // caller gets the choice.
    return IsValidMenu(menu) ? MenuTracker().TrackPopUp(menu, top, left, popUpItem) : MenuChoice{};
}

MenuChoice MenuSelect(Point start)
{
    const MenuChoice choice = MenuTracker().TrackBar(start);
    // After a choice the title stays hilited until the caller calls HiliteMenu again.
    if (choice.menuID == 0)
        HiliteMenu(0);
    return choice;
}

MenuRef GetOpenMenu(size_t depth)
{
    return OpenMenuAt(depth) ? OpenMenuAt(depth)->GetMenu() : nullptr;
}

Rect GetOpenMenuBounds(size_t depth)
{
    return OpenMenuAt(depth) ? OpenMenuAt(depth)->Bounds() : Rect{};
}

Rect GetMenuItemBounds(MenuRef menu, int16_t item)
{
    for (size_t depth = 0; IsValidMenu(menu) && OpenMenuAt(depth); ++depth) {
        if (GetOpenMenu(depth) != menu)
            continue;
        // These bounds are relative to the menu's top left corner, so the offset makes them
        // global. A menu that isn't open gives an empty rectangle.
        Rect bounds = StandardMenuItemBounds(*menu, item);
        OffsetRect(bounds, GetOpenMenuBounds(depth).left, GetOpenMenuBounds(depth).top);
        return bounds;
    }
    return {};
}

} // namespace platform
