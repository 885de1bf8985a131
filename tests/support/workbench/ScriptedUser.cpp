/*
 * Answers each question from a queue and records what was asked. Every question goes through
 * Answer, which notes the prompt even when no answer is left, so a test can check declined
 * questions too.
 */
#include "tests/support/workbench/ScriptedUser.h"

namespace test {

std::optional<std::string> ScriptedUser::Answer(const std::string& prompt)
{
    shown.push_back(prompt);
    if (answers.empty())
        return std::nullopt;
    std::string answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

bool ScriptedUser::Confirm(const std::string& text)
{
    // Only the presence of an answer counts, so an empty string confirms as well.
    return Answer(text).has_value();
}

std::optional<std::string> ScriptedUser::Request(const Question& question)
{
    return Answer(question.prompt + " [" + question.answer + "]");
}

std::optional<std::string> ScriptedUser::EditFormula(int16_t, const std::string& formula)
{
    return Answer(formula);
}

std::optional<std::string> ScriptedUser::EditReport(int16_t, const std::string& definition)
{
    return Answer(definition);
}

std::optional<size_t> ScriptedUser::ChooseField(const std::vector<FieldChoice>& choices, int32_t, int32_t)
{
    std::string names;
    for (const FieldChoice& choice : choices)
        names += '[' + choice.tableName + ']' + choice.fieldName;
    const std::optional<std::string> wanted = Answer(names);
    for (size_t index = 0; index < choices.size(); ++index) {
        // An empty optional equals no name, so a missing answer picks nothing. If two tables share
        // a field name, the first match wins.
        if (choices[index].fieldName == wanted)
            return index;
    }
    return std::nullopt;
}

} // namespace test
