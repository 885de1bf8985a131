// Writes what is drawn as a version 2 picture. State is written only when a primitive needs it changed.
#pragma once

#include "platform/base/BigEndian.h"
#include "platform/graphics/Pictures.h"
#include "platform/graphics/output/Output.h"

#include <optional>

namespace platform {

class PictureRecorder final : public Output {
public:
    explicit PictureRecorder(const Rect& frame);

    /// Nothing may be drawn afterwards.
    PictureBytes Finish();

    void Line(Point from, Point to, Nib nib, const Ink& ink, const Region& clip) override;
    void Fill(const Region& region, const Ink& ink, const Region& clip) override;
    void Frame(const Region& region, Nib nib, const Ink& ink, const Region& clip) override;
    void Smooth(const Shape& shape, const RGBColor& color, double opacity, const Region& clip) override;
    void Text(const TextRun& run, const Ink& ink, const Region& clip) override;
    void Copy(const PixelCopy& copy, const Ink& ink, const Region& clip) override;
    void Comment(int16_t kind, std::span<const uint8_t> data) override;

private:
    ByteWriter& Begin(uint16_t opcode);
    template <typename Value>
    void Change(uint16_t opcode, std::optional<Value>& written, const Value& wanted);
    /// Calls `write` under each piece of the clip; only a very intricate one has several.
    template <typename WritePrimitive>
    void Clipped(const Region& clip, WritePrimitive write);

    void UseColors(const Ink& ink);
    void UsePen(const Ink& ink);
    void UseNib(Nib nib);
    void UseFont(const TextRun& run, int16_t mode);
    void WriteFigure(uint16_t verb, const Region& region);
    void WriteText(std::u16string_view text, Point origin);

    ByteWriter fOut;
    std::optional<Region> fClip;
    std::optional<RGBColor> fFore;
    std::optional<RGBColor> fBack;
    std::optional<RGBColor> fHilite;
    std::optional<RGBColor> fBlend;
    std::optional<Pattern> fPattern;
    std::optional<int16_t> fPenMode;
    std::optional<Point> fPenSize;
    int16_t fPenDivisor = 1;
    std::optional<int16_t> fFont;
    std::optional<int16_t> fTextSize;
    std::optional<uint8_t> fFace;
    std::optional<int16_t> fTextMode;
    std::optional<Rect> fTextRatio; ///< A numerator and a denominator, stored like two corners.
};

} // namespace platform
