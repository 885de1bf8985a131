/*
 * Lays out widgets that hold others, either in rows and columns or all on one shared rectangle. A
 * grid makes its cells once, on construction, but works out column widths and row heights anew
 * both when it is measured and when it is placed. A stack takes its margins from a virtual method,
 * by which a group makes room for its frame and the tabs for their bar. Choosing a tab goes
 * through the variable: its handler turns the form's page and then writes the page really reached
 * back into the variable.
 */
#include "workbench/forms/widgets/Containers.h"

#include "platform/graphics/Drawing.h"

#include <numeric>

namespace workbench {

using namespace platform;
using Kind = FormNode::Kind;

namespace {

constexpr int32_t kColumnGap = 10;
constexpr int32_t kRowGap = 8;
constexpr int32_t kGroupMargin = 12;
constexpr int32_t kGroupTitleHeight = 14;
constexpr int32_t kGapBelowTabs = 14;

/// What doesn't fill a cell stands at its left, level with the first line of the row.
void PlaceInCell(Widget& widget, const Rect& cell, bool fillsWidth)
{
    const Size size = widget.Measure();
    const int32_t width = fillsWidth ? cell.Width() : size.width;
    const int32_t height = widget.FillsHeight() ? cell.Height() : size.height;
    // Centres the widget on the first line of the cell, not in the whole cell: one that is 6 lower
    // than kLineHeight moves down by 3. One higher than the line starts at the top.
    const int32_t top = cell.top + std::max(0, std::min(cell.Height(), kLineHeight) - height) / 2;
    widget.Place(MakeRect(cell.left, top, cell.left + width, top + height));
}

} // namespace

// Grid

Grid::Grid(const Origin& origin)
    : Widget(origin)
{
    const std::span<const FormNode> rows = fNode.kind == Kind::kRow ? std::span(&fNode, 1) : fNode.children;
    // The widest row has to be known before any row is added, because AddRow derives the span of a
    // last cell from fColumns.
    for (const FormNode& row : rows)
        fColumns = std::max(fColumns, row.children.size());
    for (const FormNode& row : rows)
        AddRow(row);
}

void Grid::AddRow(const FormNode& row)
{
    for (size_t column = 0; column < row.children.size(); ++column) {
        Widget* widget = fChildren.emplace_back(Make({fForm, row.children[column], fPage})).get();
        // With 4 columns, a row of two cells puts the second at column 1 with a span of 3. The raw
        // pointer stays good while fChildren grows, since that moves the owning pointers and not
        // the widgets.
        fCells.push_back({widget, fRows, column, column + 1 == row.children.size() ? fColumns - column : 1});
    }
    ++fRows;
}

int32_t Grid::Tracks::Length(size_t first, size_t count) const
{
    const auto run = std::span(sizes).subspan(first, count);
    // Gaps lie only between tracks: sizes 50 and 30 with a gap of 10 make 90.
    return count == 0 ? 0 : std::accumulate(run.begin(), run.end(), gap * int32_t(count - 1));
}

void Grid::Tracks::Extend(size_t first, size_t count, int32_t length)
{
    int32_t missing = length - Length(first, count);
    // A run that is long enough already is never shortened.
    if (missing <= 0 || count == 0)
        return;
    auto takers = int32_t(std::count(stretch.begin() + first, stretch.begin() + first + count, true));
    for (size_t index = first; takers > 0; ++index) {
        // Dividing the rest by the takers still to come leaves nothing over: 10 missing among
        // three gives 3, 3 and 4. Without takers the last track of the run gets it all.
        const int32_t share = stretch[index] ? missing / takers-- : 0;
        sizes[index] += share;
        missing -= share;
    }
    sizes[first + count - 1] += missing;
}

Grid::Tracks Grid::MeasureColumns() const
{
    Tracks columns{std::vector<int32_t>(fColumns), std::vector<bool>(fColumns), kColumnGap};
    for (const Cell& cell : fCells) {
        if (cell.span == 1 && cell.widget->GetNode().Has(FormNode::kStretches))
            columns.stretch[cell.column] = true;
    }
    // Single cells go first, so that a spanning one adds only what they leave missing. Over
    // columns of 50 and 30 with their gap of 10, a cell 120 wide adds 30, not 120.
    for (const bool spanning : {false, true}) {
        for (const Cell& cell : fCells) {
            if ((cell.span > 1) == spanning)
                columns.Extend(cell.column, cell.span, cell.widget->Measure().width);
        }
    }
    return columns;
}

Grid::Tracks Grid::MeasureRows() const
{
    Tracks rows{std::vector<int32_t>(fRows), std::vector<bool>(fRows), kRowGap};
    for (const Cell& cell : fCells) {
        rows.Extend(cell.row, 1, cell.widget->Measure().height);
        if (cell.widget->WantsHeight())
            rows.stretch[cell.row] = true;
    }
    return rows;
}

Size Grid::MeasureContent() const
{
    return {MeasureColumns().Length(), MeasureRows().Length()};
}

bool Grid::IsColumnOfButtons() const
{
    // Place gives every cell of such a column its full width, so that the buttons come out equally
    // wide.
    return fColumns == 1 && fRows > 1 && std::ranges::all_of(fChildren, [](const auto& child) {
               return child->GetNode().kind == Kind::kButton || child->GetNode().kind == Kind::kSpace;
           });
}

void Grid::Place(const Rect& bounds)
{
    fBounds = bounds;
    Tracks columns = MeasureColumns();
    Tracks rows = MeasureRows();
    columns.Extend(0, fColumns, bounds.Width());
    // A lone row takes the whole height it is given. Other grids lengthen their rows only if
    // WantsHeight is true; else spare height stays empty below the last row.
    if (fNode.kind == Kind::kRow || WantsHeight())
        rows.Extend(0, fRows, bounds.Height());

    const bool evensWidths = IsColumnOfButtons();
    for (const Cell& cell : fCells) {
        const int32_t left = bounds.left + columns.Start(cell.column);
        const int32_t top = bounds.top + rows.Start(cell.row);
        const Rect place =
            MakeRect(left, top, left + columns.Length(cell.column, cell.span), top + rows.sizes[cell.row]);
        PlaceInCell(*cell.widget, place, evensWidths || cell.widget->FillsWidth());
    }
}

// Stack

Stack::Stack(const Origin& origin)
    : Widget(origin)
{
    for (const FormNode& child : fNode.children) {
        // Pages count from 1, and all that lies inside one inherits its number; other stacks pass
        // on their own page.
        const int16_t page = fNode.kind == Kind::kPages ? int16_t(fChildren.size() + 1) : fPage;
        fChildren.push_back(Make({fForm, child, page}));
    }
}

Size Stack::MeasureContent() const
{
    // As wide as the widest child, shown or not, so that nothing moves sideways when another one shows; as high as the
    // highest shown, so that a short page or a small child leaves no empty band.
    Size size;
    for (const auto& child : fChildren) {
        const Size own = child->Measure();
        size.width = std::max(size.width, own.width);
        if (child->IsShown())
            size.height = std::max(size.height, own.height);
    }
    const Margins margins = GetMargins();
    return {size.width + 2 * margins.sides, size.height + margins.top + margins.bottom};
}

void Stack::Place(const Rect& bounds)
{
    fBounds = bounds;
    const Margins margins = GetMargins();
    const Rect inside = MakeRect(bounds.left + margins.sides, bounds.top + margins.top, bounds.right - margins.sides,
                                 bounds.bottom - margins.bottom);
    for (const auto& child : fChildren)
        PlaceInCell(*child, inside, child->FillsWidth());
}

// Group

Stack::Margins Group::GetMargins() const
{
    return {kGroupMargin + (fNode.text.empty() ? 0 : kGroupTitleHeight), kGroupMargin, kGroupMargin};
}

Size Group::MeasureContent() const
{
    const Size size = Stack::MeasureContent();
    return {std::max(size.width, WidthOf(fNode.text) + 3 * kGroupMargin), size.height};
}

void Group::Paint()
{
    DrawThemeGroupBox(fBounds, fNode.text, GetDrawState());
}

// Tabs

Tabs::Tabs(const Origin& origin)
    : Stack(origin)
{
    UseOwnItems();
    // An element outside the tabs turns no page, and PageChanged then puts the form's real page
    // back. It assigns the value directly, so this handler isn't run again.
    fVariable.onSet = [this] {
        if (fVariable.Long() >= 1 && fVariable.Long() <= fVariable.Count())
            fForm.GotoPage(int16_t(fVariable.Long()));
        PageChanged();
    };
}

Stack::Margins Tabs::GetMargins() const
{
    return {.top = GetThemeMetric(kThemeMetricTabHeight) + kGapBelowTabs};
}

Size Tabs::MeasureContent() const
{
    const Size size = Stack::MeasureContent();
    // Both ends count from fBounds.left, so the difference is the joint width of the tabs even
    // before the widget is placed.
    return {std::max(size.width, GetTab(fVariable.Count()).right - fBounds.left), size.height};
}

Rect Tabs::GetBar() const
{
    return MakeRect(fBounds.left, fBounds.top, fBounds.right, fBounds.top + GetThemeMetric(kThemeMetricTabHeight));
}

Rect Tabs::GetTab(int32_t item) const
{
    // Widths are added up from item 1. Item 0 gives an empty rectangle at the left edge, so a bar
    // without tabs measures 0.
    Rect tab = GetBar();
    tab.right = tab.left;
    for (int32_t index = 1; index <= item; ++index)
        tab = MakeRect(tab.right, tab.top, tab.right + GetThemeTabWidth(fVariable.Item(index)), tab.bottom);
    return tab;
}

void Tabs::Paint()
{
    DrawThemeTabBar(GetBar());
    for (int32_t item = 1; item <= fVariable.Count(); ++item)
        DrawThemeTab(GetTab(item), fVariable.Item(item), item == fForm.GetPage(), GetDrawState());
    if (GetFocusAdornment()) {
        const PortStateScope state;
        Rect ring = GetTab(fForm.GetPage());
        InsetRect(ring, 4, 4);
        RGBForeColor(GetThemeBrushAsColor(kThemeBrushAlternatePrimaryHighlight));
        PenPat(kGrayPattern);
        FrameRect(ring);
    }
}

bool Tabs::Holds(Point where) const
{
    return PtInRect(where, GetBar());
}

void Tabs::Press(const EventRecord& event, bool)
{
    for (int32_t item = 1; item <= fVariable.Count(); ++item) {
        if (PtInRect(event.where, GetTab(item)))
            return void(Choose(fNode.name, item, false));
    }
}

bool Tabs::Key(const EventRecord& event)
{
    const VirtualKey key = GetEventKey(event);
    if (key != kLeftArrowKey && key != kRightArrowKey)
        return false;
    // At either end the arrow chooses nothing but still counts as handled.
    const int32_t item = fForm.GetPage() + (key == kLeftArrowKey ? -1 : 1);
    if (item >= 1 && item <= fVariable.Count())
        Choose(fNode.name, item, false);
    return true;
}

bool Tabs::Choose(const std::string&, int32_t item, bool)
{
    fVariable.Set(item);
    ReportClick(fNode.name);
    return true;
}

} // namespace workbench
