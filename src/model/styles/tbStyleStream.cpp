// The stored form of a style.

#include "core/streams/VStream.h"
#include "model/LanguageError.h"
#include "model/styles/tbStyle.h"

namespace {

// Goes in front of a style only when the caller asks for it; a style sheet's style is stored
// without it.
constexpr int16_t kVersion = 1;

/// Two flags came later than the record's layout, and lie in the alignment's extra byte.
constexpr int32_t kWordWrapField = 1;
constexpr int32_t kTextForcingField = 2;

void PutColor(VStream* stream, const tbColor& color)
{
    // Even before odd: GetColor reads the two back in this order.
    stream->PutLong(static_cast<int32_t>(color.GetEvenColor()));
    stream->PutLong(static_cast<int32_t>(color.GetOddColor()));
}

tbColor GetColor(VStream* stream)
{
    // Read in a statement of its own, so that the even colour is plainly taken from the stream
    // before the odd one.
    const RGBLong even = stream->GetULong();
    return {even, stream->GetULong()};
}

void PutWords(VStream* stream, std::initializer_list<uint16_t> words)
{
    stream->PutWords(words.begin(), static_cast<int32_t>(words.size()));
}

void PutBytes(VStream* stream, std::initializer_list<uint8_t> bytes)
{
    stream->PutBytes(bytes.begin(), static_cast<int32_t>(bytes.size()));
}

} // namespace

void tbStyle::ToStream(VStream* stream, bool withVersion) const
{
    // From here on the order of the fields is the stored layout. FromStream reads the same
    // sequence, so a field that is moved or added here must be moved or added there as well.
    if (withVersion)
        stream->PutWord(kVersion);
    PutBytes(stream, {fLocked, fHidden, fGridHidden, fSpellCheck, fPictHeights, fReserved});
    PutWords(stream, {fBaseStyle, fInputFilter});
    PutColor(stream, fBackColor);

    PutWords(stream, {fFont.GetFontID(), fFont.GetSize(), fFont.GetFace().ToWord()});
    PutColor(stream, fFont.GetNormalColor());
    PutColor(stream, fFont.GetZeroColor());
    PutColor(stream, fFont.GetMinusColor());

    // A scratch alignment that only packs the two late flags into one byte. The three codes stored
    // in front of that byte come from fAlignment, which a const method can't change.
    tbAlignment flags;
    flags.SetFieldInExtraByte(kWordWrapField, fWordWrap);
    flags.SetFieldInExtraByte(kTextForcingField, fFormat.GetTextFormatForcing());
    PutBytes(stream,
             {fAlignment.GetHAlignment(), fAlignment.GetVAlignment(), fAlignment.GetRotation(), flags.GetExtraByte()});

    PutWords(stream, {fFormat.GetNumericFormat(), fFormat.GetStringFormat(), fFormat.GetBooleanFormat(),
                      fFormat.GetDateTimeFormat(), fFormat.GetPictureFormat()});
}

void tbStyle::FromStream(VStream* stream, bool withVersion)
{
    if (withVersion)
        CheckStoredVersion(stream->GetWord(), kVersion);
    // The same six flags in the same order as ToStream puts them.
    for (uint8_t* flag : {&fLocked, &fHidden, &fGridHidden, &fSpellCheck, &fPictHeights, &fReserved})
        *flag = stream->GetByte();
    fBaseStyle = stream->GetWord();
    fInputFilter = stream->GetWord();
    fBackColor = GetColor(stream);

    fFont.SetFontID(stream->GetWord());
    // Stored as a word but held in a byte. An unset size, 255, comes through the cast unchanged.
    fFont.SetSize(static_cast<uint8_t>(stream->GetWord()));
    fFont.GetFace().FromWord(stream->GetWord());
    fFont.SetNormalColor(GetColor(stream));
    fFont.SetZeroColor(GetColor(stream));
    fFont.SetMinusColor(GetColor(stream));

    fAlignment.SetHAlignment(stream->GetByte());
    fAlignment.SetVAlignment(stream->GetByte());
    fAlignment.SetRotation(stream->GetByte());
    // The byte has to be in fAlignment before the two flags can be taken out of it. Later changes
    // to fWordWrap or to the format needn't be copied back into it, because ToStream packs a new
    // byte from those two.
    fAlignment.SetExtraByte(stream->GetByte());
    fWordWrap = fAlignment.GetFieldInExtraByte(kWordWrapField);
    fFormat.SetTextFormatForcing(fAlignment.GetFieldInExtraByte(kTextForcingField));

    // Numeric, string, boolean, date-time, picture: the order of the last five words in ToStream.
    fFormat.SetNumericFormat(stream->GetWord());
    fFormat.SetStringFormat(stream->GetWord());
    fFormat.SetBooleanFormat(stream->GetWord());
    fFormat.SetDateTimeFormat(stream->GetWord());
    fFormat.SetPictureFormat(stream->GetWord());
}
