/*
 * Tests a task's message queue and its idle pass over windows by calling them directly, without
 * running the task.
 */
#include "core/tasks/VTask_Root.h"

#include <gtest/gtest.h>

namespace {

// The scheduling methods are empty because these tests need only the bookkeeping of the base
// class.
struct Task : VTask_Root {
    Task()
        : VTask_Root(nullptr, 16'000, true)
    {
    }
    void Sleep(int32_t) override {}
    void WakeUp() override {}
    void Run() override {}
    void Freeze() override {}
};

TEST(Task, MessagesLeaveInTheOrderInWhichTheyCame)
{
    Task task;
    VMessage first(nullptr, 1, 0), second(nullptr, 2, 0);
    task.AddMessage(&first);
    task.AddMessage(&second);
    EXPECT_EQ(task.GetMessage(), &first);
    EXPECT_EQ(task.GetMessage(), &second);
    EXPECT_EQ(task.GetMessage(), nullptr);
}

TEST(Task, VisibleWindowsGetIdleTimeAndMayCloseInIt)
{
    struct ClosingWindow : ITaskWindow {
        ClosingWindow(Task& owner, bool visible)
            : task(owner)
            , isVisible(visible)
        {
            task.xAddWindow(this);
        }
        bool IsVisible() const override { return isVisible; }
        // Removes the window from the list that xIdleWindows is walking, so that walk must survive
        // losing its current entry. first and last both go; hidden gets no idle time and stays,
        // which leaves a count of 1.
        void DoIdleChildren(bool) override { task.xDeleteWindow(this); }

        Task& task;
        bool isVisible;
    };
    Task task;
    ClosingWindow first(task, true), hidden(task, false), last(task, true);
    task.xIdleWindows();
    EXPECT_EQ(task.CountWindows(), 1);
    EXPECT_EQ(task.FindWindow(&hidden), &hidden);
    EXPECT_EQ(task.FindWindow(&last), nullptr);
}

} // namespace
