// A responder for tests.
#pragma once

#include "workbench/host/Responder.h"

#include <deque>

namespace test {

/// Keeps what the user is shown, and gives the answers that were queued. With none left, it declines.
struct ScriptedUser : workbench::Responder {
    void Alert(const std::string& text) override { shown.push_back(text); }
    bool Confirm(const std::string& text) override;
    std::optional<std::string> Request(const Question& question) override;
    void ShowTip(const Tip& tip) override { tips.push_back(tip); }
    /// Picks the field whose name is the next answer.
    std::optional<size_t> ChooseField(const std::vector<FieldChoice>& choices, int32_t, int32_t) override;
    std::optional<std::string> EditFormula(int16_t, const std::string& formula) override;
    /// Shown the definition; the answer is the new one.
    std::optional<std::string> EditReport(int16_t, const std::string& definition) override;

    std::vector<std::string> shown;
    std::vector<Tip> tips;
    std::deque<std::string> answers; ///< Any answer confirms.

private:
    std::optional<std::string> Answer(const std::string& prompt);
};

} // namespace test
