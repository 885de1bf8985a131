// Where the text is, how it looks, and how the mouse selects it.
#include "platform/base/Saturate.h"
#include "platform/events/Events.h"
#include "platform/graphics/Drawing.h"
#include "platform/textedit/TextEngine.h"
#include "platform/time/Clock.h"

#include <utility>

namespace platform {

namespace {

constexpr int32_t kCaretWidth = 1;
constexpr RGBColor kInactiveHighlight = MakeColor(0xDDE0E4);
/// How far a glyph may reach beyond its advance, in line heights.
constexpr int32_t kOverhang = 1;

Box Moved(const Box& box, int32_t dh, int32_t dv)
{
    return {box.left + dh, box.top + dv, box.right + dh, box.bottom + dv};
}

/// How far a view must move to show a span; its start counts most.
int32_t DistanceToShow(int32_t start, int32_t end, int32_t viewStart, int32_t viewEnd)
{
    // In a view from 0 to 100, a span from 120 to 130 gives 30, and one from -20 to -10 gives -20.
    // One from 40 to 160 can't fit and gives 40, which shows its start.
    return std::min(std::max(end - viewEnd, 0), start - viewStart);
}

/// As much of the amount as keeps the position between 0 and `last`.
int32_t BoundScroll(int32_t position, int32_t amount, int32_t last)
{
    // The sum is taken in 64 bits, so a huge amount can't overflow. With `last` at 80, 100 more
    // from 30 gives 50, and even 0 from 90 gives -10, back to the end.
    return int32_t(std::clamp<int64_t>(int64_t{position} + amount, 0, std::max(last, 0))) - position;
}

} // namespace

const TextLayout& TextEngine::Layout() const
{
    if (!fLayout)
        fLayout.emplace(fContent.text, fContent.typingStyle, fOptions);
    return *fLayout;
}

void TextEngine::SetBoxes(const Box& view, const Box& destination)
{
    fView = view;
    fDestination = destination;
    // The layout's coordinates start at 0 and the destination is added when they are used, so a
    // box that only moves keeps its layout, and a new width drops it.
    if (std::exchange(fOptions.width, destination.Width()) != destination.Width())
        fLayout.reset();
}

void TextEngine::SetFrame(const Box& view)
{
    // The distance is taken while fView is still the old box. A view at 10 with its destination at
    // -30 is scrolled by 40, so a new view at 50 puts the destination at 10.
    SetBoxes(view, Moved(view, fDestination.left - fView.left, fDestination.top - fView.top));
}

void TextEngine::SetOptions(const LayoutOptions& options)
{
    if (std::exchange(fOptions, options) != options)
        Relayout();
}

void TextEngine::SetWrap(bool wrap)
{
    LayoutOptions options = fOptions;
    options.wrap = wrap;
    SetOptions(options);
}

void TextEngine::SetJustification(int16_t justification)
{
    LayoutOptions options = fOptions;
    options.justification = justification;
    SetOptions(options);
}

void TextEngine::SetEcho(char16_t echo)
{
    LayoutOptions options = fOptions;
    options.echo = echo;
    SetOptions(options);
}

void TextEngine::FixLineHeight(int32_t height, int32_t ascent)
{
    LayoutOptions options = fOptions;
    options.lineHeight = height;
    options.ascent = ascent;
    SetOptions(options);
}

Box TextEngine::GetTextBounds() const
{
    return Moved(Layout().GetBounds(), fDestination.left, fDestination.top);
}

int32_t TextEngine::PointToOffset(int32_t h, int32_t v) const
{
    // The difference is taken in 64 bits and held to the range, so a point far outside can't wrap
    // round to the opposite end.
    return Layout().OffsetAt(Layout().LineAt(Saturate<int32_t>(int64_t{v} - fDestination.top)),
                             Saturate<int32_t>(int64_t{h} - fDestination.left));
}

Box TextEngine::GetCaretBox(int32_t offset) const
{
    offset = std::clamp(offset, 0, GetLength());
    const int32_t index = Layout().LineOfOffset(offset);
    const LayoutLine line = GetLine(index);
    // In a width of 200, a wrapped line's caret at 205 moves to 199. Without wrapping only one at
    // exactly 200 does, and one at 250 stays.
    int32_t x = Layout().XOfOffset(index, offset);
    // The caret stays in sight among hanging spaces, and after a line that ends at the edge.
    if (fOptions.wrap || x == fOptions.width)
        x = std::max(std::min(x, fOptions.width - kCaretWidth), 0);
    return Moved({x, line.top, x + kCaretWidth, line.top + line.height}, fDestination.left, fDestination.top);
}

int32_t TextEngine::OffsetInOtherLine(int32_t offset, int32_t lines) const
{
    offset = std::clamp(offset, 0, GetLength());
    const int32_t from = Layout().LineOfOffset(offset);
    const int64_t to = int64_t{from} + lines;
    if (to < 0 || to >= GetLineCount())
        return to < 0 ? 0 : GetLength();
    // The x comes afresh from the offset at each call, so a move through a short line loses the
    // column it began in.
    return Layout().OffsetAt(int32_t(to), Layout().XOfOffset(from, offset));
}

void TextEngine::Scroll(int32_t dh, int32_t dv)
{
    const Box text = Layout().GetBounds();
    const bool overflows = !fOptions.wrap && text.right > fOptions.width;
    // An overflowing text leaves room for the caret after its longest line.
    const int32_t width = overflows ? text.right + kCaretWidth : fOptions.width;
    dh = BoundScroll(fView.left - fDestination.left, dh, width - fView.Width());
    dv = BoundScroll(fView.top - fDestination.top, dv, text.bottom - fView.Height());
    if (dh == 0 && dv == 0)
        return;
    fDestination = Moved(fDestination, -dh, -dv);
    Redraw();
}

ScrollDistance TextEngine::GetDistanceTo(int32_t offset) const
{
    const Box caret = GetCaretBox(offset);
    return {DistanceToShow(caret.left, caret.right, fView.left, fView.right),
            DistanceToShow(caret.top, caret.bottom, fView.top, fView.bottom)};
}

void TextEngine::ShowCaret()
{
    const auto [dh, dv] = GetDistanceTo(GetCaret());
    Scroll(dh, dv);
}

void TextEngine::SetActive(bool active)
{
    if (std::exchange(fActive, active) != active)
        Redraw();
}

void TextEngine::SetShowsInactiveSelection(bool shows)
{
    if (std::exchange(fShowsInactiveSelection, shows) != shows)
        Redraw();
}

void TextEngine::SetBackground(std::optional<RGBColor> color)
{
    if (std::exchange(fBackground, color) != color)
        Redraw();
}

void TextEngine::Draw(int32_t dh, int32_t dv) const
{
    const PortStateScope state;
    const Box view = Moved(fView, dh, dv);
    SetClip(GetClip() & view);
    const Box shown = GetClip().Bounds();
    // Leaves before the layout is asked for, so an engine out of sight isn't measured here.
    if (shown.IsEmpty())
        return;
    if (fBackground)
        FillRect(ToRect(view), *fBackground);

    const int32_t left = fDestination.left + dh;
    const int32_t top = fDestination.top + dv;
    const int32_t first = Layout().LineAt(shown.top - top);
    const int32_t last = Layout().LineAt(shown.bottom - top);
    // This mode leaves the pixels around the glyphs alone, so the highlight shows behind them. All
    // highlights come before any text: drawn line by line, they would cover glyphs that reach down
    // from the line above.
    TextMode(kSrcOr);
    for (int32_t line = first; line <= last && (fActive || fShowsInactiveSelection); ++line)
        DrawHighlight(line, left, top);
    for (int32_t line = first; line <= last; ++line)
        DrawLine(line, left, top, shown);
    if (fActive && fCaretOn && GetSelection().IsEmpty())
        FillRect(ToRect(Moved(GetCaretBox(GetCaret()), dh, dv)), fContent.typingStyle.color);
}

void TextEngine::DrawHighlight(int32_t index, int32_t left, int32_t top) const
{
    const LayoutLine line = GetLine(index);
    const TextRange selection = GetSelection();
    const int32_t start = std::max(selection.start, line.start);
    const int32_t end = std::min(selection.end, Layout().GetLineLimit(index));
    if (start >= end)
        return;
    const int32_t endX = Layout().XOfOffset(index, end);
    // `line.end` lies one before the next line's start. A selection past it, such as 0 to 4 in
    // "abc" and a return, is highlighted to the destination's right edge at least.
    const int32_t right = end > line.end ? std::max(endX, fOptions.width) : endX;
    FillRect(
        MakeRect(left + Layout().XOfOffset(index, start), top + line.top, left + right, top + line.top + line.height),
        fActive ? GetHiliteColor() : kInactiveHighlight);
}

void TextEngine::DrawLine(int32_t index, int32_t left, int32_t top, const Box& shown) const
{
    // Only what can be seen is drawn: the start of a long line may lie beyond a port's coordinates.
    const LayoutLine line = GetLine(index);
    const int32_t slack = kOverhang * line.height;
    const int32_t start = Layout().OffsetAt(index, shown.left - left - slack);
    const int32_t end = Layout().OffsetAt(index, shown.right - left + slack);
    // OffsetAt stops at `line.end`, which leaves out the last character of a line that another
    // follows. For "well-" broken after its hyphen, that is 4, and the limit of 5 brings the
    // hyphen in.
    const TextRange visible{start, end == line.end ? Layout().GetLineLimit(index) : end};
    fContent.text.ForEachRun(visible, [&](TextRange piece, const CharStyle& style) {
        SetTextStyle(style.ToTextStyle());
        RGBForeColor(style.color);
        MoveTo(left + Layout().XOfOffset(index, piece.start), top + line.top + line.ascent);
        DrawText(Layout().GetShownText(piece));
    });
}

void TextEngine::Idle()
{
    if (!fActive || !GetSelection().IsEmpty() || TickCount() - fBlinkTicks < GetCaretTime())
        return;
    // The handler is called directly: Redraw would switch the caret back on, and it would never go
    // out.
    fCaretOn = !fCaretOn;
    fBlinkTicks = TickCount();
    if (fRedrawHandler)
        fRedrawHandler();
}

bool TextEngine::IsDoubleClick(int32_t offset)
{
    // A press that completes a double click is noted too, so a third quick one at the same offset
    // also counts as double.
    const bool again = fClickOffset == offset && TickCount() - fClickTicks <= GetDblTime();
    fClickOffset = offset;
    fClickTicks = TickCount();
    return again;
}

void TextEngine::TrackClick(Point where, bool extend, const std::function<void()>& whileHeld)
{
    const GrafPtr port = GetGWorld();
    const int32_t pressed = PointToOffset(where.h, where.v);
    // IsDoubleClick stands first, so that a press that extends is noted as well.
    const bool byWords = IsDoubleClick(pressed) && !extend;
    const auto unitUnderMouse = [&]() -> TextRange {
        const int32_t offset = PointToOffset(where.h, where.v);
        if (!byWords)
            return {offset, offset};
        const LayoutLine line = GetLine(Layout().LineOfOffset(offset));
        // The nearest offset may lie after the character under the mouse. With a character from x
        // 10 to 20 between offsets 3 and 4, a mouse at 17 gives 4; as 17 is left of 20, the word
        // is looked up from 3.
        const bool before = offset > line.start && (offset == line.end || where.h < GetCaretBox(offset).left);
        return FindWord(before ? offset - 1 : offset);
    };
    const TextRange origin = extend ? TextRange{fContent.anchor, fContent.anchor} : unitUnderMouse();

    for (;;) {
        const TextRange unit = unitUnderMouse();
        // The first unit stays selected either way: from a word {4, 7}, dragging back to {0, 3}
        // selects from 7 to 0, and on to {8, 11} from 4 to 11.
        if (unit.start < origin.start)
            Select(origin.end, unit.start);
        else
            Select(origin.start, unit.end);
        if (!whileHeld)
            ShowCaret();
        if (!StillDown())
            return;
        if (whileHeld)
            whileHeld();
        // `whileHeld` may have changed the port, and GetMouse answers in the current one's
        // coordinates.
        SetGWorld(port);
        where = GetMouse();
    }
}

} // namespace platform
