// A stored reference to something in the host: a field of the current record, or an expression.
#pragma once

#include "core/strings/VString.h"
#include "platform/memory/Handles.h"

#include <memory>

class VEngineObject : public VObject {
public:
    /// An expression that the host can't compile gives a reference without text or value.
    explicit VEngineObject(const VString& expression);
    VEngineObject(int16_t table, int16_t field, bool virtualNumbers);
    explicit VEngineObject(VStream* stream);

    /// True numbers; 0 for an expression.
    void GetTableAndField(int16_t& table, int16_t& field) const;
    void GetExpression(VString& text) const { text = fExpression; }
    /// Asks the host again how it spells the reference.
    void MakeExpression();

    /// The present value, or null. Times, dates and booleans come as text; so do numbers when the reference has a
    /// display format.
    std::unique_ptr<VValue> RunAndGetValue(bool takeOver = true) const;

    /// Data of an unknown form leaves the reference empty, without an error.
    VError ReadFromStream(VStream* stream, OSType tag = 0) override;
    VError WriteToStream(VStream* stream, OSType tag = 0) const override;

private:
    bool IsField() const { return fTable > 0 && fField > 0; }
    void ReadCombinedFormat(VStream* stream);
    void ReadTokens(VStream* stream);
    std::unique_ptr<VValue> Evaluate(bool takeOver) const;
    std::unique_ptr<VValue> Format(std::unique_ptr<VValue> value) const;
    std::unique_ptr<VValue> FormatBoolean(const VValue& value) const;

    int16_t fTable = 0;
    int16_t fField = 0;
    VStr<255> fExpression;
    platform::OwnedHandle fTokens;
    VStr<255> fDisplayFormat;
    HourFormat fHourFormat{};
    DateFormat fDateFormat{};
};
