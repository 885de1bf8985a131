// Whatever the host asks or tells its user goes through one responder: windows for a person, a script, a test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace workbench {

/// Texts are UTF-8. This base stands for an absent user: it prints alerts on standard error and declines the rest.
class Responder {
public:
    struct Question {
        std::string prompt;
        std::string answer;      ///< What the entry starts with.
        std::string acceptTitle; ///< Empty for the usual title.
        std::string cancelTitle;
    };

    /// In the coordinates of the current window.
    struct Tip {
        std::string text; ///< Empty takes the tip away.
        int32_t left, top, right, bottom;
        int32_t x, y; ///< Where it points.
    };

    struct FieldChoice {
        int16_t table;
        int16_t field;
        std::string tableName;
        std::string fieldName;
    };

    virtual ~Responder() = default;

    virtual void Alert(const std::string& text);
    virtual bool Confirm(const std::string& /*text*/) { return false; }
    virtual std::optional<std::string> Request(const Question&) { return std::nullopt; }
    virtual void ShowTip(const Tip&) {}

    /// The position in `choices`, which are grouped by table, of the field picked from a pop-up at (x, y).
    virtual std::optional<size_t> ChooseField(const std::vector<FieldChoice>& /*choices*/, int32_t /*x*/, int32_t /*y*/)
    {
        return std::nullopt;
    }

    /// The host's own editors, on a table in true numbering. The first two act on its selection themselves.
    virtual void EditQuery(int16_t /*table*/) {}
    virtual void EditSort(int16_t /*table*/) {}
    virtual std::optional<std::string> EditFormula(int16_t /*table*/, const std::string& /*formula*/)
    {
        return std::nullopt;
    }
    /// The quick-report editor works on a report's definition, in the text form that `Reports` reads and writes.
    virtual std::optional<std::string> EditReport(int16_t /*table*/, const std::string& /*definition*/)
    {
        return std::nullopt;
    }
};

} // namespace workbench
