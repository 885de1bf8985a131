// Pixels as pictures store them: a description, perhaps a colour table, and rows that may be packed.
#pragma once

#include "platform/base/BigEndian.h"
#include "platform/graphics/Ports.h"

namespace platform::pict {

/// Holds no more than its stored rows unpack to. Damage fails the reader, and the pixels are then not to be used.
class StoredPixels {
public:
    /// Reads the description and colour table that follow a pixel opcode, or the start of a pixel pattern.
    StoredPixels(ByteReader& in, uint16_t opcode);

    void ReadRows(ByteReader& in);
    PixMap View() const;

private:
    void ReadDescription(ByteReader& in);
    void ReadColorTable(ByteReader& in);
    bool IsSound() const;
    bool RowsArePacked() const;
    size_t UnpackedRowSize() const;
    void AppendDirectRow(std::span<const uint8_t> row);

    bool fMayBePacked;
    size_t fRowBytes = 0;
    Rect fBounds{};
    uint16_t fPackType = 0;
    uint16_t fPixelSize = 1;
    uint16_t fComponentCount = 1;
    std::vector<RGBColor> fColors;
    std::vector<uint8_t> fData;
};

/// The widest run of direct pixels that one opcode can hold.
inline constexpr int32_t kWidestDirectRow = 4095;

/// The data of a direct-bits opcode that copies `from`, which lies inside the source, onto `to`.
void WriteDirectBits(ByteWriter& out, const PixMap& source, const Box& from, const Rect& to, int16_t mode);

} // namespace platform::pict
