// A cell that shows live data of the host. While it is in the grid, it listens for that data's changes.
#pragma once

#include "core/strings/VString.h"
#include "model/LanguageError.h"
#include "model/cells/tbCellData.h"
#include "model/linked/tbLinkedData.h"

class tbCellLinked : public tbCellData, public tbLinkedData {
public:
    int32_t GetColumn() const { return fColumn; }
    int32_t GetRow() const { return fRow; }

    /// Writes to the host; null stands for an empty value. False when the view doesn't allow it.
    virtual bool SetValue(tbTabulon& view, std::unique_ptr<VValue> value) = 0;
    /// Why the host would not take the value, before anything is written; kNone when it would.
    virtual TBLanguageErrorKind CheckValue(const VValue*) const { return TBLanguageErrorKind::kNone; }
    /// The host's name of the data. The long form uses the numbering that the host's user sees.
    virtual VText GetRefString(bool longForm) const = 0;

    bool IsLinked() const override { return true; }
    bool WatchesLines() const override { return true; }
    void GetDisplayString(VString& text, tbTabulon& view, int32_t column, int32_t row, const tbStyle& style) override;
    void ToVariable(wire::VariableBlock& variable, tbTabulon& view) override;
    void DoPaintCell(tbTabulon& view, const tbCellPaint& paint) override;

    void DoAttach(VCellView& view, int32_t column, int32_t row) override;
    void DoDetach(VCellView& view, int32_t column, int32_t row) override;
    void DelCols(tbTabulon&, int32_t column, int32_t row, int32_t, int32_t) override { MoveTo(column, row); }
    void DelRows(tbTabulon&, int32_t column, int32_t row, int32_t, int32_t) override { MoveTo(column, row); }
    void InsertCols(tbTabulon&, int32_t column, int32_t row, int32_t, int32_t) override { MoveTo(column, row); }
    void InsertRows(tbTabulon&, int32_t column, int32_t row, int32_t, int32_t) override { MoveTo(column, row); }

    void DoEngineNotify(tbTabulon& view, tbLinkedRange* range) override;
    void StopNotifying(ISheetArea* area) override;
    LinkedDataKind GetDataKind() const override { return LinkedDataKind::kCell; }

protected:
    tbCellLinked(int32_t column, int32_t row)
        : fColumn(column)
        , fRow(row)
    {
    }

private:
    void MoveTo(int32_t column, int32_t row)
    {
        fColumn = column;
        fRow = row;
    }

    int32_t fColumn;
    int32_t fRow;
};
