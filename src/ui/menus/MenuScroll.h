// Which lines of a menu show, and where. A menu that is too tall has an arrow at each end beyond which lines are
// hidden, and scrolls while the mouse is on one. Lines count from 1.
#pragma once

#include <cstdint>
#include <vector>

class MenuScroll {
public:
    enum class Zone : int16_t { kNone, kTopArrow, kBottomArrow };

    /// What one step of the mouse did.
    struct Step {
        int32_t fLine = 0;    ///< Under the mouse; or the first or the last one, when scrolling has just reached it.
        bool fRedraw = false; ///< The lines moved, or an arrow's hilite changed.
    };

    /// Starts at the top. The mouse on the outer half of an arrow scrolls by three lines while the first line shown, or
    /// the number hidden below, is at least `fastFrom`.
    void Reset(const std::vector<int32_t>& lineHeights, int32_t arrowHeight, int32_t fastFrom);
    /// The height of the item area.
    void SetHeight(int32_t height);

    int32_t GetTotalHeight() const { return fBottoms.back(); }
    bool Scrolls() const { return GetTotalHeight() > fHeight; }
    int32_t GetFirstVisible() const { return fFirst; }
    int32_t GetLastVisible() const { return fLast; }
    bool IsVisible(int32_t line) const { return line >= fFirst && line <= fLast; }
    /// Of a line that is not above the first visible one.
    int32_t GetTop(int32_t line) const;

    /// Calls `draw(top, down, hilite)` for each arrow that shows.
    template <class Draw>
    void ForEachArrow(Draw draw) const
    {
        if (fFirst > 1)
            draw(0, false, fZone == Zone::kTopArrow);
        if (fLast < CountLines())
            draw(fHeight - fArrowHeight, true, fZone == Zone::kBottomArrow);
    }

    Step Track(bool inside, int32_t y);

private:
    int32_t CountLines() const { return static_cast<int32_t>(fBottoms.size()) - 1; }
    int32_t FindLine(int32_t y) const;
    Zone FindZone(int32_t y) const;
    void ShowFrom(int32_t first);
    void ScrollUp(bool fast);
    void ScrollDown(bool fast);

    std::vector<int32_t> fBottoms{0}; ///< By line, as if all showed.
    int32_t fArrowHeight = 0;
    int32_t fFastFrom = 0;
    int32_t fHeight = 0;
    int32_t fFirst = 1;
    int32_t fLast = 0;
    Zone fZone = Zone::kNone;
};
