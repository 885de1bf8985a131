/*
 * Helpers for the outputs and their callers: one trims a copy to the pixels that exist, one reads
 * a pen's scale from bytes, and one turns a pen stroke into a polygon.
 */
#include "platform/graphics/output/Output.h"

#include "platform/base/BigEndian.h"
#include "platform/graphics/output/Mapping.h"

namespace platform {

void CopyPixels(Output& output, const PixMap& source, const Box& from, const Box& to, const Ink& ink,
                const Region& clip)
{
    const Box present = SectBox(from, ToBox(source.bounds));
    if (!source.baseAddr || present.IsEmpty() || to.IsEmpty())
        return;
    // Shrinks the target in proportion: if 10 columns go to 20 but the source has only the first
    // 5, they fill the first 10.
    const Box target = present == from ? to : Mapping(from, to).Map(present);
    if (clip.Meets(target))
        output.Copy({source, present, target}, ink, clip);
}

double ReadPenFactor(std::span<const uint8_t> data)
{
    if (data.size() < 4)
        return 1;
    const auto numerator = LoadBig<int16_t>(data.data());
    const auto denominator = LoadBig<int16_t>(data.data() + 2);
    // 1 over 4 gives 0.25; a zero or negative part gives 1.
    return numerator > 0 && denominator > 0 ? double(numerator) / denominator : 1;
}

Shape SweptShape(FloatPoint from, FloatPoint to, Nib nib)
{
    // With x never falling, two hexagons cover every slope, one for lines going down or level and
    // one for rising lines.
    if (to.x < from.x)
        std::swap(from, to);
    const double w = nib.width, h = nib.height;
    if (to.y >= from.y)
        return Shape::Polygon({from,
                               {from.x + w, from.y},
                               {to.x + w, to.y},
                               {to.x + w, to.y + h},
                               {to.x, to.y + h},
                               {from.x, from.y + h}});
    return Shape::Polygon(
        {from, to, {to.x + w, to.y}, {to.x + w, to.y + h}, {from.x + w, from.y + h}, {from.x, from.y + h}});
}

} // namespace platform
