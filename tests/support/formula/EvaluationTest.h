// A sheet with a value of every kind in column A, and a short notation for results.
#pragma once

#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "model/cells/tbCellValue.h"
#include "tests/support/formula/FormulaCellTest.h"

#include <cstdio>

// Formulas are placed in the sheet, evaluated there and described as short strings, so that a
// table of cases can compare both the kind and the value of a result.
class EvaluationTest : public FormulaCellTest {
protected:
    using Cases = std::initializer_list<std::pair<const char*, const char*>>;

    EvaluationTest()
    {
        // A1 stays empty.
        Put("A2", VLong(7));
        Put("A3", VReal(2.5));
        Put("A4", VHour(3600));
        Put("A5", VDate({28, 2, 2001}));
        Put("A6", VText("abcb"));
        // One minute past midnight on 1 March 2001, held as seconds; Describe gives
        // "1/3/2001+60s".
        Put("A7", VLong8(VDate({1, 3, 2001}).GetSecondsSinceYear0() + 60));
        Put("A8", VBoolean(true));
        Place("=1/0", At("A9"));
    }

    void Put(const char* cell, const VValue& value)
    {
        // The cell gets a clone, because callers pass temporaries.
        sheet.SetCellData(At(cell).fColumn, At(cell).fRow, std::make_unique<tbCellValue>(value.Clone()));
    }

    /// "2.5", "long 7", "3600s", "28/2/2001", "1/3/2001+60s", "'text'", "true", "empty" or "#19".
    std::string Result(std::string_view formula, const char* where = "H5")
    {
        // The default cell lies outside column A, so a formula placed there leaves the prepared
        // values alone. Each call replaces the formula of the call before.
        const tbCell cell = At(where);
        tbCellFormula& placed = Place(formula, cell);
        const VValue* value = placed.GetValue(sheet, cell.fColumn, cell.fRow);
        // No value means that the evaluation failed, and the formula's last error is shown
        // instead.
        return value ? Describe(*value) : "#" + std::to_string(placed.GetLastError());
    }

    void ExpectResults(Cases cases)
    {
        for (const auto& [formula, result] : cases)
            EXPECT_EQ(Result(formula), result) << formula;
    }

private:
    static std::string Describe(const VValue& value)
    {
        // Kinds without a case of their own fall through to this text.
        char text[40] = "empty";
        VDate date;
        switch (value.GetValueKind()) {
        case kValueString: return "'" + static_cast<const VString&>(value).ToUTF8() + "'";
        case kValueBoolean: return value.GetBoolean() ? "true" : "false";
        case kValueLong: return "long " + std::to_string(value.GetLong());
        case kValueHour: return std::to_string(value.GetLong()) + "s";
        case kValueLong8:
            date.FromSecondsSinceYear0(value.GetLong8());
            // The date part goes through the kValueDate case below, and the remainder is the time
            // within the day.
            return Describe(date) + "+" + std::to_string(value.GetLong8() % kSecondsPerDay) + "s";
        case kValueDate:
            value.ToDate(*date.GetPointer());
            std::snprintf(text, sizeof text, "%d/%d/%d", date.GetDay(), date.GetMonth(), date.GetYear());
            return text;
        // Ten digits absorb rounding noise, so 0.1 + 0.2 reads "0.3".
        case kValueReal: std::snprintf(text, sizeof text, "%.10g", value.GetReal()); return text;
        default: return text;
        }
    }
};
