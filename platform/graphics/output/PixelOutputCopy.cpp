// Copying pixels onto pixels, a row at a time.
#include "platform/graphics/output/PixelOutput.h"

#include <cstring>
#include <functional>
#include <optional>

namespace platform {

namespace {

/// The source pixels behind one destination pixel, along one axis and counted from the start of the source.
struct Footprint {
    int32_t first;
    int32_t count;
};

// Without averaging, or when the axis doesn't shrink, takes the one source pixel under the middle
// of the destination pixel: 3 pixels spread over 6 give 0, 0, 1, 1, 2, 2. Otherwise the footprints
// share out the source without gaps or overlaps: 5 pixels onto 2 give pixels 0-1 and 2-4. As the
// source is then larger, no count is zero.
Footprint FootprintOf(int64_t index, int64_t fromSize, int64_t toSize, bool average)
{
    if (!average || fromSize <= toSize)
        return {int32_t((2 * index + 1) * fromSize / (2 * toSize)), 1};
    const int64_t first = index * fromSize / toSize;
    return {int32_t(first), int32_t((index + 1) * fromSize / toSize - first)};
}

/// Gives the source as it looks at the destination's size, over the columns of one box.
class ScaledSource {
public:
    // The part must not be empty, as the first and last columns are looked up at once. The copy is
    // kept by reference and has to outlive this object.
    ScaledSource(const PixelCopy& copy, const Box& part, bool average)
        : fCopy(copy)
        , fAverage(average && (copy.from.Width() > copy.to.Width() || copy.from.Height() > copy.to.Height()))
    {
        for (int32_t x = part.left; x < part.right; ++x)
            fColumns.push_back(FootprintOf(x - copy.to.left, copy.from.Width(), copy.to.Width(), fAverage));
        fFirstColumn = fColumns.front().first;
        // Footprints run from left to right, so the first and the last bound all source columns
        // needed. Only that stretch is loaded, and indexes into it are relative to fFirstColumn.
        fSourceRow.resize(fColumns.back().first + fColumns.back().count - fFirstColumn);
    }

    // `y` is a destination row, and `pixels` needs one entry for each column of the part given to
    // the constructor.
    void ReadRow(int32_t y, std::span<uint32_t> pixels)
    {
        const Footprint rows = FootprintOf(y - fCopy.to.top, fCopy.from.Height(), fCopy.to.Height(), fAverage);
        if (fAverage)
            return Average(rows, pixels);
        Load(rows.first);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = fSourceRow[fColumns[i].first - fFirstColumn];
    }

private:
    void Load(int32_t row)
    {
        ReadPixelRow(fCopy.source, fCopy.from.left + fFirstColumn, fCopy.from.top + row, fSourceRow);
    }

    void Average(Footprint rows, std::span<uint32_t> pixels)
    {
        // The sums are kept between calls to reuse their memory, so they must be cleared for each
        // row.
        fSums.assign(pixels.size(), {});
        for (int32_t row = 0; row < rows.count; ++row) {
            Load(rows.first + row);
            for (size_t i = 0; i < pixels.size(); ++i) {
                for (uint32_t pixel :
                     std::span(fSourceRow).subspan(fColumns[i].first - fFirstColumn, fColumns[i].count)) {
                    fSums[i][0] += pixel >> 16 & 0xFF;
                    fSums[i][1] += pixel >> 8 & 0xFF;
                    fSums[i][2] += pixel & 0xFF;
                }
            }
        }
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The footprint's area, at least one, so the division is sound. It rounds down:
            // channels of 0 and 255 average to 127.
            const uint64_t count = uint64_t(rows.count) * fColumns[i].count;
            pixels[i] = MakePixel(fSums[i][0] / count, fSums[i][1] / count, fSums[i][2] / count);
        }
    }

    const PixelCopy& fCopy;
    bool fAverage;
    int32_t fFirstColumn;
    std::vector<Footprint> fColumns;
    std::vector<uint32_t> fSourceRow;
    std::vector<std::array<uint64_t, 3>> fSums;
};

bool CopiesUnchanged(const Ink& ink)
{
    // With these colours the copy in CombineRow gives back its source: each channel becomes (255 *
    // value + 127) / 255, which is the value itself. Copy can thus skip that step.
    return ink.mode == kSrcCopy && ink.fore == kBlackColor && ink.back == kWhiteColor;
}

// `source` must have its top bytes set, as ReadPixelRow leaves them: the comparison with `back`
// and the exclusive or both depend on it.
void CombineRow(std::span<const uint32_t> source, uint32_t* target, const Ink& ink)
{
    const uint32_t fore = ToPixel(ink.fore), back = ToPixel(ink.back), blend = ToPixel(ink.blend);
    const uint32_t inversion = InvertsSource(ink.mode) ? kColorBits : 0;
    const auto combine = [&](auto operation) {
        // Inverting modes flip the source before the operation, so the operations themselves need
        // no inverted variants.
        for (const uint32_t pixel : source) {
            *target = operation(pixel ^ inversion, *target);
            ++target;
        }
    };
    if (ink.mode == kBlendMode)
        return combine([=](uint32_t from, uint32_t under) { return MixPixels(under, from, blend); });
    if (ink.mode == kTransparentMode)
        return combine([=](uint32_t from, uint32_t under) { return from == back ? under : from; });
    // The darker a channel of the source, the more it counts as set.
    switch (TransferOf(ink.mode)) {
    // The source acts as the weight of the background: black gives `fore`, white gives `back`.
    // With channels of 200 in `fore` and 100 in `back`, a source channel of 51 gives 180.
    case Transfer::Copy: return combine([=](uint32_t from, uint32_t) { return MixPixels(fore, back, from); });
    case Transfer::Or: return combine([=](uint32_t from, uint32_t under) { return MixPixels(fore, under, from); });
    case Transfer::Xor: return combine([](uint32_t from, uint32_t under) { return under ^ ~from; });
    case Transfer::Bic: return combine([=](uint32_t from, uint32_t under) { return MixPixels(back, under, from); });
    }
}

} // namespace

