// Starts the workbench's services and the toolbox together, joined by the host's callback.
#pragma once

#include "host/VEngine.h"
#include "tests/support/Paths.h"
#include "tests/support/core/CoreTest.h"
#include "workbench/environment/Environment.h"
#include "workbench/host/DataServices.h"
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

    std::vector<std::string> shown;
    std::vector<Tip> tips;
    std::deque<std::string> answers; ///< Any answer confirms.

private:
    std::optional<std::string> Answer(const std::string& prompt);
};

/// The workbench without a screen. Its standard folders lie in `folder`.
struct WorkbenchSession {
    explicit WorkbenchSession(const std::string& databasePath = {});
    ~WorkbenchSession();

    /// Counts the calls of a selector from now on, which is still served.
    std::shared_ptr<int> CountCalls(wire::Selector selector);

    TemporaryFolder folder;
    ScriptedUser user;
    workbench::Host host;
    workbench::DataServices data;
    workbench::Environment environment{host};
};

/// While it lives the core is up, and so are `gEngine`, `gSystem` and `gResFile`.
class EngineSession {
public:
    explicit EngineSession(workbench::Host& host);
    ~EngineSession();

private:
    CoreSession fCore;
};

class HostTest : public testing::Test, public WorkbenchSession {
    EngineSession fEngine{host};
};

} // namespace test

using test::HostTest;
