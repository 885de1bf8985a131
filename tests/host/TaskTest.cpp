// Tasks as processes of the workbench.
#include "host/tasks/VTask.h"

#include "host/tasks/VEngineTaskRunner.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <new>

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

    void DoInit() override
    {
        // The step is noted before the failure, so a test can see that the initialisation was
        // tried.
        fSteps += 'i';
        if (fInitFails)
            throw std::bad_alloc();
    }

    bool DoRun() override
    {
        fSteps += 'r';
        if (fAtRun)
            fAtRun();
        // The process stops here until it is woken. Returning true then asks for another round,
        // which adds a second "r".
        Freeze();
        return true;
    }

    void DoDeInit() override
    {
        fSteps += 'e';
        // Nothing may touch a member after this, so it stays the last statement.
        if (fDeletesItself)
            delete this;
    }

    std::function<void()> fAtRun;
    bool fDeletesItself = false;
    bool fInitFails = false;

private:
    // The string belongs to the test, so it can still be read after the worker has deleted itself.
    std::string& fSteps;
};

TEST_F(TaskTest, RunsInItsOwnProcessUntilItIsKilled)
{
    std::string steps;
    int32_t ranIn = 0;
    Worker task(steps);
    task.fAtRun = [&] { ranIn = gEngine->CurrentTaskID(); };
    task.Run();
    // `Run` has initialised the task by the time it returns, but the first step waits until the
    // test gives up its turn.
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
    // The test's own process is the one that remains.
    EXPECT_EQ(data.processes.Count(), 1u);
}

TEST_F(TaskTest, MayDeleteItselfWhileItsKillerWaits)
{
    std::string steps;
    auto* task = new Worker(steps);
    task->fDeletesItself = true;
    task->Run();
    // The task is killed before it ever got a turn, so there is no "r". `task` dangles from here
    // on.
    task->Kill();
    EXPECT_EQ(steps, "ie");
    EXPECT_EQ(data.processes.Count(), 1u);
}

TEST_F(TaskTest, GivesUpWhenTheHostMakesNoProcess)
{
    // With no handler for this call, the host creates no process.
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
    // Milliseconds become ticks of a sixtieth of a second, rounded down: 250 gives 15, and 10
    // gives 0.
    EXPECT_THAT(ticks, testing::ElementsAre(15, 0));
}

// The host calls a process's body from its own frames, through which nothing may unwind. A task that can't start
// fails its starter's `Run` instead; one whose step fails ends, as it would have, without its process failing.
TEST_F(TaskTest, AFailureStaysInsideTheTasksProcess)
{
    std::string steps;
    {
        Worker task(steps);
        task.fInitFails = true;
        EXPECT_THROW(task.Run(), std::bad_alloc);
        EXPECT_EQ(task.GetProcess(), 0);
        EXPECT_EQ(gEngineTaskRunner, nullptr);
    }
    // A turn given after the worker is gone shows that no process was left behind to run it; "e"
    // is missing because the initialisation never finished.
    gEngine->GiveHand(5);
    EXPECT_EQ(steps, "i");

    steps.clear();
    Worker task(steps);
    task.fAtRun = [] { throw std::bad_alloc(); };
    task.Run();
    gEngine->GiveHand(5);
    // A step that throws still leads to `DoDeInit`, and the process ends by itself without a
    // `Kill`.
    EXPECT_EQ(steps, "ire");
    EXPECT_EQ(task.GetProcess(), 0);
    EXPECT_EQ(data.processes.Count(), 1u);
    EXPECT_EQ(data.processes.EscapedFailures(), 0);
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
    // The worker has begun its step but hangs in `TakePrinter`, so "p" is still missing. It
    // follows once the printer is released and the worker gets a turn.
    EXPECT_EQ(steps, "ir");
    gEngine->ReleasePrinter();
    gEngine->GiveHand(5);
    EXPECT_EQ(steps, "irp");
    task.Kill();
}

} // namespace
