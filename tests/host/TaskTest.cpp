// Tasks as processes of the workbench.
#include "host/tasks/VTask.h"

#include "host/tasks/VEngineTaskRunner.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace {

using TaskTest = HostTest;

/// Notes its steps: initialised, ran, ended.
class Worker : public VTask {
public:
    explicit Worker(std::string& steps)
        : VTask(nullptr, 16000, false)
        , fSteps(steps)
    {
    }

    void DoInit() override { fSteps += 'i'; }

    bool DoRun() override
    {
        fSteps += 'r';
        if (fAtRun)
            fAtRun();
        Freeze();
        return true;
    }

    void DoDeInit() override
    {
        fSteps += 'e';
        if (fDeletesItself)
            delete this;
    }

    std::function<void()> fAtRun;
    bool fDeletesItself = false;

private:
    std::string& fSteps;
};

TEST_F(TaskTest, RunsInItsOwnProcessUntilItIsKilled)
{
    std::string steps;
    int32_t ranIn = 0;
    Worker task(steps);
    task.fAtRun = [&] { ranIn = gEngine->CurrentTaskID(); };
    task.Run();
    EXPECT_EQ(steps, "i");
    gEngine->GiveHand(5);
    EXPECT_EQ(steps, "ir");
    EXPECT_EQ(ranIn, task.GetProcess());
    EXPECT_NE(ranIn, gEngine->CurrentTaskID());

    task.WakeUp();
    gEngine->GiveHand(5);
    task.Kill();
    EXPECT_EQ(steps, "irre");
    EXPECT_EQ(task.GetProcess(), 0);
    EXPECT_EQ(data.processes.Count(), 1u);
}

TEST_F(TaskTest, MayDeleteItselfWhileItsKillerWaits)
{
    std::string steps;
    auto* task = new Worker(steps);
    task->fDeletesItself = true;
    task->Run();
    task->Kill();
    EXPECT_EQ(steps, "ie");
    EXPECT_EQ(data.processes.Count(), 1u);
}

TEST_F(TaskTest, GivesUpWhenTheHostMakesNoProcess)
{
    host.Register(wire::kNewProcess, nullptr);
    std::string steps;
    Worker task(steps);
    task.Run();
    EXPECT_EQ(task.GetProcess(), 0);
    EXPECT_EQ(gEngineTaskRunner, nullptr);

    std::vector<intptr_t> ticks;
    host.Register(wire::kSleepProcess, [&](EngineBlock& block) { ticks.push_back(block.param2); });
    task.Sleep(250);
    task.Sleep(10);
    EXPECT_THAT(ticks, testing::ElementsAre(15, 0));
}

TEST_F(TaskTest, WaitsForThePrinterThatAnotherProcessHolds)
{
    std::string steps;
    Worker task(steps);
    bool mine = false;
    task.fAtRun = [&] {
        gEngine->TakePrinter(true, mine);
        steps += 'p';
        gEngine->ReleasePrinter();
    };
    gEngine->TakePrinter(true, mine);
    task.Run();
    gEngine->GiveHand(5);
    EXPECT_EQ(steps, "ir");
    gEngine->ReleasePrinter();
    gEngine->GiveHand(5);
    EXPECT_EQ(steps, "irp");
    task.Kill();
}

} // namespace
