// A column of the linked range: it shows data of the host, one element to a row. Its rows count from 1 at the
// range's first row.
#pragma once

#include "core/values/VValue.h"
#include "model/linked/tbLinkedData.h"
#include "wire/VariableBlock.h"

class tbColHeader;
class tbStyle;
class VArrayReal;
class VPainter;
class VSplittedPane;
struct tbCellPaint;

class tbLinkedColumn : public VObject, public tbLinkedData {
public:
    bool IsArray() const;
    bool IsField() const;
    /// Of an array column; the name has no prefix.
    const VString& GetVarName() const;
    wire::EngineVarRange GetVarRange() const;
    /// Of a field column.
    int16_t GetTable() const;
    int16_t GetField() const;

    virtual std::unique_ptr<VValue> GetRowValue(tbTabulon& view, int32_t row, tbLinkedRange& range) = 0;
    virtual bool GetRowReal(double& real, tbTabulon& view, int32_t row, tbLinkedRange& range) = 0;
    virtual bool IsLocked(const tbTabulon&, int32_t /*row*/, tbLinkedRange&) { return false; }
    /// Null stands for an empty value.
    virtual void SetRowValue(std::unique_ptr<VValue> value, int32_t row, tbLinkedRange& range) = 0;
    virtual void DoPaintCell(tbTabulon& view, tbLinkedRange& range, int32_t row, const tbCellPaint& paint) = 0;
    virtual int32_t GetRowMinWidth(tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, tbColHeader& header,
                                   int32_t row, VPainter* painter, const tbStyle& style) = 0;

    // Over the rows from `first` to `last`; false when the column holds no numbers. GetReals appends.

    virtual bool GetReals(tbTabulon& view, VArrayReal& reals, int32_t first, int32_t last) = 0;
    virtual bool GetSum(tbTabulon& view, double& sum, int32_t first, int32_t last) = 0;
    virtual bool GetMin(tbTabulon& view, double& minimum, int32_t first, int32_t last) = 0;
    virtual bool GetMax(tbTabulon& view, double& maximum, int32_t first, int32_t last) = 0;
};
