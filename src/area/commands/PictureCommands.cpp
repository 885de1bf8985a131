// The commands for floating pictures, which go by their position in the document's list, and for a picture of a range.

#include "area/tbAreaCommandContext.h"
#include "graphics/images/VPictData.h"
#include "host/VEngine.h"
#include "host/engine/HostPictures.h"
#include "host/language/VEngineObject.h"
#include "model/pictures/tbPictureList.h"

namespace {

using enum TBLanguageErrorKind;

// The numbers are the values callers pass in. They run from 0 to 11 without a gap, and
// CheckProperty tests just the two ends, so a property added after kLocked also needs that upper
// bound moved.
enum class Property : int32_t {
    kColumn = 0,
    kRow = 1,
    kHOffset = 2,
    kVOffset = 3,
    kOriginalWidth = 4,
    kOriginalHeight = 5,
    kWidth = 6,
    kHeight = 7,
    kBehind = 8,
    kDrawingMode = 9,
    kFixedSize = 10,
    kLocked = 11,
};

// The cast comes before the test, which is well defined because the enum has int32_t beneath it:
// -1 and 12 are kept as they are and then fail the comparison with kBadProperty.
Property CheckProperty(const tbAreaCommandContext& view, int32_t number)
{
    const auto property = static_cast<Property>(number);
    view.Require(property >= Property::kColumn && property <= Property::kLocked, kBadProperty);
    return property;
}

// The reference is to the picture in the document's own list, so a setter called on it changes the
// document. Require must not return when the test fails, since the pointer is dereferenced right
// after it.
tbPicture& CheckPicture(const tbAreaCommandContext& view, int32_t number)
{
    tbPicture* picture = view->GetPictureList().GetNth(number);
    view.Require(picture != nullptr, kBadPictureNumber);
    return *picture;
}

// The number is compared as an integer with the first and last mode, and becomes a
// PictureDrawingMode after it has passed.
PictureDrawingMode CheckDrawingMode(const tbAreaCommandContext& view, int32_t mode)
{
    view.Require(mode >= static_cast<int32_t>(PictureDrawingMode::kTopLeft)
                     && mode <= static_cast<int32_t>(PictureDrawingMode::kFitCentered),
                 kBadDrawingMode);
    return static_cast<PictureDrawingMode>(mode);
}

/// An anchor is a real column or row, never an open bound.
int32_t CheckAnchor(const tbAreaCommandContext& view, int32_t line, int32_t count, TBLanguageErrorKind error)
{
    view.Require(line >= 1 && line <= count, error);
    return line;
}

} // namespace

// The picture goes to the current cell and comes from one of three sources, tried in this order: a
// field, an expression, the image itself. A field wins over an expression, and an expression over
// an image, when several are given.
int32_t tbPackage::tbAddPicture(AreaRef area, platform::Handle image, const VString& expression, int16_t table,
                                int16_t field)
{
    const tbAreaCommandContext view(this, area);
    int32_t column, row;
    view->GetCurrentCell(column, row);

    // One non-zero number is enough to choose the field, so a table given without a field is
    // looked up and judged by its kind instead of falling through to the expression.
    if (table != 0 || field != 0) {
        const TypeKind kind = gEngine->GetFieldKind(table, field);
        view.Require(kind != TypeKind::kUnknown, kUnknownField);
        view.Require(kind == TypeKind::kPictureField, kBadFieldType);
        return view->PasteImage(column, row, std::make_unique<VEngineObject>(table, field, false));
    }
    if (!expression.IsEmpty())
        return view->PasteImage(column, row, std::make_unique<VEngineObject>(expression));

    // The handle ends in a trailer that is not picture data. One that holds just the trailer
    // leaves a size of 0 and is refused before the image is read.
    const int32_t size = platform::GetHandleSize(image) - wire::kPictureTrailerSize;
    view.Require(size > 0, kEmptyPicture);
    return view->PasteImage(column, row, std::make_unique<VPictData>(*image, size));
}

void tbPackage::tbRemovePicture(AreaRef area, int32_t number)
{
    const tbAreaCommandContext view(this, area);
    // There is no lookup beforehand: the result of the deletion tells whether the number was good,
    // and a bad one raises kBadSelector.
    view.Require(view->DeleteNthPicture(number), kBadSelector);
}

