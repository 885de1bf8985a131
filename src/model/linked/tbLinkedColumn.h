// A column of the linked range: it shows data of the host, one element to a row. Its rows count from 1 at the
// range's first row.
#pragma once

#include "core/values/VValue.h"
#include "model/linked/tbLinkedData.h"

class tbColHeader;
class tbStyle;
class VPainter;
class VSplittedPane;

class tbLinkedColumn : public VObject, public tbLinkedData {
public:
    virtual std::unique_ptr<VValue> GetRowValue(tbTabulon& view, int32_t row, tbLinkedRange& range) = 0;
    virtual bool GetRowReal(double& real, tbTabulon& view, int32_t row, tbLinkedRange& range) = 0;
    /// Null stands for an empty value.
    virtual void SetRowValue(std::unique_ptr<VValue> value, int32_t row, tbLinkedRange& range) = 0;
    virtual int32_t GetRowMinWidth(tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, tbColHeader& header,
                                   int32_t row, VPainter* painter, const tbStyle& style)
        = 0;
};
