// Stands in for the user while a script runs without a person.
#pragma once

#include "workbench/host/Responder.h"

#include <deque>

namespace workbench {

/// Alerts are printed and kept. A question takes the next answer, and is declined when there is none.
struct ScriptedUser : Responder {
    void Alert(const std::string& text) override
    {
        alerts.push_back(text);
        Responder::Alert(text);
    }

    bool Confirm(const std::string&) override { return Request({}).has_value(); }

    std::optional<std::string> Request(const Question&) override
    {
        if (answers.empty())
            return std::nullopt;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> alerts;
    std::deque<std::optional<std::string>> answers;
};

} // namespace workbench
