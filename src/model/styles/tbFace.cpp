/*
 * Converts a face's flags to and from the painter's one-bit block and the stored two-bit word;
 * only the word keeps unset apart from off.
 */
#include "model/styles/tbFace.h"

namespace {

constexpr uint8_t kUnsetBlockBit = 0x80;

// Bold, attribute 0, lands at bit 14 and extended, attribute 6, at bit 2, so bits 0 and 1 stay
// unused.
int ShiftInWord(int attribute)
{
    return 14 - 2 * attribute;
}

} // namespace

tbFace::tbFace(FaceBlock block)
{
    for (int attribute = 0; attribute < kAttributeCount; ++attribute)
        fFlags[attribute] = block.fBits & kUnsetBlockBit ? kFlagUnset : block.fBits >> attribute & 1;
}

FaceBlock tbFace::GetFaceBlock() const
{
    FaceBlock block;
    for (int attribute = 0; attribute < kAttributeCount; ++attribute)
        block.fBits |= (fFlags[attribute] == kFlagOn) << attribute;
    return block;
}

uint16_t tbFace::ToWord() const
{
    uint16_t word = 0;
    for (int attribute = 0; attribute < kAttributeCount; ++attribute)
        word |= fFlags[attribute] << ShiftInWord(attribute);
    return word;
}

void tbFace::FromWord(uint16_t word)
{
    for (int attribute = 0; attribute < kAttributeCount; ++attribute)
        fFlags[attribute] = word >> ShiftInWord(attribute) & 3;
}
