// The face of a style's text: seven attributes, each off, on or unset.
#pragma once

#include "graphics/painters/PaintTypes.h"
#include "model/styles/tbStyleFields.h"

class tbFace : public tbStyleFields<tbFace> {
public:
    /// In the order of a FaceBlock's bits.
    enum Attribute { kBold, kItalic, kUnderline, kOutline, kShadow, kCondensed, kExtended, kAttributeCount };

    tbFace() { Clear(); }
    /// A block with its highest bit set leaves every attribute unset.
    explicit tbFace(FaceBlock block);

    uint8_t Get(Attribute attribute) const { return fFlags[attribute]; }
    /// Anything above 1 unsets the attribute.
    void Set(Attribute attribute, uint8_t flag) { fFlags[attribute] = flag < kFlagUnset ? flag : kFlagUnset; }

    uint8_t GetBold() const { return Get(kBold); }
    void SetBold(uint8_t flag) { Set(kBold, flag); }
    uint8_t GetItalic() const { return Get(kItalic); }
    void SetItalic(uint8_t flag) { Set(kItalic, flag); }
    uint8_t GetUnderline() const { return Get(kUnderline); }
    void SetUnderline(uint8_t flag) { Set(kUnderline, flag); }
    uint8_t GetOutline() const { return Get(kOutline); }
    void SetOutline(uint8_t flag) { Set(kOutline, flag); }
    uint8_t GetShadow() const { return Get(kShadow); }
    void SetShadow(uint8_t flag) { Set(kShadow, flag); }
    uint8_t GetCondensed() const { return Get(kCondensed); }
    void SetCondensed(uint8_t flag) { Set(kCondensed, flag); }
    uint8_t GetExtended() const { return Get(kExtended); }
    void SetExtended(uint8_t flag) { Set(kExtended, flag); }

    /// Every attribute off.
    void SetStandard() { FromWord(0); }
    void SetDefault() { SetStandard(); }
    bool IsStandard() const { return ToWord() == 0; }

    /// An unset attribute counts as off.
    FaceBlock GetFaceBlock() const;
    void ToFaceBlock(FaceBlock& block) const { block = GetFaceBlock(); }

    /// The stored form: two bits for each attribute, bold in the highest.
    uint16_t ToWord() const;
    void FromWord(uint16_t word);

    template <class Mine, class Visit>
    static void Pair(Mine& mine, const tbFace& theirs, Visit visit)
    {
        for (int attribute = 0; attribute < kAttributeCount; ++attribute)
            visit(mine.fFlags[attribute], theirs.fFlags[attribute], kFlagUnset);
    }

private:
    uint8_t fFlags[kAttributeCount] = {};
};
