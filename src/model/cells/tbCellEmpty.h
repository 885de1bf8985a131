// A cell without content, kept for its style or for the control that is attached to it.
#pragma once

#include "model/cells/tbCellData.h"

class tbCellEmpty final : public tbCellData {
public:
    static constexpr OSType kTag = FourCC("EMPT");
    /// The kind of every frame that is an in-cell control.
    static constexpr OSType kControlKind = FourCC("TBCC");

    explicit tbCellEmpty(tbStyleObject* style = nullptr) { SetStyle(style); }
    tbCellEmpty(int32_t column, int32_t row, VStream* stream);

    std::unique_ptr<tbCellData> Clone() const override { return std::make_unique<tbCellEmpty>(*this); }
    void ToStream(VStream* stream) const override;
    bool IsEmpty() const override { return true; }
    bool IsAControl(const tbTabulon& view) const override;
    void DoPaintCell(tbTabulon& view, const tbCellPaint& paint) override;
};
