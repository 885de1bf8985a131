/*
 * Shows a scrolling list of rows with one current element, either as parallel columns or as tables
 * that open to show their fields. Rows are places in the list and items are elements of the
 * variable; both count from 1, and 0 stands for none. The shared base turns a point into a row and
 * a row into an item, and leaves the contents of a row to the derived lists. Bar, body and scroll
 * limits are worked out from the bounds at each use, so they follow a change of rows at once.
 * Painting, clicks and keys all go by the variable's current item.
 */
#include "workbench/forms/widgets/Lists.h"

#include "platform/graphics/Drawing.h"
#include "platform/intl/Encodings.h"
#include "platform/intl/TextOrder.h"
#include "platform/time/Clock.h"
#include "workbench/data/Names.h"

namespace workbench {

using namespace platform;

namespace {

constexpr Size kUsualSize{200, 144};
constexpr int32_t kTextInset = 6;
constexpr int32_t kIndent = 18;
constexpr int32_t kRowsPerNotch = 3;
constexpr uint32_t kFirstRepeatTicks = 20;
constexpr uint32_t kRepeatTicks = 3;

int32_t RowHeight()
{
    return GetThemeMetric(kThemeMetricListRowHeight);
}

void PaintText(std::string_view text, ThemeFontID font, const RGBColor& color, Rect cell)
{
    InsetRect(cell, kTextInset, 0);
    DrawThemeLabel(text, font, color, cell);
}

} // namespace

// RowList: geometry and scrolling

Size RowList::MeasureContent() const
{
    return {fNode.width ? 0 : kUsualSize.width, fNode.height ? 0 : kUsualSize.height + GetHeaderHeight()};
}

void RowList::Place(const Rect& bounds)
{
    fBounds = bounds;
    fScroll = 0;
    RevealSelection();
}

int32_t RowList::CountShownRows() const
{
    // Counts whole rows only, but at least 1 even in a very low box, so that paging moves and the
    // lower limit in RevealSelection can't pass the upper one.
    return std::max(1, (GetInside().Height() - GetHeaderHeight()) / RowHeight());
}

int32_t RowList::GetMostScroll() const
{
    return std::max(0, CountRows() - CountShownRows());
}

Rect RowList::GetBar() const
{
    const Rect inside = GetInside();
    // When all rows fit, the bar has no width: the body takes its place and no click can hit it.
    const int32_t width = GetMostScroll() > 0 ? GetThemeMetric(kThemeMetricScrollBarWidth) : 0;
    return MakeRect(inside.right - width, inside.top + GetHeaderHeight(), inside.right, inside.bottom);
}

Rect RowList::GetBody() const
{
    const Rect bar = GetBar();
    return MakeRect(GetInside().left, bar.top, bar.left, bar.bottom);
}

ThemeTrackDrawInfo RowList::GetTrack() const
{
    return {.bounds = GetThemeScrollBarTrackRect(GetBar(), false),
            .maximum = GetMostScroll(),
            .value = GetScroll(),
            .viewSize = CountShownRows()};
}

int32_t RowList::RowAt(Point where) const
{
    // With 5 rows scrolled away and rows 18 high, a point 30 below the top of the body is in row
    // 7. Below the last row the result is larger than CountRows.
    return GetScroll() + (where.v - GetBody().top) / RowHeight() + 1;
}

void RowList::ScrollTo(int32_t scroll)
{
    fScroll = std::clamp(scroll, 0, GetMostScroll());
    fForm.Invalidate();
}

void RowList::RevealSelection()
{
    // Scrolls no further than needed. With 10 rows shown, row 25 allows a scroll from 15 to 24:
    // coming from 0 it ends as the bottom row, and if already in view nothing moves.
    if (const int32_t row = RowOfItem(fVariable.Long()))
        ScrollTo(std::clamp(GetScroll(), row - CountShownRows(), row - 1));
    else if (CountRows() == 0)
        fScroll = 0;
}

ControlPart RowList::BarPartAt(Point where) const
{
    const ControlPart arrow = HitTestThemeScrollBarArrows(GetBar(), false, where);
    return arrow != kControlNoPart ? arrow : HitTestThemeTrack(GetTrack(), where);
}

void RowList::TrackBar(Point start)
{
    // Kept as it was at the start, because a drag is reckoned from the first point; using the
    // scrolled track would count the distance twice.
    const ThemeTrackDrawInfo track = GetTrack();
    const ControlPart part = BarPartAt(start);
    const int32_t step = part == kControlUpButtonPart     ? -1
                         : part == kControlDownButtonPart ? 1
                         : part == kControlPageUpPart     ? -CountShownRows()
                         : part == kControlPageDownPart   ? CountShownRows()
                                                          : 0;
    // The first step comes at once, the next after kFirstRepeatTicks, the others every
    // kRepeatTicks. For the indicator the step is 0.
    ScrollTo(GetScroll() + step);
    fForm.PaintNow();
    for (uint32_t due = TickCount() + kFirstRepeatTicks; StillDown(); fForm.PaintNow()) {
        if (part == kControlIndicatorPart) {
            ScrollTo(GetThemeTrackValueAfterDrag(track, GetMouse().v - start.v));
        } else if (TickCount() >= due && BarPartAt(GetMouse()) == part) {
            // Runs only while the mouse is over the part first pressed, so paging stops when the
            // indicator arrives under it.
            ScrollTo(GetScroll() + step);
            due = TickCount() + kRepeatTicks;
        }
    }
}

// RowList: painting and use

void RowList::Paint()
{
    const Rect inside = GetInside();
    const Rect body = GetBody();
    DrawThemeEditTextFrame(inside, GetDrawState(), HasFocus());
    FillRect(inside, kWhiteColor);
    PaintHeader(MakeRect(inside.left, inside.top, inside.right, body.top));
    if (GetMostScroll() > 0) {
        DrawThemeScrollBarArrows(GetBar(), kThemeTrackActive, kThemeNothingPressed, false);
        DrawThemeTrack(GetTrack());
    }

    const ClipScope clip(body);
    int32_t row = GetScroll() + 1;
    // Goes on to a last row that is only partly visible, which the clip cuts off and
    // CountShownRows leaves out.
    for (int32_t top = body.top; top < body.bottom && row <= CountRows(); top += RowHeight(), ++row) {
        const Rect bounds = MakeRect(body.left, top, body.right, top + RowHeight());
        const int32_t item = ItemOfRow(row);
        // DrawThemeListRow is an argument, so it has drawn the row's background before PaintRow
        // puts the text on it in the colour returned.
        PaintRow(item, bounds, DrawThemeListRow(bounds, item == fVariable.Long(), HasFocus(), GetDrawState()));
    }
}

void RowList::Select(const std::string& name, int32_t item)
{
    // Compared before Set overwrites the old item; choosing the current one again sends no
    // message.
    const bool changes = item != fVariable.Long();
    fVariable.Set(item);
    fForm.PaintNow();
    if (changes)
        fForm.Tell(wire::kFormSelectionChanged, name);
}

void RowList::Press(const EventRecord& event, bool twice)
{
    if (PtInRect(event.where, GetBar()))
        return TrackBar(event.where);
    if (!PtInRect(event.where, GetBody()))
        return;
    const std::string& name = NameAt(event.where);
    const int32_t item = ItemOfRow(RowAt(event.where));
    // A second click counts as double only on the item that the first made current; on another row
    // it is a plain selection.
    if (twice && item != 0 && item == fVariable.Long())
        return fForm.Tell(wire::kFormDoubleClick, name);
    Select(name, item);
    ReportClick(name);
}

bool RowList::Choose(const std::string& name, int32_t item, bool twice)
{
    Select(name, item);
    const Rect body = GetBody();
    // The point lies on the lowest line of the row: with row 7, a scroll of 5 and rows 18 high, 35
    // below the top of the body. Sideways it is just past the space of a tree's triangle.
    fForm.PretendClick(MakePoint(body.left + kIndent, body.top + (RowOfItem(item) - GetScroll()) * RowHeight() - 1));
    if (twice)
        fForm.Tell(wire::kFormDoubleClick, name);
    else
        ReportClick(name);
    return true;
}

void RowList::Wheel(const EventRecord& event)
{
    ScrollTo(GetScroll() - GetEventWheelDelta(event) * kRowsPerNotch);
}

int32_t RowList::NextRowBeginningWith(char16_t letter, int32_t row) const
{
    for (int32_t step = 0; step < CountRows(); ++step) {
        // Starts after the given row, wraps round and tries that row last: from row 4 of 5 the
        // order is 5, 1, 2, 3, 4. An empty list never gets to the division.
        const int32_t next = (row + step) % CountRows() + 1;
        const std::u16string text = UTF8ToUTF16(TextOf(ItemOfRow(next)));
        if (!text.empty() && UpperCaseOf(text.front()) == UpperCaseOf(letter))
            return next;
    }
    return row;
}

bool RowList::Key(const EventRecord& event)
{
    const int32_t current = RowOfItem(fVariable.Long());
    int32_t row = current;
    switch (GetEventKey(event)) {
    case kUpArrowKey: --row; break;
    case kDownArrowKey: ++row; break;
    case kPageUpKey: row -= CountShownRows(); break;
    case kPageDownKey: row += CountShownRows(); break;
    case kHomeKey: row = 1; break;
    case kEndKey: row = CountRows(); break;
    default:
        if (GetEventCharacter(event) <= u' ' || (event.modifiers & kCommandModifier))
            return false;
        row = NextRowBeginningWith(GetEventCharacter(event), current);
        // Without a match the row is unchanged. Leaving here matters when nothing is current,
        // since the limit below would turn 0 into row 1.
        if (row == current)
            return true;
    }
    // In an empty list this gives 0, equal to current, so nothing is selected. std::clamp would
    // not do, as its upper limit may not be below the lower one.
    row = std::min(std::max(row, 1), CountRows());
    if (row != current) {
        Select(fNode.name, ItemOfRow(row));
        fForm.NoteUse(fNode.name);
    }
    return true;
}

// ArrayList

ArrayList::ArrayList(const Origin& origin)
    : RowList(origin)
{
    UseOwnItems();
    int32_t current = 0;
    for (const FormNode& column : fNode.children) {
        FormVariable* variable = fColumns.emplace_back(&fForm[column.name]);
        variable->onSet = [this, variable] { ShareCurrent(variable->Long()); };
        // The first column with a current element decides for all: 0, 3 and 5 become 3.
        current = current ? current : variable->Long();
    }
    for (FormVariable* column : fColumns)
        column->value = current;
}

ArrayList::~ArrayList()
{
    // The handlers hold this list's address, and the variables belong to the form, so they must
    // not keep them.
    for (FormVariable* column : fColumns)
        column->onSet = nullptr;
}

void ArrayList::ShareCurrent(int32_t item)
{
    // Assigned directly, so that the handlers of the other columns don't run and call back here.
    for (FormVariable* column : fColumns)
        column->value = item;
    RevealSelection();
}

bool ArrayList::HasName(std::string_view name) const
{
    return std::ranges::any_of(fNode.children,
                               [key = FoldName(name)](const FormNode& column) { return FoldName(column.name) == key; });
}

Rect ArrayList::GetCell(size_t column, const Rect& row) const
{
    int32_t spare = GetBody().Width();
    int32_t takers = 0;
    for (const FormNode& each : fNode.children) {
        spare -= each.width;
        takers += each.width == 0;
    }
    Rect cell = MakeRect(row.left, row.top, row.left, row.bottom);
    // Columns without a width share what the others leave: in a body of 200, widths 50, 0 and 0
    // give 50, 75 and 75. The division is reached only for such a column, so takers is at least 1.
    for (const FormNode& each : std::span(fNode.children).first(column + 1))
        cell = MakeRect(cell.right, row.top, cell.right + (each.width ? each.width : spare / takers), row.bottom);
    // The last column takes what rounding left over. In the header it also reaches across the top
    // of the scroll bar, since widths come from the body but the header runs the full width.
    if (column + 1 == fColumns.size())
        cell.right = row.right;
    return cell;
}

void ArrayList::PaintRow(int32_t item, const Rect& row, const RGBColor& color)
{
    for (size_t column = 0; column < fColumns.size(); ++column)
        PaintText(fColumns[column]->Item(item), kThemeSystemFont, color, GetCell(column, row));
}

int32_t ArrayList::GetHeaderHeight() const
{
    const bool titled = std::ranges::any_of(fNode.children, [](const FormNode& each) { return !each.text.empty(); });
    return titled ? GetThemeMetric(kThemeMetricListHeaderHeight) : 0;
}

void ArrayList::PaintHeader(const Rect& header)
{
    for (size_t column = 0; column < fColumns.size() && !EmptyRect(header); ++column) {
        const Rect cell = GetCell(column, header);
        DrawThemeButton(cell, kThemeListHeaderButton, {.state = GetDrawState()});
        PaintText(fNode.children[column].text, kThemeSmallSystemFont, GetThemeTextColor(kThemeTextColorSecondary),
                  cell);
    }
}

const std::string& ArrayList::NameAt(Point where) const
{
    for (size_t column = 0; column < fColumns.size(); ++column) {
        if (where.h < GetCell(column, GetBody()).right)
            return fNode.children[column].name;
    }
    return fNode.name;
}

// FieldTree

FieldTree::FieldTree(const Origin& origin)
    : RowList(origin)
{
    fVariable.onSet = [this] { FollowVariable(); };
    FollowVariable();
}

wire::FieldRef FieldTree::FieldOf(int32_t item) const
{
    return item >= 1 && size_t(item) <= fVariable.fields.size() ? fVariable.fields[item - 1] : wire::FieldRef{};
}

/// The table of the current field is open; with nothing current, the first table is.
void FieldTree::FollowVariable()
{
    const int32_t item = fVariable.Long();
    // A field has a row only while its table is open, so this must come before RevealSelection. A
    // table that is current itself isn't opened.
    if (!IsTable(item))
        SetOpen(FieldOf(item ? item : 1).table, true);
    RevealSelection();
}

void FieldTree::SetOpen(int16_t table, bool open)
{
    if (open)
        fOpenTables.insert(table);
    else
        fOpenTables.erase(table);
    fRows.clear();
    // Tables always have a row, fields only in an open table. With tables at items 1 and 4, fields
    // at 2, 3 and 5, and only the second table open, the rows are 1, 4, 5, and item 5 is row 3.
    for (int32_t item = 1; item <= fVariable.Count(); ++item) {
        if (IsTable(item) || fOpenTables.contains(FieldOf(item).table))
            fRows.push_back(item);
    }
    fForm.Invalidate();
}

int32_t FieldTree::RowOfItem(int32_t item) const
{
    const auto found = std::ranges::find(fRows, item);
    return found == fRows.end() ? 0 : int32_t(found - fRows.begin()) + 1;
}

std::string FieldTree::TextOf(int32_t item) const
{
    const std::string text = fVariable.Item(item);
    if (IsTable(item))
        return text.substr(1, text.size() - 2);
    int32_t table = item;
    // A field's text begins with that of its table, the nearest table item above it. Cutting off
    // that length leaves the bare name: "[Ab]Cd" under "[Ab]" becomes "Cd".
    while (table > 1 && !IsTable(table))
        --table;
    return text.substr(std::min(text.size(), fVariable.Item(table).size()));
}

void FieldTree::PaintRow(int32_t item, const Rect& row, const RGBColor& color)
{
    const bool isTable = IsTable(item);
    if (isTable) {
        const auto open = ThemeButtonValue(fOpenTables.contains(FieldOf(item).table));
        DrawThemeButton(MakeRect(row.left + 2, row.top, row.left + 2 + kIndent, row.bottom), kThemeDisclosureTriangle,
                        {GetDrawState(), open});
    }
    // With the inset that PaintText adds, a table's name starts at 22, just past its triangle, and
    // a field's at 36.
    const int32_t left = row.left + (isTable ? kIndent - 2 : kIndent + 2 * kTextInset);
    PaintText(TextOf(item), isTable ? kThemeEmphasizedFont : kThemeSystemFont, color,
              MakeRect(left, row.top, row.right, row.bottom));
}

void FieldTree::Press(const EventRecord& event, bool twice)
{
    const int32_t item = PtInRect(event.where, GetBody()) ? ItemOfRow(RowAt(event.where)) : 0;
    // A table opens or closes on a single click at its triangle or a double click anywhere in its
    // row. Passing false on afterwards selects the table and reports a plain click, not a double
    // one.
    if (!IsTable(item) || (!twice && event.where.h >= GetBody().left + kIndent))
        return RowList::Press(event, twice);
    const int16_t table = FieldOf(item).table;
    SetOpen(table, !fOpenTables.contains(table));
    RowList::Press(event, false);
}

bool FieldTree::Key(const EventRecord& event)
{
    const VirtualKey key = GetEventKey(event);
    if ((key != kLeftArrowKey && key != kRightArrowKey) || !IsTable(fVariable.Long()))
        return RowList::Key(event);
    SetOpen(FieldOf(fVariable.Long()).table, key == kRightArrowKey);
    return true;
}

} // namespace workbench
