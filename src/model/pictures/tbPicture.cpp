/*
 * Creates, stores, loads and recomputes a picture. Its image is either given or stored as it is,
 * or yielded by the host object in fSource each time DoCompute runs. New images pass through
 * SetImage, which notes their original size; TakeOriginalSize then makes that the picture's size
 * where this is wanted. ToStream and the stream constructor must handle the same fields in the
 * same order.
 */
#include "model/pictures/tbPicture.h"

#include "core/streams/VStream.h"
#include "graphics/images/VImageData.h"
#include "host/language/VEngineObject.h"
#include "model/Conversions.h"
#include "model/LanguageError.h"
#include "model/tbTabulon.h"

namespace {

constexpr int16_t kVersion = 2;

/// What ends the record.
constexpr int32_t kImageFollows = 0;
constexpr int32_t kHostObjectFollows = 1;

/// Null for a value of any other kind.
std::unique_ptr<VImageData> AsImage(std::unique_ptr<VValue> value)
{
    if (!value || value->GetValueKind() != kValueImage)
        return nullptr;
    // The check of the kind above is what permits the cast. Ownership moves on with release, so
    // the object has one owner throughout.
    return std::unique_ptr<VImageData>(static_cast<VImageData*>(value.release()));
}

void PutTwips(VStream* stream, int32_t pixels)
{
    stream->PutLong(Saturate<int32_t>(PixelsToTwips(pixels)));
}

} // namespace

tbPicture::tbPicture(int32_t column, int32_t row, std::unique_ptr<VImageData> image)
    : fColumn(column)
    , fRow(row)
{
    SetImage(std::move(image));
    // With a null image the original size is still 0 x 0, and so is the picture.
    TakeOriginalSize();
}

tbPicture::tbPicture(int32_t column, int32_t row, std::unique_ptr<VEngineObject> source)
    : fColumn(column)
    , fRow(row)
    , fSource(std::move(source))
{
}

tbPicture::tbPicture(VStream* stream)
{
    // Comes first, so that a newer record is refused before its fields are read.
    CheckStoredVersion(stream->GetWord(), kVersion);
    fColumn = stream->GetLong();
    fRow = stream->GetLong();
    fWidth = TwipsToPixels(stream->GetLong());
    fHeight = TwipsToPixels(stream->GetLong());
    fDrawingMode = static_cast<PictureDrawingMode>(stream->GetByte());
    for (bool* flag : {&fBehind, &fFixedSize, &fLocked})
        *flag = stream->GetByte() != 0;
    fHOffset = TwipsToPixels(stream->GetLong());
    fVOffset = TwipsToPixels(stream->GetLong());

    // The size read above stands, because SetImage changes only the original size. For a bound
    // picture it lasts until DoCompute, or longer if fFixedSize is set.
    if (stream->GetLong() == kHostObjectFollows)
        fSource = std::make_unique<VEngineObject>(stream);
    else
        SetImage(AsImage(stream->GetValue()));
}

tbPicture::~tbPicture() = default;

void tbPicture::ToStream(VStream* stream) const
{
    stream->PutWord(kVersion);
    stream->PutLong(fColumn);
    stream->PutLong(fRow);
    // The getters give whole pixels, so a fraction held in fWidth or fHeight isn't stored.
    PutTwips(stream, GetWidth());
    PutTwips(stream, GetHeight());
    stream->PutByte(static_cast<uint8_t>(fDrawingMode));
    for (const bool flag : {fBehind, fFixedSize, fLocked})
        stream->PutByte(flag);
    PutTwips(stream, GetHOffset());
    PutTwips(stream, GetVOffset());

    // A bound picture stores its source but not its image. With neither, an empty kind is written,
    // since the constructor reads a value after kImageFollows.
    stream->PutLong(fSource ? kHostObjectFollows : kImageFollows);
    if (fSource)
        fSource->WriteToStream(stream);
    else if (fImage)
        stream->PutValue(*fImage, true);
    else
        stream->PutLong(kValueEmpty);
}

void tbPicture::TakeOriginalSize()
{
    fWidth = fOriginalWidth;
    fHeight = fOriginalHeight;
}

void tbPicture::SetEngineObject(std::unique_ptr<VEngineObject> source)
{
    fSource = std::move(source);
}

void tbPicture::DoCompute(const tbTabulon& view)
{
    // The expression may call a method that has the document recomputed.
    const std::shared_ptr<VEngineObject> source = fSource;
    // The source is tested first, so that the flag is set only when the guard below will clear it.
    // A nested call finds it set and leaves at once.
    if (!source || std::exchange(fComputing, true))
        return;
    const auto finish = [](bool* computing) { *computing = false; };
    // Clears the flag on leaving, after an exception too. It writes to a member, so the picture
    // must outlive the evaluation.
    const std::unique_ptr<bool, decltype(finish)> guard(&fComputing);

    SetImage(view.MayEvaluate(*source) ? AsImage(source->RunAndGetValue()) : nullptr);
    // A picture stretched to 300 x 150 returns to 200 x 100 if that is the image's size.
    if (!fFixedSize)
        TakeOriginalSize();
}

/// Losing its image, a picture keeps the size of the last one, and so stays within the mouse's reach.
void tbPicture::SetImage(std::unique_ptr<VImageData> image)
{
    fImage = std::move(image);
    if (fImage) {
        // An image 40000 pixels wide counts as 32767.
        fOriginalWidth = Saturate<int16_t>(fImage->GetWidth());
        fOriginalHeight = Saturate<int16_t>(fImage->GetHeight());
    }
}
