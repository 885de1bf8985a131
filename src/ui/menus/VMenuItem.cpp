/*
 * Measures and draws the rows of a text menu: separators, and items with a mark, an icon, a title
 * and a shortcut. An item enters its menu's list when it is constructed and leaves it when it is
 * destroyed. Measure reports the column widths a row wants and stores its height; Draw relies on
 * that height and places the parts by the columns it is given, so Measure has to come first. Mark,
 * shortcut and enabled state are not stored but looked up through the command in each pass.
 */
#include "ui/menus/VMenuItem.h"

#include "graphics/painters/StPainterOffset.h"
#include "graphics/pictures/VIcon.h"
#include "system/geometry/VRect.h"
#include "ui/events/VKeySwitch.h"
#include "ui/menus/VTextMenu.h"

namespace {

constexpr int32_t kMarkLeft = 4;
/// What the gaps add to the left of the titles, and to the left of the keys.
constexpr int32_t kGapsBeforeTitle = 8;
constexpr int32_t kGapsBeforeKey = 16;
constexpr int32_t kIconGap = 4;
constexpr int32_t kIconMargins = 2;
/// Keeps the widest title clear of the widest shortcut.
constexpr int32_t kShortcutLead = 16;
constexpr int32_t kThemeRightMargin = 8;

int32_t WidthOf(VPainter& painter, const VString& text)
{
    return static_cast<int32_t>(painter.GetTextWidth(text));
}

} // namespace

VMenuItem::VMenuItem(VTextMenu* menu, int32_t command, int16_t position)
    : fMenu(menu)
{
    if (!menu)
        return;
    std::vector<VMenuItem*>& items = menu->fItems;
    // Positions count from 1, and the new item goes before the one that is there now. In a list of
    // 3, position 2 makes it the second item, while position 4 is past the end and appends.
    items.insert(position < 1 || position > std::ssize(items) ? items.end() : items.begin() + position - 1, this);
    fCommand = menu->WatchCommand(command);
}

VMenuItem::~VMenuItem()
{
    // This shortens the menu's list, so a loop that deletes items must not go on using iterators
    // into it.
    if (fMenu)
        std::erase(fMenu->fItems, this);
}

int32_t VMenuItem::GetCommand() const
{
    return fCommand ? fCommand->GetCommand() : 0;
}

int32_t VMenuItem::Measure(VPainter*, int32_t standardHeight, MenuColumns& widths)
{
    widths = {};
    return fHeight = standardHeight;
}

VMenuItemLine::VMenuItemLine(VTextMenu* menu, int16_t position)
    : VMenuItem(menu, 0, position)
{
    fEnabled = false;
}

int32_t VMenuItemLine::Measure(VPainter* painter, int32_t standardHeight, MenuColumns& widths)
{
    // A separator takes half a row: 10 pixels where the standard height is 20, with its line drawn
    // at y = 5.
    return VMenuItem::Measure(painter, standardHeight / 2, widths);
}

void VMenuItemLine::Draw(VPainter* painter, bool, int32_t width, const MenuColumns&)
{
    if (!VMenu::IsThemeLook(fLook))
        painter->StandardPaint(PaintMethod::kMenuSeparator, PaintStatus::kNormal, 0, fHeight / 2, width, 0);
}

// Takes over the icon, which the caller must not delete afterwards.
VMenuItemText::VMenuItemText(VTextMenu* menu, int32_t command, const VString& title, VIcon* adoptedIcon, bool isSwitch,
                             int16_t position)
    : VMenuItem(menu, command, position)
    , fIcon(adoptedIcon)
{
    fTitle = title;
    fSwitch = isSwitch;
}

// Defined here because the header only declares VIcon, and destroying the unique_ptr needs the
// complete type.
VMenuItemText::~VMenuItemText() = default;

