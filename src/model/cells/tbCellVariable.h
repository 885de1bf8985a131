// A cell that shows a variable of the host. One that the view doesn't allow is neither read nor written.
#pragma once

#include "model/cells/tbCellLinked.h"

class tbCellVariable final : public tbCellLinked {
public:
    static constexpr OSType kTag = FourCC("VAR4");

    /// The name's prefix gives the scope.
    tbCellVariable(int32_t column, int32_t row, const VString& name);
    tbCellVariable(int32_t column, int32_t row, VStream* stream);

    /// Without its prefix.
    const VString& GetVarName() const { return fName; }
    wire::EngineVarRange GetVarRange() const { return fRange; }

    std::unique_ptr<tbCellData> Clone() const override { return std::make_unique<tbCellVariable>(*this); }
    void ToStream(VStream* stream) const override;
    bool IsAVariable() const override { return true; }

    ValueKind GetValueKind(tbTabulon& view, int32_t column, int32_t row) override;
    std::unique_ptr<VValue> GetValueClone(tbTabulon& view, int32_t column, int32_t row) override;
    bool GetValueReal(double& real, tbTabulon& view, int32_t column, int32_t row) override;
    bool GetEditString(VString& text, tbTabulon& view, int32_t column, int32_t row) override;
    void GetDisplayString(VString& text, tbTabulon& view, int32_t column, int32_t row, const tbStyle& style) override;
    void DoPaintCell(tbTabulon& view, const tbCellPaint& paint) override;

    bool SetValue(tbTabulon& view, std::unique_ptr<VValue> value) override;
    VText GetRefString(bool longForm) const override;
    void StartNotifying(ISheetArea* area, wire::NotifierCallback callback) override;
    /// Whether the view may read and write the variable.
    bool IsAllowedIn(const tbTabulon& view) const;

private:
    bool Read(const tbTabulon& view, wire::VariableBlock& variable) const;

    VStr<31> fName;
    wire::EngineVarRange fRange{};
};
