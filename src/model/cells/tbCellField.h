// A cell that shows a field of its table's current record.
#pragma once

#include "model/cells/tbCellLinked.h"

class tbCellField final : public tbCellLinked {
public:
    static constexpr OSType kTag = FourCC("FILD");

    tbCellField(int32_t column, int32_t row, int16_t table, int16_t field);
    tbCellField(int32_t column, int32_t row, VStream* stream);

    int16_t GetTable() const { return fTable; }
    int16_t GetField() const { return fField; }

    std::unique_ptr<tbCellData> Clone() const override { return std::make_unique<tbCellField>(*this); }
    void ToStream(VStream* stream) const override;
    bool IsAField() const override { return true; }
    bool IsLocked() const override;

    ValueKind GetValueKind(tbTabulon& view, int32_t column, int32_t row) override;
    std::unique_ptr<VValue> GetValueClone(tbTabulon& view, int32_t column, int32_t row) override;
    bool GetValueReal(double& real, tbTabulon& view, int32_t column, int32_t row) override;
    bool GetEditString(VString& text, tbTabulon& view, int32_t column, int32_t row) override;

    /// Refuses a value that the field's type can't hold, and any value while the table has no current record.
    TBLanguageErrorKind CheckValue(const VValue* value) const override;
    bool SetValue(tbTabulon& view, std::unique_ptr<VValue> value) override;
    VText GetRefString(bool longForm) const override;
    void StartNotifying(ISheetArea* area, wire::NotifierCallback callback) override;

private:
    int16_t fTable = 0;
    int16_t fField = 0;
};