MenuGlyph VMenuItemText::GetCheckMark(const VValue* value, const VValue* groupValue, int32_t command) const
{
    // In a group the value is the command number of the chosen item, so the item whose own number
    // equals it gets the check. The mixed value is tested first and marks the items of the group
    // alike. The item's own value is then ignored.
    if (groupValue) {
        const int32_t chosen = groupValue->GetLong();
        return chosen == VCommand::kMixedGroup ? MenuGlyph::kMixed
               : chosen == command             ? MenuGlyph::kCheck
                                               : MenuGlyph::kNone;
    }
    // Outside a group only a switch can have a mark: 1 gives the check, the mixed state its own
    // glyph, and other values none.
    const int32_t state = fSwitch && value ? value->GetLong() : 0;
    return state == VCommand::kMixed ? MenuGlyph::kMixed : state == 1 ? MenuGlyph::kCheck : MenuGlyph::kNone;
}

MenuGlyph VMenuItemText::GetMark() const
{
    if (!fCommand)
        return MenuGlyph::kNone;
    const VCommand* group = fCommand->GetGroupVCommand();
    return GetCheckMark(fCommand->GetValue(), group ? group->GetValue() : nullptr, GetCommand());
}

std::optional<VMenuItemText::ShortcutText> VMenuItemText::GetShortcutText() const
{
    // fMenu needs no null test here, as the constructor sets a command only when there is a menu.
    // Sub-menu items have no shortcut text, since their arrow takes that column.
    const VShortcut* shortcut = GetCommand() != 0 && !IsASubMenu() ? fMenu->FindShortcut(GetCommand()) : nullptr;
    if (!shortcut)
        return std::nullopt;
    ShortcutText text;
    shortcut->GetModifiersText(text.fModifiers);
    shortcut->GetKeyString(text.fKey);
    return text;
}

int32_t VMenuItemText::GetIconRoom() const
{
    return fIcon ? fIcon->GetWidth() + kIconGap : 0;
}

bool VMenuItemText::LooksEnabled() const
{
    return fEnabled && fCommand && fCommand->IsEnabled();
}

int32_t VMenuItemText::Measure(VPainter* painter, int32_t standardHeight, MenuColumns& widths)
{
    VText title;
    GetTitle(title);
    widths = {};
    widths.fMark = GetMark() == MenuGlyph::kNone ? 0 : kMenuGlyphWidth;
    // An empty title means that a subclass may draw something else, so MeasureText supplies the
    // width.
    widths.fTitle = GetIconRoom() + (title.IsEmpty() ? MeasureText(painter) : WidthOf(*painter, title));
    if (IsASubMenu()) {
        widths.fModifiers = kMenuGlyphWidth;
    } else if (const auto shortcut = GetShortcutText()) {
        // The lead is counted in the modifiers column, and the text is later aligned to that
        // column's right edge, which leaves the gap on its left. Modifiers 12 wide ask for 16 + 12
        // = 28.
        widths.fModifiers = kShortcutLead + WidthOf(*painter, shortcut->fModifiers);
        widths.fKey = WidthOf(*painter, shortcut->fKey);
    }
    // A tall icon stretches its row: 24 pixels plus margins give 26 where the standard height is
    // 18.
    return fHeight = std::max(standardHeight, fIcon ? fIcon->GetHeight() + kIconMargins : 0);
}

void VMenuItemText::Draw(VPainter* painter, bool hilite, int32_t width, const MenuColumns& columns)
{
    VText title;
    GetTitle(title);
    // Set before the drawing, because DrawPlain takes the baseline and the width of the modifiers
    // from the current font.
    painter->SetStdFont(fMini ? StdFont::kSmallMenu : StdFont::kMenu);
    if (VMenu::IsThemeLook(fLook))
        DrawThemed(*painter, title, hilite, width);
    else
        DrawPlain(*painter, title, hilite, width, columns);

    // Content comes after the row, whose background would cover it. With an empty title DrawText
    // replaces the icon as well.
    if (title.IsEmpty())
        DrawText(painter, hilite, width, columns);
    else if (fIcon)
        DrawIcon(*painter, columns.fMark + kGapsBeforeTitle, hilite);
}

