// The plug-in as the host knows it: one entry point, and a resource file that is current during every call.
#pragma once

#include "platform/resources/Resources.h"
#include "wire/Package.h"

#include <span>
#include <stdexcept>

namespace workbench {

class Host;

/// The text is one plain line for a person.
struct PlugInError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PlugIn {
public:
    explicit PlugIn(Host& host)
        : fHost(host)
    {
    }
    ~PlugIn() { Stop(); }
    PlugIn(const PlugIn&) = delete;
    PlugIn& operator=(const PlugIn&) = delete;

    /// The entry point of a library, which stays loaded for good. Throws PlugInError.
    static wire::PackageEntry Load(const std::string& path);

    /// Throws PlugInError when its resources are missing or it refuses to start, which leaves its slot empty.
    void Start(wire::PackageEntry entry);
    void Stop();
    bool IsRunning() const { return fEntry != nullptr; }

    /// Any call of the entry point; nothing while the plug-in isn't running. May be re-entered.
    void Call(int32_t selector, void* parameters, void* data = nullptr);

    /// Runs a language command on the addresses of its parameters, and answers the result slot. For a real, a string,
    /// a text or a date, `result` is where the value goes; a long or a picture's handle comes back in the slot.
    intptr_t CallCommand(int32_t number, std::span<void* const> parameters, void* result = nullptr);
    bool IsInCommand() const { return fCommandDepth > 0; }

    /// Tells the plug-in that a process has started or is ending.
    void TellProcess(int32_t process, bool started);

    platform::ResFileRef GetResFile() const { return fResFile; }

private:
    Host& fHost;
    wire::PackageEntry fEntry = nullptr;
    intptr_t fSlot = 0;
    int fCommandDepth = 0;
    platform::ResFileRef fResFile = platform::kNoResFile;
};

} // namespace workbench
