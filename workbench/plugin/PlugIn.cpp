/*
 * Loads a plug-in and passes it the host's calls through its one entry function. Start opens the
 * resource file, sets fEntry and sends the init selector; commands and process notices then go
 * through Call, which does nothing while fEntry is null. A slot still 0 after init counts as a
 * refusal.
 */
#include "workbench/plugin/PlugIn.h"

#include "platform/library/Libraries.h"
#include "workbench/host/Host.h"
#include "workbench/plugin/ResFileScope.h"

#include <dlfcn.h>
#include <memory>
#include <utility>

namespace workbench {

wire::PackageEntry PlugIn::Load(const std::string& path)
{
    void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        throw PlugInError(std::string("the plug-in can't be loaded: ") + dlerror());
    void* entry = platform::FindLibrarySymbol(library, "QxPack");
    if (!entry)
        throw PlugInError(path + " is not a plug-in");
    return reinterpret_cast<wire::PackageEntry>(entry);
}

void PlugIn::Start(wire::PackageEntry entry)
{
    if (IsRunning())
        throw PlugInError("a plug-in is running already");
    {
        const ResFileScope keptFile(platform::CurResFile());
        fResFile = platform::OpenPlugInResFile();
    }
    if (fResFile == platform::kNoResFile)
        throw PlugInError("the plug-in's resources can't be read");

    fEntry = entry;
    Call(wire::kInitPackage, fHost.GetStartupBlock());
    if (fSlot == 0) {
        Stop();
        throw PlugInError("the plug-in refused to start");
    }
}

void PlugIn::Stop()
{
    if (!IsRunning())
        return;
    // The plug-in still needs its entry and its resources for this call, so both are given up
    // afterwards.
    Call(wire::kDeinitPackage, nullptr);
    fEntry = nullptr;
    fSlot = 0;
    platform::CloseResFile(std::exchange(fResFile, platform::kNoResFile));
}

void PlugIn::Call(int32_t selector, void* parameters, void* data)
{
    if (!IsRunning())
        return;
    const ResFileScope ownResources(fResFile);
    fEntry(selector, parameters, &fSlot, data);
}

intptr_t PlugIn::CallCommand(int32_t number, std::span<void* const> parameters, void* result)
{
    intptr_t slot = wire::ToParam(result);
    // The deleter lowers the depth even when the call throws. A command run inside another takes
    // it from 1 to 2 and back to 1, so IsInCommand stays true for the outer one.
    const std::unique_ptr<int, void (*)(int*)> running(&++fCommandDepth, [](int* depth) { --*depth; });
    Call(number, const_cast<void**>(parameters.data()), &slot);
    return slot;
}

void PlugIn::TellProcess(int32_t process, bool started)
{
    Call(started ? wire::kProcessCreated : wire::kProcessDestroyed, wire::ToPointer<void>(process));
}

} // namespace workbench
