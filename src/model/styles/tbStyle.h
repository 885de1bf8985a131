// The look of a cell: a plain value whose every field may be unset. A new style is entirely unset; tbStyleFields has
// Merge, IsSubOf and the other field-by-field operations.
#pragma once

#include "model/styles/tbAlignment.h"
#include "model/styles/tbFont.h"
#include "model/styles/tbFormat.h"

class VLookHandler;
class VStream;

/// The ids under which the document's three fixed styles are read and replaced like style sheets.
inline constexpr uint16_t kDefaultStyleID = 65535;
inline constexpr uint16_t kHeaderStyleID = 65534;
inline constexpr uint16_t kPrinterStyleID = 65533;

inline constexpr uint16_t kNoInputFilter = 0;

/// A cell style of the earlier product. -1 is none in the first five fields.
struct NumaCellStyle {
    int16_t fFont = -1; ///< A Mac font number.
    int16_t fSize = -1;
    int16_t fFace = -1; ///< A FaceBlock in the high byte.
    int32_t fTextColor = -1;
    int32_t fBackColor = -1;
    uint8_t fAlignment = 0; ///< From the lowest bit: horizontal (2 bits), vertical (2), rotation (4).
    uint16_t fFlags = 0;    ///< Bit 0 hidden, bit 15 locked.
};

class tbStyle : public tbStyleFields<tbStyle> {
public:
    /// The fields that Clear unsets.
    enum Mask : uint16_t {
        kBaseStyleMask = 0x0001,
        kInputFilterMask = 0x0002,
        kHiddenMask = 0x0004,
        kLockedMask = 0x0008,
        kSpellCheckMask = 0x0010,
        kPictHeightsMask = 0x0020,
        kBackColorMask = 0x0040,
        kFontMask = 0x0080,
        kAlignmentMask = 0x0100,
        kFormatMask = 0x0200,
        kGridHiddenMask = 0x0400,
        kFaceMask = 0x0800,
        kSizeMask = 0x1000,
        kFontIDMask = 0x2000,
        kTextColorsMask = 0x4000,
        kWordWrapMask = 0x8000,
        kEverything = 0xFFFF,
    };

    /// The bytes of the stored form without its version.
    static constexpr int32_t kStoredSize = 62;

    // Flags: compare them with kFlagOn, since unset is not 0.
    uint8_t GetLocked() const { return fLocked; }
    void SetLocked(uint8_t value) { fLocked = value; }
    uint8_t GetHidden() const { return fHidden; }
    void SetHidden(uint8_t value) { fHidden = value; }
    uint8_t GetGridHidden() const { return fGridHidden; }
    void SetGridHidden(uint8_t value) { fGridHidden = value; }
    uint8_t GetSpellCheck() const { return fSpellCheck; }
    void SetSpellCheck(uint8_t value) { fSpellCheck = value; }
    uint8_t GetPictHeights() const { return fPictHeights; }
    void SetPictHeights(uint8_t value) { fPictHeights = value; }
    uint8_t GetWordWrap() const { return fWordWrap; }
    void SetWordWrap(uint8_t value) { fWordWrap = value; }

    /// The id of the style sheet that fills what this style leaves unset.
    uint16_t GetBaseStyle() const { return fBaseStyle; }
    void SetBaseStyle(uint16_t value) { fBaseStyle = value; }
    uint16_t GetInputFilter() const { return fInputFilter; }
    void SetInputFilter(uint16_t value) { fInputFilter = value; }

    const tbColor& GetBackColor() const { return fBackColor; }
    tbColor& GetBackColor() { return fBackColor; }
    void SetBackColor(const tbColor& value) { fBackColor = value; }
    const tbFont& GetFont() const { return fFont; }
    tbFont& GetFont() { return fFont; }
    void SetFont(const tbFont& value) { fFont = value; }
    const tbAlignment& GetAlignment() const { return fAlignment; }
    tbAlignment& GetAlignment() { return fAlignment; }
    void SetAlignment(const tbAlignment& value) { fAlignment = value; }
    const tbFormat& GetFormat() const { return fFormat; }
    tbFormat& GetFormat() { return fFormat; }
    void SetFormat(const tbFormat& value) { fFormat = value; }

    void Clear(uint16_t mask = kEverything);
    void Merge(const tbStyle& other, bool skipAlignment = false);

    /// Becomes the style that a new document starts with. Adds its font name to the view, and gives the painter its
    /// font. Without a look, the host's current one gives the colours.
    void SetDefault(tbTabulon* view, VPainter* painter, VLookHandler* look = nullptr);
    /// Writes this style over its whole chain of style sheets into `out`; `withDefault` first makes `out` the view's
    /// default or header style.
    void PrepareStyle(const tbTabulon* view, tbStyle& out, bool withDefault, bool header) const;

    bool CheckCommonStyle(const tbStyle& other) { return CheckCommon(other); }
    /// Folds this style, prepared, into the style that several cells share; the `first` one replaces it. True when
    /// nothing is left in common.
    bool CheckCommonStyle(const tbTabulon* view, tbStyle& common, bool& first, bool withDefault, bool header) const;

    void FromNumaStyle(tbTabulon* view, const NumaCellStyle& record, const tbFormat& format);

    void ToStream(VStream* stream, bool withVersion) const;
    /// Throws for a newer version, and then stays as it was.
    void FromStream(VStream* stream, bool withVersion);

    template <class Mine, class Visit>
    static void Pair(Mine& mine, const tbStyle& theirs, Visit visit)
    {
        visit(mine.fBaseStyle, theirs.fBaseStyle, kIDUnset);
        visit(mine.fInputFilter, theirs.fInputFilter, kIDUnset);
        visit(mine.fLocked, theirs.fLocked, kFlagUnset);
        visit(mine.fHidden, theirs.fHidden, kFlagUnset);
        visit(mine.fGridHidden, theirs.fGridHidden, kFlagUnset);
        visit(mine.fSpellCheck, theirs.fSpellCheck, kFlagUnset);
        visit(mine.fPictHeights, theirs.fPictHeights, kFlagUnset);
        visit(mine.fWordWrap, theirs.fWordWrap, kFlagUnset);
        tbColor::Pair(mine.fBackColor, theirs.fBackColor, visit);
        tbFont::Pair(mine.fFont, theirs.fFont, visit);
        tbAlignment::Pair(mine.fAlignment, theirs.fAlignment, visit);
        tbFormat::Pair(mine.fFormat, theirs.fFormat, visit);
    }

private:
    uint8_t fLocked = kFlagUnset;
    uint8_t fHidden = kFlagUnset;
    uint8_t fGridHidden = kFlagUnset;
    uint8_t fSpellCheck = kFlagUnset;
    uint8_t fPictHeights = kFlagUnset;
    uint8_t fWordWrap = kFlagUnset;
    uint8_t fReserved = 0; ///< Only travels from stream to stream.
    uint16_t fBaseStyle = kIDUnset;
    uint16_t fInputFilter = kIDUnset;
    tbColor fBackColor;
    tbFont fFont;
    tbAlignment fAlignment;
    tbFormat fFormat;
};
