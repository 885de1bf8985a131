/*
 * Lists the system's fonts, one line each, and scrolls them when the height allowed is too small
 * for all. MakeWidthHeight measures the names and sets the line height and scroll state that
 * drawing, hit-testing and GetItemCoords rely on, so it has to run before them. ChooseItem has the
 * scroll state turn the mouse point into a line, and then moves the hilite itself. The number of
 * the chosen line leads back to a font name, which becomes the command's text.
 */
#include "ui/menus/VFontMenu.h"

#include "core/values/VArrayString.h"
#include "graphics/painters/StPainterOffset.h"
#include "platform/base/Saturate.h"
#include "platform/menus/Menus.h"
#include "system/geometry/VRect.h"
#include "system/services/VSystem.h"
#include "ui/menus/MenuPainting.h"

namespace {

constexpr int32_t kCheckLeft = 4;
// Names start past the glyph column whether or not a line has a mark, so they all align.
constexpr int32_t kNameLeft = kCheckLeft + kMenuGlyphWidth + 2;
constexpr int32_t kRightMargin = 6;
constexpr int32_t kFastScrollFrom = 4;

MenuRowState StateOf(bool hilite)
{
    return hilite ? MenuRowState::kHilited : MenuRowState::kNormal;
}

StdColor TextColorOf(bool hilite)
{
    return hilite ? StdColor::kSelectedMenuText : StdColor::kText;
}

/// The line's background, with a glyph on it.
void DrawRow(VPainter& painter, bool themed, int32_t width, int32_t height, bool hilite, MenuGlyph glyph, int32_t x)
{
    PaintMenuRow(painter, themed, {0, 0, width, height}, StateOf(hilite));
    if (themed)
        DrawThemeMenuGlyph(painter, glyph, x, height, StateOf(hilite));
    else
        DrawMenuGlyph(painter, glyph, x, height, TextColorOf(hilite));
}

} // namespace

VFontMenu::VFontMenu(Owner owner, VPainter*, int32_t command, bool fontFlag)
    : VMenu(owner, command)
    , fFontFlag(fontFlag)
{
}

int32_t VFontMenu::GetItemsCount() const
{
    return gSystem->GetFontList(fFontFlag)->GetCount();
}

VText VFontMenu::GetFontName(int32_t line) const
{
    VText name;
    gSystem->GetFontList(fFontFlag)->ToValue(name, line);
    return name;
}

void VFontMenu::FindCurrentFont()
{
    VText name;
    if (fCommand)
        fCommand->GetString(name);
    // Lines count from 1, so 0, which also stands in for a negative answer, marks no line.
    fCurrentFont = std::max(gSystem->GetFontList(fFontFlag)->Find(name), 0);
}

void VFontMenu::BuildMenuObject(VPainter*, bool temporary, bool isSubMenu)
{
    if (fMenuObject || !CreateMenuObject(temporary, isSubMenu))
        return;
    // A value that is missing or of another kind gives way to an empty text.
    if (fCommand && !(fCommand->GetValue() && fCommand->GetValue()->GetValueKind() == kValueString))
        fCommand->SetValue(nullptr, std::make_unique<VText>(), RedrawMode::kInvalidate);
    FindCurrentFont();
}

void VFontMenu::UpdateCommand(VCommand* command)
{
    // A pop-up's system menu is temporary and ends here: its mark stays as BuildMenuObject found
    // it.
    if (!FollowsCommands())
        return;
    platform::SetMenuItemEnabled(fMenuObject, 0, command->IsEnabled());
    FindCurrentFont();
}

void VFontMenu::DoLineCommand(int16_t item)
{
    if (!fCommand)
        return;
    fCommand->SetValue(nullptr, std::make_unique<VText>(GetFontName(item)), RedrawMode::kInvalidate);
    DoCommand(this, fCommand->GetCommand(), 0);
}