bool PixelOutput::Owns(const PixMap& source) const
{
    // std::less orders pointers into unrelated memory too, for which a bare < promises nothing.
    // Only the start of the source is tested, so a map that begins in the middle of these pixels
    // counts as well.
    const std::less<const void*> before;
    return !before(source.baseAddr, All().data()) && before(source.baseAddr, All().data() + All().size());
}

/// Moves the rows of a box within the pixels, as a scroll does, without a copy of them.
void PixelOutput::MoveWithin(const Box& from, const Box& to)
{
    // This path doesn't pass through ForEachPart, so it has to report the damage itself.
    AddDamage(to);
    const int32_t height = to.Height();
    // Rows that move down go from the bottom up, so that none is read after it has been written.
    const bool down = to.top > from.top;
    for (int32_t i = 0; i < height; ++i) {
        const int32_t row = down ? height - 1 - i : i;
        uint32_t* target = At(to.left, to.top + row);
        // A sideways move overlaps within a single row, which memmove allows and memcpy doesn't.
        std::memmove(target, At(from.left, from.top + row), size_t(to.Width()) * sizeof(uint32_t));
        for (uint32_t& pixel : std::span(target, size_t(to.Width())))
            pixel |= kBlackPixel;
    }
}

void PixelOutput::Copy(const PixelCopy& copy, const Ink& ink, const Region& clip)
{
    const Box whole = ToBox(fBounds);
    const bool sameSize = copy.from.Width() == copy.to.Width() && copy.from.Height() == copy.to.Height();
    // MoveWithin finds both boxes with At and knows no clip. The source must therefore have this
    // output's own layout, both boxes must lie inside it, and the clip must leave the whole target
    // open.
    if (Owns(copy.source) && sameSize && CopiesUnchanged(ink) && copy.source.baseAddr == View().baseAddr
        && copy.source.bounds == fBounds && SectBox(copy.from, whole) == copy.from && SectBox(copy.to, whole) == copy.to
        && (Region(copy.to) - clip).IsEmpty())
        return MoveWithin(copy.from, copy.to);
    if (Owns(copy.source)) {
        // Work from a snapshot, so that no pixel is read after it has been written.
        const size_t width = copy.from.Width();
        const auto saved = std::make_unique_for_overwrite<uint32_t[]>(width * copy.from.Height());
        for (int32_t y = copy.from.top; y < copy.from.bottom; ++y)
            ReadPixelRow(copy.source, copy.from.left, y, {&saved[(y - copy.from.top) * width], width});
        // The snapshot's bounds are the source box, so the coordinates of the copy stay valid.
        const PixMap snapshot{reinterpret_cast<const uint8_t*>(saved.get()), int32_t(width * 4), ToRect(copy.from)};
        // The snapshot lies in memory of its own, so the nested call doesn't come here again.
        // `saved` lives until it returns.
        return Copy({snapshot, copy.from, copy.to}, ink, clip);
    }

    const bool scales = copy.from.Width() != copy.to.Width() || copy.from.Height() != copy.to.Height();
    const bool unchanged = CopiesUnchanged(ink);
    std::vector<uint32_t> buffer;
    ForEachPart(copy.to, clip, [&](const Box& part) {
        std::optional<ScaledSource> scaled;
        // Only a source copy averages. In other modes each pixel comes from one source pixel, so
        // transparent mode still finds exact matches with the background. The columns depend on
        // the part, hence a new scaler for each.
        if (scales)
            scaled.emplace(copy, part, ink.mode == kSrcCopy);
        buffer.resize(unchanged ? 0 : part.Width());
        for (int32_t y = part.top; y < part.bottom; ++y) {
            // An unchanged copy is read straight into the output. Other modes need the old target
            // pixels, so the source goes through the buffer first.
            const std::span<uint32_t> row(unchanged ? At(part.left, y) : buffer.data(), part.Width());
            if (scaled)
                scaled->ReadRow(y, row);
            else
                ReadPixelRow(copy.source, copy.from.left + (part.left - copy.to.left),
                             copy.from.top + (y - copy.to.top), row);
            if (!unchanged)
                CombineRow(row, At(part.left, y), ink);
        }
    });
}

} // namespace platform
