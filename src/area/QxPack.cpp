#include "area/QxPack.h"

#include "area/tbPackage.h"
#include "host/VEngine.h"
#include "system/resources/VMacResFile.h"
#include "system/services/VSystem.h"
#include "text/VBasekit.h"
#include "wire/Package.h"

namespace {

constexpr uint16_t kOldestHost = 0x0673;

/// The host's resource that names the oldest release of this package that it works with.
constexpr OSType kDemandedVersionResource = FourCC("xVER");
constexpr uint32_t kOwnVersion = 0x06730000;

constexpr int16_t kHostTooOldAlert = 50;
constexpr int16_t kPlugInTooOldAlert = 51;

bool HostDemandsNewerRelease(const tbPackage& package)
{
    VMacResFile* file = gEngine->GetQxResFile();
    if (!file)
        return false;
    const ResourceData demanded(*file, kDemandedVersionResource, static_cast<int16_t>(package.GetPackageID()));
    return demanded.Bytes().size() >= sizeof(uint32_t) && demanded.Reader().U32() > kOwnVersion;
}

/// Null when the start is refused. The toolbox stays up either way, until the host's stop call.
VPackage* Start(wire::StartupBlock& startup, bool mayAlert)
{
    const auto refuse = [mayAlert](int16_t alert) -> VPackage* {
        if (mayAlert)
            VSystem::Alert(*gResFile, kSheetMessages, alert);
        return nullptr;
    };
    InitVBasekit(startup, kDefaultDialect);
    if (static_cast<uint16_t>(gEngine->GetVersion()) < kOldestHost)
        return refuse(kHostTooOldAlert);

    auto package = std::make_unique<tbPackage>(&startup);
    package->DoInit();
    return HostDemandsNewerRelease(*package) ? refuse(kPlugInTooOldAlert) : package.release();
}

void Forward(int32_t selector, void* parameters, void* data)
{
    try {
        gPackage->HandleMessage(selector, parameters, data);
    } catch (...) {
        tbPackage::Get().ReportCaughtError();
    }
}

void Stop(intptr_t& packageSlot)
{
    if (std::exchange(packageSlot, 0) != 0)
        delete gPackage;
    DeInitVBasekit();
}

} // namespace

void QxPack(int32_t selector, void* parameters, intptr_t* packageSlot, void* data)
{
    try {
        if (*packageSlot == 0 && (selector == wire::kInitPackage || selector == wire::kInitServerPackage)) {
            auto& startup = *static_cast<wire::StartupBlock*>(parameters);
            *packageSlot = wire::ToParam(Start(startup, selector == wire::kInitPackage));
        }
        if (gPackage && *packageSlot == wire::ToParam(gPackage))
            Forward(selector, parameters, data);
        if (selector == wire::kDeinitPackage || selector == wire::kDeinitServerPackage)
            Stop(*packageSlot);
    } catch (...) {
        // The start failed, and the empty slot says so; or the report of an error did, and nobody is left to tell.
    }
}
