// The floating pictures of a document. Later ones lie on top, and positions count from 1. Points are in the grid's
// scaled coordinates.
#pragma once

#include "model/pictures/tbPicture.h"

#include <vector>

class VRegion;

class tbPictureList : public VObject {
public:
    /// The painting passes in which pictures are drawn.
    static constexpr int16_t kPassBehind = 1;
    static constexpr int16_t kPassInFront = 3;

    int32_t GetCount() const { return static_cast<int32_t>(fPictures.size()); }
    auto begin() const { return fPictures.begin(); }
    auto end() const { return fPictures.end(); }
    /// Null when there is no such position.
    tbPicture* GetNth(int32_t position) const;
    void Add(std::unique_ptr<tbPicture> picture) { fPictures.push_back(std::move(picture)); }
    void Add(std::shared_ptr<tbPicture> picture) { fPictures.push_back(std::move(picture)); }
    /// False when there is no such position.
    bool DeleteNth(int32_t position);
    void Destroy() { fPictures.clear(); }

    void ToStream(VStream* stream) const;
    /// Appends, up to the stream's first error, and asks the host for the images of the view; without a view the
    /// pictures of expressions stay without images. Throws kNewerVersion, and kDamagedDocument for a picture anchored
    /// before the first column or row.
    void FromStream(VStream* stream, const tbTabulon* view);

    void InsertRows(int32_t first, int32_t count);
    void InsertCols(int32_t first, int32_t count);
    void DelRows(int32_t first, int32_t count);
    void DelCols(int32_t first, int32_t count);
    void DoCompute(const tbTabulon& view);
    /// Without `all`, only the selected pictures.
    void DoFreezeReferences(bool all);
    void GetLastPrintableCell(const tbTabulon& view, int32_t& column, int32_t& row, const VCellRange* range) const;

    /// Draws the pictures of the pass that meet the area and, if there is one, the region.
    void DoPaint(const tbTabulon& view, VPainter* painter, const VRegion* region, const VRect& area, bool drawSelection,
                 int16_t pass, bool scaled) const;
    /// The topmost picture under the point, or null. Only a selected picture that isn't locked has handles.
    std::shared_ptr<tbPicture> FindPicture(const tbTabulon& view, const VPoint& point, PictureHandle& handle) const;
    /// Sets the cursor, and answers true, over a picture that isn't locked.
    bool FindCursor(const tbTabulon& view, const VPoint& point, CursorID& cursor) const;

    int32_t CountSelected() const;
    /// Null when none is selected.
    tbPicture* GetFirstSelected() const;
    /// Locked ones too.
    void SelectAll();
    /// Leaves only `keep` selected, and selects it unless it is locked. True when anything changed.
    bool DeSelectAll(tbPicture* keep = nullptr);
    /// By scaled pixels.
    void MoveSelected(tbTabulon& view, int32_t dx, int32_t dy);
    /// The anchor of the first becomes the current cell. False when none was selected.
    bool DeleteSelected(tbTabulon& view);

    // The mouse: sheetview/pictures/PictureClicks.cpp. Clicks are in the strip's content coordinates.

    /// Selects, moves, resizes or edits the picture under the click. True when it took the click.
    bool DoClic(tbTabulon& view, VCellScrolledView* strip, const VClic& clic);
    void MoveSelectedByClic(tbTabulon& view, VCellScrolledView* strip, const VClic& clic);

private:
    /// Shared, because a host method that runs while a picture is at work may remove it.
    std::vector<std::shared_ptr<tbPicture>> fPictures;
};