// The result is a new host picture made from the stored image, and the OwnedHandle carries its
// ownership to the caller. A picture in the list may have no image, which is an error here and not
// an empty result.
platform::OwnedHandle tbPackage::tbGetPicture(AreaRef area, int32_t number)
{
    const tbAreaCommandContext view(this, area);
    const VImageData* image = CheckPicture(view, number).GetImage();
    view.Require(image != nullptr, kEmptyPicture);
    return platform::OwnedHandle(NewHostPicture(*image));
}

void tbPackage::tbSetPictureProperty(AreaRef area, int32_t number, int32_t property, int32_t value)
{
    using enum Property;
    const tbAreaCommandContext view(this, area);
    const Property checked = CheckProperty(view, property);
    // Both original sizes can be read through tbGetPictureProperty but not set. They are refused
    // before the picture is looked up.
    view.Require(checked != kOriginalWidth && checked != kOriginalHeight, kBadProperty);
    tbPicture& picture = CheckPicture(view, number);

    const auto pixels = static_cast<int16_t>(value);
    switch (checked) {
    // The anchor is checked while the argument is evaluated, so a column outside the grid raises
    // its error before the setter runs and the picture stays where it was.
    case kColumn: picture.SetCellColumn(CheckAnchor(view, value, view->GetCellColCount(), kBadColumn)); break;
    case kRow: picture.SetCellRow(CheckAnchor(view, value, view->GetCellRowCount(), kBadRow)); break;
    case kHOffset: picture.SetHOffset(pixels); break;
    case kVOffset: picture.SetVOffset(pixels); break;
    case kWidth: picture.SetWidth(pixels); break;
    case kHeight: picture.SetHeight(pixels); break;
    case kBehind: picture.SetBehind(value != 0); break;
    case kDrawingMode: picture.SetDrawingMode(CheckDrawingMode(view, value)); break;
    case kFixedSize: picture.SetFixedSize(value != 0); break;
    case kLocked: picture.SetLocked(value != 0); break;
    // Already refused above; they are listed so that the switch names the whole enum.
    case kOriginalWidth:
    case kOriginalHeight: break;
    }
    view->CheckRedraw();
}

int32_t tbPackage::tbGetPictureProperty(AreaRef area, int32_t number, int32_t property)
{
    using enum Property;
    const tbAreaCommandContext view(this, area);
    const Property checked = CheckProperty(view, property);
    const tbPicture& picture = CheckPicture(view, number);
    switch (checked) {
    case kColumn: return picture.GetCellColumn();
    case kRow: return picture.GetCellRow();
    case kHOffset: return picture.GetHOffset();
    case kVOffset: return picture.GetVOffset();
    case kOriginalWidth: return picture.GetOriginalWidth();
    case kOriginalHeight: return picture.GetOriginalHeight();
    case kWidth: return picture.GetWidth();
    case kHeight: return picture.GetHeight();
    case kBehind: return picture.IsBehind();
    case kDrawingMode: return static_cast<int32_t>(picture.GetDrawingMode());
    case kFixedSize: return picture.IsFixedSize();
    case kLocked: return picture.IsLocked();
    }
    // Not reached for a checked property, as the switch returns for all twelve; it gives the
    // function a value on its formal last path.
    return 0;
}

platform::OwnedHandle tbPackage::tbCreatePicture(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                                 int16_t toLastCell)
{
    const tbAreaCommandContext view(this, area);
    view->CheckColumn(left);
    view->CheckRow(top);
    // Both ends are inclusive: right equal to left is one column, and right below left is refused.
    view.Require(right >= left && right <= view->GetCellColCount(), kBadColumn);
    view.Require(bottom >= top && bottom <= view->GetCellRowCount(), kBadRow);
    // This follows the checks, so the caller's right and bottom must be valid even when the last
    // printable cell is asked for.
    if (toLastCell != 0)
        view->GetLastPrintableCell(right, bottom);

    // A range that gives no image returns an empty handle and raises no error.
    const auto image = view->GetRangeImage({left, top, right, bottom});
    return platform::OwnedHandle(image ? NewHostPicture(*image) : nullptr);
}
