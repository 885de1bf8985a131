// A linked column whose values a host method computes: at each load of a block of rows, the method fills a process
// array for the block, and the column takes the array's data as its entry of the block. It is never edited nor
// sorted, and has no notifier: it follows the range's loads.
#pragma once

#include "host/language/VEngineCallback.h"
#include "model/linked/tbLinkedColumn.h"

class tbLinkedCallBackColumn final : public tbLinkedColumn {
public:
    tbLinkedCallBackColumn(int32_t column, TypeKind resultType, const VString& method);
    explicit tbLinkedCallBackColumn(VStream* stream);
    tbLinkedCallBackColumn(const tbLinkedCallBackColumn& other);

    /// The host array that the method fills for a result type, and its name; false for a type without one.
    static bool GetResultArray(TypeKind resultType, TypeKind& arrayType, const char*& name);

    bool IsCallBack() const override { return true; }
    int16_t GetComputedIndex() const { return fComputedIndex; }
    const VString& GetMethod() const { return fMethod.GetMethod(); }

    std::unique_ptr<VValue> GetRowValue(tbTabulon& view, int32_t row, tbLinkedRange& range) override;
    bool GetRowReal(double& real, tbTabulon& view, int32_t row, tbLinkedRange& range) override;
    void GetRowDisplayString(VString& text, tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, int32_t row,
                             const tbStyle& style) override;
    bool IsLocked(const tbTabulon&, int32_t, tbLinkedRange&) override { return true; }
    void DoPaintCell(tbTabulon& view, tbLinkedRange& range, int32_t row, const tbCellPaint& paint) override;
    int32_t GetRowMinWidth(tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, tbColHeader& header, int32_t row,
                           VPainter* painter, const tbStyle& style) override;
    void DoAddColumn(tbLinkedRange& range) override;
    void Compute(tbTabulon& view, tbRowBlock& block, int32_t first, int32_t count) override;

    bool GetReals(tbTabulon& view, VArrayReal& reals, int32_t first, int32_t last) override;
    bool GetSum(tbTabulon& view, double& sum, int32_t first, int32_t last) override;
    bool GetMin(tbTabulon& view, double& minimum, int32_t first, int32_t last) override;
    bool GetMax(tbTabulon& view, double& maximum, int32_t first, int32_t last) override;

    void ToStream(VStream* stream) const override;
    TypeKind GetTypeKind() override { return fResultType; }
    ValueKind GetElemValueKind() override;
    bool CanBeSorted(bool) override { return false; }
    std::unique_ptr<tbLinkedColumn> Clone() const override;
    void GetRefString(VString& text) const override { text = fMethod.GetMethod(); }

    void DoDisposeLinkedData(tbLinkedRange& range) override;

private:
    enum class Aggregate { kReals, kSum, kMin, kMax };

    bool Aggregate(Aggregate which, tbTabulon& view, double* result, VArrayReal* reals, int32_t first, int32_t last);

    int16_t fComputedIndex = 0;
    TypeKind fResultType;
    VEngineCallback fMethod;
    int32_t fComputing = 0;
};