void VMenuItemText::DrawIcon(VPainter& painter, int32_t x, bool hilite)
{
    fIcon->SetPos(x, (fHeight - fIcon->GetHeight()) / 2);
    painter.DrawVIcon(*fIcon, LooksEnabled() ? IconState::kNormal
                              : hilite       ? IconState::kDimmed
                                             : IconState::kLightened);
}

void VMenuItemText::DrawPlain(VPainter& painter, const VString& title, bool hilite, int32_t width,
                              const MenuColumns& columns)
{
    PaintMenuRow(painter, false, {0, 0, width, fHeight}, hilite ? MenuRowState::kHilited : MenuRowState::kNormal);
    const int32_t baseline = (fHeight - painter.GetFontHeight()) / 2 + painter.GetFontAscent();
    // The left edge of the keys, which is also the right edge of the modifiers. Columns of 12, 80
    // and 28 give 12 + 80 + 28 + 16 = 136, so modifiers 12 wide start at 124.
    const int32_t keyLeft = columns.fMark + columns.fTitle + columns.fModifiers + kGapsBeforeKey;
    const auto shortcut = GetShortcutText();

    const auto drawAllButKey = [&](StdColor color) {
        DrawMenuGlyph(painter, GetMark(), kMarkLeft, fHeight, color);
        if (IsASubMenu())
            DrawMenuGlyph(painter, MenuGlyph::kSubMenu, width - kMarkLeft - kMenuGlyphWidth, fHeight, color);
        painter.SetTextStdColor(color);
        painter.SetTextPos(columns.fMark + kGapsBeforeTitle + GetIconRoom(), baseline);
        painter.DrawText(title);
        if (shortcut) {
            painter.SetTextPos(keyLeft - WidthOf(painter, shortcut->fModifiers), baseline);
            painter.DrawText(shortcut->fModifiers);
        }
    };
    // The embossed look is a light copy, one pixel down and right, under the normal text. The
    // offset ends with this block, so the second pass lands in the usual place.
    if (fLook == StdLook::kWindows && !LooksEnabled() && !hilite) {
        const StPainterOffset embossing(painter, 1, 1);
        drawAllButKey(StdColor::kLightEdge);
    }
    // Disabled wins over hilited. The key below is drawn in the colour this call leaves set, so it
    // has to follow.
    drawAllButKey(!LooksEnabled() ? StdColor::kDisabledText : hilite ? StdColor::kSelectedMenuText : StdColor::kText);
    if (shortcut) {
        painter.SetTextPos(keyLeft, baseline);
        painter.DrawText(shortcut->fKey);
    }
}

void VMenuItemText::DrawThemed(VPainter& painter, const VString& title, bool hilite, int32_t width)
{
    const MenuRowState state = !LooksEnabled() ? MenuRowState::kDisabled
                               : hilite        ? MenuRowState::kHilited
                                               : MenuRowState::kNormal;
    PaintMenuRow(painter, true, {0, 0, width, fHeight}, state, IsASubMenu());
    DrawThemeMenuGlyph(painter, GetMark(), kMarkLeft + 1, fHeight, state);

    // The title starts after a full glyph width, whether or not a mark is shown; the measured
    // columns are not used here.
    const int32_t left = kMenuGlyphWidth + kGapsBeforeTitle + GetIconRoom();
    const VRect box(left, 0, width - kThemeRightMargin - left, fHeight);
    DrawThemeMenuText(painter, title, MenuTextRole::kTitle, box, fMini, state);
    if (auto shortcut = GetShortcutText()) {
        // Modifiers and key are joined into one text, as both go into the same box. This changes
        // only the local copy.
        shortcut->fModifiers += shortcut->fKey;
        DrawThemeMenuText(painter, shortcut->fModifiers, MenuTextRole::kShortcut, box, fMini, state);
    }
}

// Measure and Draw both ask for the name anew, so after a change of name the item must be measured
// again for its column to fit.
void VMenuItemName::GetTitle(VString& title) const
{
    if (fCommand)
        fCommand->GetName(title);
    else
        title.Clear();
}