void VFontMenu::MakeWidthHeight(VPainter* painter, int16_t& width, int16_t& height)
{
    // The font must be set before the names and the line height are measured, as both depend on
    // it.
    UseMenuFont(*painter);
    double widest = 0;
    for (int32_t line = 1; line <= GetItemsCount(); ++line)
        widest = std::max(widest, painter->GetTextWidth(GetFontName(line)));
    fLineHeight = painter->GetFontHeight();
    width = Saturate<int16_t>(kNameLeft + widest + kRightMargin);
    // Shows whole lines only: with 300 allowed and lines of 16, 300 / 16 gives 18 lines, so 40
    // fonts get a height of 288, while 10 fonts get 160.
    height = Saturate<int16_t>(std::min(GetItemsCount(), height / fLineHeight) * fLineHeight);
    fScroll.Reset(std::vector(GetItemsCount(), fLineHeight), fLineHeight, kFastScrollFrom);
    fScroll.SetHeight(height);
}

void VFontMenu::GetItemCoords(int16_t item, int16_t& x, int16_t& y, int16_t&, int16_t& height)
{
    // Item 0 stands for no choice and leaves the coordinates as they came in. The width is left
    // alone for every item.
    if (item < 1)
        return;
    x = 0;
    y = Saturate<int16_t>(fScroll.GetTop(item));
    height = Saturate<int16_t>(fLineHeight);
}

void VFontMenu::DrawOneItem(VPainter* painter, const VString& name, int32_t width, bool hilite, bool checked)
{
    DrawRow(*painter, IsThemed(), width, fLineHeight, hilite, checked ? MenuGlyph::kCheck : MenuGlyph::kNone,
            kCheckLeft);
    if (IsThemed()) {
        DrawThemeMenuText(*painter, name, MenuTextRole::kTitle, {kNameLeft, 0, width - kNameLeft, fLineHeight}, fMini,
                          StateOf(hilite));
        return;
    }
    UseMenuFont(*painter);
    painter->SetTextStdColor(TextColorOf(hilite));
    // Text is placed by its baseline, so the ascent puts the top of the letters at the top of the
    // line.
    painter->SetTextPos(kNameLeft, painter->GetFontAscent());
    painter->DrawText(name);
}

void VFontMenu::DrawScrollItem(VPainter* painter, int32_t width, bool down, bool hilite)
{
    DrawRow(*painter, IsThemed(), width, fLineHeight, hilite, down ? MenuGlyph::kScrollDown : MenuGlyph::kScrollUp,
            (width - kMenuGlyphWidth) / 2);
}

void VFontMenu::DrawLine(VPainter& painter, int32_t line, int32_t width, bool hilite)
{
    // Also turns away a line that has scrolled out of sight since it was hilited.
    if (!fScroll.IsVisible(line))
        return;
    // DrawOneItem draws at the origin, so the origin is moved to the line while this object lives.
    const StPainterOffset row(painter, 0, fScroll.GetTop(line));
    DrawOneItem(&painter, GetFontName(line), width, hilite, line == fCurrentFont);
}

void VFontMenu::DrawItems(VPainter* painter, int16_t width, int16_t height)
{
    fScroll.SetHeight(height);
    for (int32_t line = fScroll.GetFirstVisible(); line <= fScroll.GetLastVisible(); ++line)
        DrawLine(*painter, line, width, false);
    // Arrows come after the lines because each paints its own background over what is there.
    fScroll.ForEachArrow([&](int32_t top, bool down, bool hilite) {
        const StPainterOffset row(*painter, 0, top);
        DrawScrollItem(painter, width, down, hilite);
    });
}

int16_t VFontMenu::ChooseItem(VPainter* painter, int16_t width, int16_t height, int16_t x, int16_t y, int16_t current,
                              int16_t*)
{
    fScroll.SetHeight(height);
    // The edges count as outside: for a width of 200, x must be from 1 to 199.
    const auto [chosen, redraw] = fScroll.Track(x > 0 && x < width && y > 0 && y < height, y);
    const auto itemsWidth = static_cast<int16_t>(width - kTrackedWidthExcess);
    // DrawItems paints every line without hilite, so after a scroll the chosen line must be
    // hilited again even if it is still the current one.
    if (redraw)
        DrawItems(painter, itemsWidth, height);
    if (redraw || chosen != current) {
        // The old line goes first: when both are the same line, the hilite is what remains.
        DrawLine(*painter, current, itemsWidth, false);
        DrawLine(*painter, chosen, itemsWidth, true);
    }
    return Saturate<int16_t>(chosen);
}
