/*
 * Works out which lines fit between the arrows and moves that range as the mouse is tracked. Reset
 * stores running sums of the line heights, SetHeight then fits them to the real area, and ShowFrom
 * derives the last visible line from the first. Track is called for each mouse step and scrolls at
 * most once per call.
 */
#include "ui/menus/MenuScroll.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kFastStep = 3;
/// The top arrow takes the place of one line, so it never hides fewer than two.
constexpr int32_t kFirstBelowArrow = 3;

} // namespace

void MenuScroll::Reset(const std::vector<int32_t>& lineHeights, int32_t arrowHeight, int32_t fastFrom)
{
    // Heights of 10, 20 and 10 give 0, 10, 30, 40: line n reaches from entry n - 1 to entry n.
    fBottoms.assign(1, 0);
    for (const int32_t height : lineHeights)
        fBottoms.push_back(fBottoms.back() + height);
    fArrowHeight = arrowHeight;
    fFastFrom = fastFrom;
    fZone = Zone::kNone;
    fFirst = 1;
    SetHeight(GetTotalHeight());
}

void MenuScroll::SetHeight(int32_t height)
{
    fHeight = height;
    ShowFrom(Scrolls() ? fFirst : 1);
}

int32_t MenuScroll::GetTop(int32_t line) const
{
    // The line after the last is allowed and gives the bottom of the last one.
    const int32_t above = std::clamp(line - 1, fFirst - 1, CountLines());
    return (fFirst > 1 ? fArrowHeight : 0) + fBottoms[above] - fBottoms[fFirst - 1];
}

void MenuScroll::ShowFrom(int32_t first)
{
    fFirst = std::clamp(first, 1, std::max(CountLines(), 1));
    fLast = CountLines();
    if (GetTop(fLast + 1) <= fHeight)
        return;
    while (fLast >= fFirst && GetTop(fLast + 1) > fHeight - fArrowHeight)
        --fLast;
}

int32_t MenuScroll::FindLine(int32_t y) const
{
    for (int32_t line = fFirst; line <= fLast; ++line) {
        if (y < GetTop(line + 1))
            return line;
    }
    return 0;
}

MenuScroll::Zone MenuScroll::FindZone(int32_t y) const
{
    if (fFirst > 1 && y <= fArrowHeight)
        return Zone::kTopArrow;
    return fLast < CountLines() && y >= fHeight - fArrowHeight ? Zone::kBottomArrow : Zone::kNone;
}

void MenuScroll::ScrollUp(bool fast)
{
    const int32_t first = fFirst - (fast && fFirst >= fFastFrom ? kFastStep : 1);
    ShowFrom(first < kFirstBelowArrow ? 1 : first);
}

void MenuScroll::ScrollDown(bool fast)
{
    // Single steps let a fast scroll stop as soon as the last line shows.
    for (int32_t steps = fast && CountLines() - fLast >= fFastFrom ? kFastStep : 1; steps > 0 && fLast < CountLines();
         --steps)
        ShowFrom(std::max(fFirst + 1, kFirstBelowArrow));
}

MenuScroll::Step MenuScroll::Track(bool inside, int32_t y)
{
    const Zone before = std::exchange(fZone, inside ? FindZone(y) : Zone::kNone);
    if (fZone == Zone::kNone)
        return {inside ? FindLine(y) : 0, before != Zone::kNone};

    int32_t reached = 0;
    if (fZone == Zone::kTopArrow) {
        ScrollUp(y < fArrowHeight / 2);
        reached = fFirst == 1 ? fFirst : 0;
    } else {
        ScrollDown(y > fHeight - fArrowHeight / 2);
        reached = fLast == CountLines() ? fLast : 0;
    }
    // The arrow has gone at this end, so its zone is cleared and the end line is reported instead.
    if (reached != 0)
        fZone = Zone::kNone;
    return {reached, true};
}
