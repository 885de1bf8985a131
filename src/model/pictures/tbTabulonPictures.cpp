// The document's side of its floating pictures.
#include "graphics/images/VImageData.h"
#include "host/language/VEngineObject.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"

tbPictureList& tbTabulon::GetPictureList() const
{
    return *fPictures;
}

int32_t tbTabulon::PasteImage(int32_t column, int32_t row, std::unique_ptr<VImageData> image)
{
    return AddPicture(std::make_unique<tbPicture>(column, row, std::move(image)));
}

int32_t tbTabulon::PasteImage(int32_t column, int32_t row, std::unique_ptr<VEngineObject> source)
{
    auto picture = std::make_unique<tbPicture>(column, row, std::move(source));
    // The picture is computed while this method still owns it alone, so if that throws, the
    // picture is destroyed and this method has added nothing to the list.
    picture->DoCompute(*this);
    return AddPicture(std::move(picture));
}

int32_t tbTabulon::AddPicture(std::unique_ptr<tbPicture> picture)
{
    fPictures->Add(std::move(picture));
    NotePicturesChanged();
    return fPictures->GetCount();
}

bool tbTabulon::DeleteNthPicture(int32_t position)
{
    // A position that the list refuses returns before the note, so a deletion that removes nothing
    // neither marks the document dirty nor asks for a redraw.
    if (!fPictures->DeleteNth(position))
        return false;
    NotePicturesChanged();
    return true;
}

void tbTabulon::NotePicturesChanged()
{
    SetDirtyDocument(true);
    CheckRedraw();
}
