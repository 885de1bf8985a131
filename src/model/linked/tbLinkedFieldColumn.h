// A linked column that shows one field for every record of the master table's current selection. It reads its
// rows from the range's row cache, writes edits back to the row's record, and watches the field.
#pragma once

#include "model/linked/tbLinkedColumn.h"

struct tbLinkedRowEntry;

class tbLinkedFieldColumn final : public tbLinkedColumn {
public:
    tbLinkedFieldColumn(int16_t masterTable, int32_t column, int16_t table, int16_t field);
    explicit tbLinkedFieldColumn(VStream* stream);
    tbLinkedFieldColumn(const tbLinkedFieldColumn& other);

    bool IsField() const override { return true; }
    int16_t GetTable() const override { return fTable; }
    int16_t GetField() const override { return fField; }
    int16_t GetMasterTable() const { return fMasterTable; }
    int16_t GetRequestIndex() const { return fRequestIndex; }

    std::unique_ptr<VValue> GetRowValue(tbTabulon& view, int32_t row, tbLinkedRange& range) override;
    bool GetRowReal(double& real, tbTabulon& view, int32_t row, tbLinkedRange& range) override;
    void GetRowDisplayString(VString& text, tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, int32_t row,
                             const tbStyle& style) override;
    /// Makes the row's record current to find out, and leaves it so.
    bool IsLocked(const tbTabulon& view, int32_t row, tbLinkedRange& range) override;
    /// Writes the row's record, and writes nothing when that record can't be made current.
    /// Also refuses a row whose record can't be made current.
    TBLanguageErrorKind CheckRowValue(const VValue* value, int32_t row, tbLinkedRange& range) override;
    void SetRowValue(std::unique_ptr<VValue> value, int32_t row, tbLinkedRange& range) override;
    void DoPaintCell(tbTabulon& view, tbLinkedRange& range, int32_t row, const tbCellPaint& paint) override;
    int32_t GetRowMinWidth(tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, tbColHeader& header, int32_t row,
                           VPainter* painter, const tbStyle& style) override;
    int32_t GetRowCount() override;
    void DoAddColumn(tbLinkedRange& range) override;

    bool GetReals(tbTabulon& view, VArrayReal& reals, int32_t first, int32_t last) override;
    bool GetSum(tbTabulon& view, double& sum, int32_t first, int32_t last) override;
    bool GetMin(tbTabulon& view, double& minimum, int32_t first, int32_t last) override;
    bool GetMax(tbTabulon& view, double& maximum, int32_t first, int32_t last) override;

    void ToStream(VStream* stream) const override;
    TypeKind GetTypeKind() override;
    ValueKind GetElemValueKind() override;
    bool CanBeSorted(bool indexedOnly) override;
    bool CanBeUpdated() override;
    std::unique_ptr<tbLinkedColumn> Clone() const override;
    void GetRefString(VString& text) const override;

    void DoEngineNotify(tbTabulon& view, tbLinkedRange* range) override { TakeChange(view, range); }
    void DoDisposeLinkedData(tbLinkedRange& range) override;
    void StartNotifying(ISheetArea* area, wire::NotifierCallback callback) override;
    void StopNotifying(ISheetArea* area) override { StopListening(area); }

private:
    enum class Aggregate { kReals, kSum, kMin, kMax };

    void TakeTimeFlag();
    /// Goes to the row's record of the selection when it isn't current. False when it isn't current then.
    bool MakeRowCurrent(int32_t row, tbLinkedRange& range) const;
    tbLinkedRowEntry ReadRow(tbTabulon& view, VSplittedPane* pane, int32_t row, tbLinkedRange& range) const;
    bool Aggregate(Aggregate which, tbTabulon& view, double* result, VArrayReal* reals, int32_t first, int32_t last);

    int16_t fRequestIndex = 0;
    int16_t fMasterTable;
    int16_t fTable;
    int16_t fField;
};
