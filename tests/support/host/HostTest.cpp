#include "tests/support/host/HostTest.h"

#include "platform/files/Paths.h"
#include "system/services/VSystem.h"
#include "workbench/text/TextBoxes.h"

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

std::optional<size_t> ScriptedUser::ChooseField(const std::vector<FieldChoice>& choices, int32_t, int32_t)
{
    std::string names;
    for (const FieldChoice& choice : choices)
        names += '[' + choice.tableName + ']' + choice.fieldName;
    const std::optional<std::string> wanted = Answer(names);
    for (size_t index = 0; index < choices.size(); ++index) {
        if (choices[index].fieldName == wanted)
            return index;
    }
    return std::nullopt;
}

WorkbenchSession::WorkbenchSession(const std::string& databasePath)
    : data(host, databasePath)
{
    host.SetResponder(&user);
    workbench::ServeTextBoxes(host);
    platform::SetStandardFolder(platform::StandardFolder::kPreferences, folder / "Preferences");
    platform::SetStandardFolder(platform::StandardFolder::kApplicationSupport, folder / "Common");
    environment.folders.SetStructureFile(folder / "Structure");
}

WorkbenchSession::~WorkbenchSession()
{
    platform::SetStandardFolder(platform::StandardFolder::kPreferences, {});
    platform::SetStandardFolder(platform::StandardFolder::kApplicationSupport, {});
}

std::shared_ptr<int> WorkbenchSession::CountCalls(wire::Selector selector)
{
    auto count = std::make_shared<int>(0);
    host.Register(selector, [count, serve = host.Register(selector, nullptr)](wire::EngineBlock& block) {
        ++*count;
        if (serve)
            serve(block);
    });
    return count;
}

EngineSession::EngineSession(workbench::Host& host)
    : fCore(*host.GetStartupBlock())
{
    gEngine = new VEngine(host.GetStartupBlock());
    gSystem = new VSystem;
    gSystem->BuildKindList();
}

EngineSession::~EngineSession()
{
    delete std::exchange(gEngine, nullptr);
    delete std::exchange(gSystem, nullptr);
}

} // namespace test
