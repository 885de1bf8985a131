// Borders are drawn in two steps: one command sets edges of the area's last border, another applies that to a range.

#include "area/tbAreaCommandContext.h"
#include "model/borders/tbBorder.h"
#include "model/undo/BlockSnapshot.h"

#include <algorithm>

namespace {

using enum TBLanguageErrorKind;

/// An edge, and the bit by which the language names it.
struct EdgeCode {
    int32_t bit;
    const tbEdge& (tbBorder::*get)() const;
    void (tbBorder::*set)(const tbEdge&);
};

constexpr EdgeCode kEdgeCodes[] = {
    {1, &tbBorder::GetLeft, &tbBorder::SetLeft},      {2, &tbBorder::GetTop, &tbBorder::SetTop},
    {4, &tbBorder::GetRight, &tbBorder::SetRight},    {8, &tbBorder::GetBottom, &tbBorder::SetBottom},
    {16, &tbBorder::GetHInner, &tbBorder::SetHInner}, {32, &tbBorder::GetVInner, &tbBorder::SetVInner},
};
constexpr int32_t kAllEdges = 63;

} // namespace

void tbPackage::tbSetRangeBorder(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const tbAreaCommandContext view(this, area);
    view->CheckRange(left, top, right, bottom);
    // No undo is recorded here, so a border that can't be laid whole is taken back by a copy.
    ChangeBordersOrPutBack(*view, [&] { view->AddRangeBorder({left, top, right, bottom}, view->GetLastBorder()); });
}

void tbPackage::tbSetBordersStyle(AreaRef area, int32_t edges, int32_t style, int32_t colour)
{
    const tbAreaCommandContext view(this, area);
    view.Require(style >= 0 && style <= static_cast<int32_t>(TBEdgeStyle::kLast), kBadBorderStyle);
    view.Require(edges >= 1 && edges <= kAllEdges, kBadBorderEdge);

    tbBorder border = view->GetLastBorder();
    for (const EdgeCode& code : kEdgeCodes) {
        if (edges & code.bit)
            (border.*code.set)({static_cast<TBEdgeStyle>(style), static_cast<RGBLong>(colour)});
    }
    view->SetLastBorder(border);
    view.ShowInterface();
}

void tbPackage::tbGetBorderStyle(AreaRef area, int32_t edge, int32_t& style, int32_t& colour)
{
    const tbAreaCommandContext view(this, area);
    const EdgeCode* code = std::ranges::find(kEdgeCodes, edge, &EdgeCode::bit);
    view.Require(code != std::end(kEdgeCodes), kBadBorderEdge);

    const tbEdge& chosen = (view->GetLastBorder().*code->get)();
    style = static_cast<int32_t>(chosen.GetStyle());
    colour = static_cast<int32_t>(chosen.GetColor());
}
