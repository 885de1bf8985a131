// A colour icon with its mask, from a 'cicn' resource. Move it to where it is to be drawn.
#pragma once

#include "platform/graphics/Ports.h"
#include "system/geometry/VShape.h"

#include <span>
#include <vector>

class ByteReader;
class VPainter;
class VResourceFile;

class VIcon : public VShape {
public:
    static constexpr OSType kResourceKind = FourCC("cicn");
    static constexpr int16_t kNoResource = -1;

    /// Looks in the file, which may be null, then in the database's resources, then in the toolbox's.
    VIcon(VPainter* painter, VResourceFile* file, int16_t id);
    VIcon(VPainter* painter, VResourceFile* file, const char* name);
    /// From the bytes of a resource.
    explicit VIcon(std::span<const uint8_t> resource) { BuildMacIcon(resource); }

    /// A missing or damaged icon is unusable: it measures 0 by 0 and draws nothing.
    bool IsUsable() const { return !fPixels.fBytes.empty(); }
    int16_t GetResourceID() const { return fResourceID; }

    /// Views that last as long as the icon.
    platform::PixMap GetMask() const { return fMask.View(); }
    platform::PixMap GetBitMap() const { return fBitMap.View(); }
    platform::PixMap GetPixMap() const { return fPixels.View(fColors); }

private:
    struct Plane {
        platform::Rect fBounds{};
        int32_t fRowBytes = 0;
        int32_t fDepth = 1;
        std::vector<uint8_t> fBytes;

        platform::PixMap View(std::span<const platform::RGBColor> colors = {}) const;
        void ReadHeader(ByteReader& reader);
        void ReadBytes(ByteReader& reader);
        bool IsSound() const;
        void PrepareForDrawing();
    };

    bool Load(VResourceFile& file);
    void BuildMacIcon(std::span<const uint8_t> resource);

    Plane fBitMap;
    Plane fMask;
    Plane fPixels;
    std::vector<platform::RGBColor> fColors; ///< By pixel value.
    int16_t fResourceID = kNoResource;
};
