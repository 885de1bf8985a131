/*
 * Changes an edge's style and colour, and stores the edge as four bytes: the style, then red,
 * green and blue.
 */
#include "model/borders/tbEdge.h"

#include "core/streams/VStream.h"

void tbEdge::SetAll(TBEdgeStyle style, RGBLong color)
{
    SetStyle(style);
    SetColor(color);
}

void tbEdge::SetDefault()
{
    SetAll(TBEdgeStyle::kNone, MakeRGBLong(0, 0, 0));
}

void tbEdge::SetOpposite()
{
    if (fStyle == TBEdgeStyle::kThickThin)
        fStyle = TBEdgeStyle::kThinThick;
    else if (fStyle == TBEdgeStyle::kThinThick)
        fStyle = TBEdgeStyle::kThickThin;
}

void tbEdge::ToStream(VStream* stream) const
{
    stream->PutByte(static_cast<uint8_t>(fStyle));
    for (const int shift : {0, 8, 16})
        stream->PutByte(static_cast<uint8_t>(fColor >> shift));
}

void tbEdge::FromStream(VStream* stream)
{
    fStyle = static_cast<TBEdgeStyle>(stream->GetByte());
    const uint8_t red = stream->GetByte();
    // Red and green are read in statements of their own, since C++ doesn't fix the order in which
    // arguments are evaluated.
    const uint8_t green = stream->GetByte();
    fColor = MakeRGBLong(red, green, stream->GetByte());
}
