// A picture that floats over the grid, anchored to a cell. It shows a fixed image, or what a field or an expression of
// the host yields. Offsets and sizes are pixels at scale 1.
#pragma once

#include "graphics/pictures/VPicture.h"
#include "model/pictures/PictureHandles.h"
#include "platform/base/Saturate.h"

#include <memory>

class tbTabulon;
class VCellRange;
class VCellScrolledView;
class VClic;
class VEngineObject;
class VPainter;

class tbPicture : public VObject {
public:
    // The record: tbPicture.cpp

    /// The image may be null.
    tbPicture(int32_t column, int32_t row, std::unique_ptr<VImageData> image);
    /// Without an image until the first DoCompute.
    tbPicture(int32_t column, int32_t row, std::unique_ptr<VEngineObject> source);
    /// Throws kNewerVersion. One bound to the host has its image at the first DoCompute.
    explicit tbPicture(VStream* stream);
    ~tbPicture() override;

    void ToStream(VStream* stream) const;

    int32_t GetCellColumn() const { return fColumn; }
    int32_t GetCellRow() const { return fRow; }
    void SetCellColumn(int32_t column) { fColumn = column; }
    void SetCellRow(int32_t row) { fRow = row; }
    int32_t GetHOffset() const { return Saturate<int32_t>(fHOffset); }
    int32_t GetVOffset() const { return Saturate<int32_t>(fVOffset); }
    int32_t GetWidth() const { return Saturate<int32_t>(fWidth); }
    int32_t GetHeight() const { return Saturate<int32_t>(fHeight); }
    void SetHOffset(int16_t offset) { fHOffset = offset; }
    void SetVOffset(int16_t offset) { fVOffset = offset; }
    void SetWidth(int16_t width) { fWidth = width; }
    void SetHeight(int16_t height) { fHeight = height; }
    int16_t GetOriginalWidth() const { return fOriginalWidth; }
    int16_t GetOriginalHeight() const { return fOriginalHeight; }
    void TakeOriginalSize();

    PictureDrawingMode GetDrawingMode() const { return fDrawingMode; }
    void SetDrawingMode(PictureDrawingMode mode) { fDrawingMode = mode; }
    bool IsBehind() const { return fBehind; }
    void SetBehind(bool behind) { fBehind = behind; }
    bool IsSelected() const { return fSelected; }
    void SetSelected(bool selected) { fSelected = selected; }
    /// The mouse can't select, move or resize a locked picture.
    bool IsLocked() const { return fLocked; }
    void SetLocked(bool locked) { fLocked = locked; }
    /// The size stays when the host yields another image.
    bool IsFixedSize() const { return fFixedSize; }
    void SetFixedSize(bool fixed) { fFixedSize = fixed; }

    /// Either may be null.
    const VImageData* GetImage() const { return fImage.get(); }
    VEngineObject* GetEngineObject() const { return fSource.get(); }
    /// The image stays until the next DoCompute.
    void SetEngineObject(std::unique_ptr<VEngineObject> source);
    /// Asks the host for the image again, if it comes from there and the view allows it; a refused one has none.
    void DoCompute(const tbTabulon& view);
    /// Keeps the present image for good.
    void DoFreezeReferences() { fSource.reset(); }

    // Placement: tbPicturePlacement.cpp

    /// An anchor from `first` on moves by the count, though never below 1.
    void InsertRows(int32_t first, int32_t count);
    void InsertCols(int32_t first, int32_t count);
    void DelRows(int32_t first, int32_t count);
    void DelCols(int32_t first, int32_t count);

    void GetPos(const tbTabulon& view, int32_t& x, int32_t& y, bool scaled) const;
    void GetCoords(const tbTabulon& view, VRect& rect, bool scaled) const;
    VRect GetCoords(const tbTabulon& view, bool scaled) const;
    /// Anchors the picture anew. Some of it always stays on the sheet.
    void FromRect(const tbTabulon& view, const VRect& rect, bool scaled);
    /// Raises the column and the row to those under the picture's far corner, unless its anchor is beyond the range.
    void GetLastPrintableCell(const tbTabulon& view, int32_t& column, int32_t& row, const VCellRange* range) const;
    static PictureHandle FindHandle(const VRect& rect, const VPoint& point);

    // Drawing: tbPictureDrawing.cpp

    /// The image, or a crossed frame while the view hides it. Without an image, nothing.
    void DrawPicture(const tbTabulon& view, VPainter* painter, bool scaled) const;
    void DrawPictSelection(const tbTabulon& view, VPainter* painter) const;

    // The mouse: sheetview/pictures/PictureClicks.cpp

    void ResizeByClic(tbTabulon& view, VCellScrolledView* strip, const VClic& clic, PictureHandle handle);

private:
    void SetImage(std::unique_ptr<VImageData> image);
    void DrawImage(VPainter& painter, const VRect& rect, double scale, bool scaled) const;

    int32_t fColumn = 0;
    int32_t fRow = 0;
    double fHOffset = 0;
    double fVOffset = 0;
    double fWidth = 0;
    double fHeight = 0;
    int16_t fOriginalWidth = 0;
    int16_t fOriginalHeight = 0;
    std::unique_ptr<VImageData> fImage;
    std::shared_ptr<VEngineObject> fSource; ///< Shared with its evaluation, during which the host may drop it.
    PictureDrawingMode fDrawingMode = PictureDrawingMode::kStretched;
    bool fBehind = false;
    bool fSelected = false;
    bool fLocked = false;
    bool fFixedSize = false;
    bool fComputing = false;
};
