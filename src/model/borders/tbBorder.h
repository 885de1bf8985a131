// What to draw around and inside a range of cells: six edges, all unset at first.
#pragma once

#include "model/borders/tbEdge.h"

class tbBorder {
public:
    /// The three edges that run one way, from the left or from the top.
    struct Group {
        tbEdge fFirst;
        tbEdge fInner;
        tbEdge fLast;

        bool operator==(const Group&) const = default;
    };

    /// The sides of a whole range that a piece of it touches.
    struct Sides {
        bool fLeft = true;
        bool fTop = true;
        bool fRight = true;
        bool fBottom = true;
    };

    tbBorder() = default;
    /// Six times the same edge.
    explicit tbBorder(const tbEdge& edge)
        : fVertical{edge, edge, edge}
        , fHorizontal{edge, edge, edge}
    {
    }

    bool operator==(const tbBorder&) const = default;

    const tbEdge& GetLeft() const { return fVertical.fFirst; }
    const tbEdge& GetVInner() const { return fVertical.fInner; }
    const tbEdge& GetRight() const { return fVertical.fLast; }
    const tbEdge& GetTop() const { return fHorizontal.fFirst; }
    const tbEdge& GetHInner() const { return fHorizontal.fInner; }
    const tbEdge& GetBottom() const { return fHorizontal.fLast; }
    void SetLeft(const tbEdge& edge) { fVertical.fFirst = edge; }
    void SetVInner(const tbEdge& edge) { fVertical.fInner = edge; }
    void SetRight(const tbEdge& edge) { fVertical.fLast = edge; }
    void SetTop(const tbEdge& edge) { fHorizontal.fFirst = edge; }
    void SetHInner(const tbEdge& edge) { fHorizontal.fInner = edge; }
    void SetBottom(const tbEdge& edge) { fHorizontal.fLast = edge; }
    const Group& GetVerticals() const { return fVertical; }
    const Group& GetHorizontals() const { return fHorizontal; }

    void Clear() { *this = {}; }
    /// Six edges without a line, in black: applied, this erases.
    void SetDefault();
    /// Keeps the styles.
    void SetColor(RGBLong color);

    /// Folds the chosen edges of this piece's border into `common`, unsetting those of another style; with `first`
    /// they are copied, and `first` is cleared. True when none of the chosen edges is left in common.
    bool CheckCommonBorder(tbBorder& common, bool& first, Sides sides, bool vertical, bool horizontal) const;

private:
    Group fVertical;
    Group fHorizontal;
};
