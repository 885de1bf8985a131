/*
 * Sets up a windowed, local task named after the title of a dock view, if it has one, and hands it
 * over only once the host has made its process.
 */
#include "host/tasks/VFloaterTask.h"

#include "host/VEngine.h"
#include "ui/docking/VDockView.h"

namespace {

constexpr uint32_t kStackSize = 16000;
constexpr int32_t kSleepTicks = 10;

} // namespace

VFloaterTask::VFloaterTask(VDockView* dock)
    : VTask(dock, kStackSize, true)
{
    if (const VString* title = dock->GetTitle())
        fName = *title;
    fIsLocal = true;
    fSleepTicks = kSleepTicks;
}

std::unique_ptr<VTask_Root> VEngine::RunFloaterTask(VDockView& dock)
{
    auto task = std::make_unique<VFloaterTask>(&dock);
    task->Run();
    // Without a process nothing would run the task, so it is destroyed here.
    if (task->GetProcess() == 0)
        return nullptr;
    return task;
}
