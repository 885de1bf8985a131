// A linked column that shows a host array, or one row of a two-dimensional array named with a braces expression.
// It reads the array from the host at every use and writes edits into the array's own elements.
#pragma once

#include "core/strings/VString.h"
#include "model/linked/tbLinkedColumn.h"

class tbLinkedArrayColumn final : public tbLinkedColumn {
public:
    /// A prefix of the name gives the scope.
    tbLinkedArrayColumn(int32_t column, const VString& name);
    explicit tbLinkedArrayColumn(VStream* stream);
    tbLinkedArrayColumn(const tbLinkedArrayColumn& other);

    bool IsArray() const override { return true; }
    const VString& GetVarName() const override { return fName; }
    EngineVarRange GetVarRange() const override { return fScope; }

    std::unique_ptr<VValue> GetRowValue(tbTabulon& view, int32_t row, tbLinkedRange& range) override;
    bool GetRowReal(double& real, tbTabulon& view, int32_t row, tbLinkedRange& range) override;
    void GetRowDisplayString(VString& text, tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, int32_t row,
                             const tbStyle& style) override;
    void SetRowValue(std::unique_ptr<VValue> value, int32_t row, tbLinkedRange& range) override;
    void DoPaintCell(tbTabulon& view, tbLinkedRange& range, int32_t row, const tbCellPaint& paint) override;
    int32_t GetRowMinWidth(tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, tbColHeader& header, int32_t row,
                           VPainter* painter, const tbStyle& style) override;
    int32_t GetRowCount() override;

    bool GetReals(tbTabulon& view, VArrayReal& reals, int32_t first, int32_t last) override;
    bool GetSum(tbTabulon& view, double& sum, int32_t first, int32_t last) override;
    bool GetMin(tbTabulon& view, double& minimum, int32_t first, int32_t last) override;
    bool GetMax(tbTabulon& view, double& maximum, int32_t first, int32_t last) override;

    void ToStream(VStream* stream) const override;
    TypeKind GetTypeKind() override;
    std::unique_ptr<tbLinkedColumn> Clone() const override;
    void GetRefString(VString& text) const override;

    /// The next use loads the array and evaluates the braces again.
    void DoEngineNotify(tbTabulon& view, tbLinkedRange* range) override;
    void StartNotifying(ISheetArea* area, wire::NotifierCallback callback) override;
    void StopNotifying(ISheetArea* area) override { StopListening(area); }

    /// The array and the expression in its braces, which the host evaluates.
    bool IsAllowed() const override;
    /// The host's elements as they are now; none for an array that is gone or that the view may not read.
    const tbArrayElements& GetElements() { return _Load(); }

private:
    /// Reads the array as it is now; one that is gone, or that the view may not read, leaves no rows.
    const tbArrayElements& _Load();

    VText fName;     ///< Without the scope prefix; perhaps with a braces part.
    VText fLoadName; ///< The variable: the name without its braces part.
    int32_t fRow2D = -1;
    EngineVarRange fScope = EngineVarRange::kProcess;
    bool fKnown = false; ///< The braces have been evaluated since the last change.
    tbArrayElements fArray;
};
