/*
 * Takes each call of the host and sends it on by its selector: a negative one is a package event,
 * one found in `fAreaSelectors` is an area event, and the rest are language commands. The
 * constructor reads the package's ID and name first, because the list of commands, from which the
 * area selectors are picked, is stored under that ID. While the object lives, `gPackage` and the
 * resource swap hook lead to it. The main process's events also set and clear the process-ending
 * flag, and its end deletes the off-screen areas that are left.
 */
#include "host/package/VPackage.h"

#include "core/memory/ProcessEnd.h"
#include "core/utilities/ResourceSwap.h"
#include "host/areas/VPlugIn.h"
#include "system/resources/VResourceFile.h"
#include "ui/events/StPortSetter.h"
#include "wire/Package.h"

#include <algorithm>

VPackage* gPackage = nullptr;

namespace {

constexpr OSType kPackageResource = FourCC("QBNX");
constexpr size_t kPackageIDOffset = 8;

constexpr int16_t kFirstHostThatAsksVersion = 0x600;
constexpr intptr_t kInterfaceVersion = 0x660;

constexpr int32_t kMainProcess = 1;

bool SwapPackageResource(bool toBigEndian, OSType kind, int32_t size, void* data)
{
    return gPackage->SwapResource(toBigEndian, kind, size, static_cast<char*>(data));
}

} // namespace

VPackage::VPackage(wire::StartupBlock* startupBlock)
    : fResFile(gResFile)
{
    // Only the low 16 bits of the host's version are compared, so 0x10600 counts as 0x600. For a
    // lower version the block is left as it came.
    if (static_cast<int16_t>(startupBlock->hostVersion) >= kFirstHostThatAsksVersion)
        startupBlock->interfaceVersion = kInterfaceVersion;
    ReadPackageResource();
    ReadAreaSelectors();
    gPackage = this;
    // The hook calls through `gPackage` without a null check, so it is installed after the pointer
    // is set and, in the destructor, removed before the pointer is cleared.
    gPackageResourceSwap = SwapPackageResource;
}

VPackage::~VPackage()
{
    gPackageResourceSwap = nullptr;
    gPackage = nullptr;
}

void VPackage::ReadPackageResource()
{
    const ResHandle handle = fResFile->GetResourceByIndex(kPackageResource, 1);
    // Without the resource the ID stays 0 and the name stays empty.
    if (!handle)
        return;
    const ResourceData data(*fResFile, handle);
    fResFile->GetResourceName(fName, handle);
    ByteReader reader = data.Reader();
    reader.Skip(kPackageIDOffset);
    fPackageID = reader.I16();
    // A resource too short to hold the ID, under ten bytes here, lends its own resource ID
    // instead.
    if (reader.Failed())
        fPackageID = fResFile->GetResourceID(handle);
}

void VPackage::ReadAreaSelectors()
{
    VText item;
    // The index of a string is the selector of its command, counted from 1. With "Draw", "%Chart",
    // "_Tool" and then an empty string, the selectors 2 and 3 are kept. The first empty string
    // ends the list, so a gap would hide what follows it.
    for (int16_t index = 1; index < INT16_MAX; ++index) {
        fResFile->GetString(item, static_cast<int16_t>(fPackageID), index);
        const std::string name = item.ToBytes();
        if (name.empty())
            return;
        if (name.front() == '%' || name.front() == '_')
            fAreaSelectors.push_back(index);
    }
}

bool VPackage::IsPlugInSelector(int16_t selector) const
{
    return std::ranges::find(fAreaSelectors, selector) != fAreaSelectors.end();
}

void VPackage::GetPlugInName(VString& name, int32_t selector) const
{
    VText item;
    fResFile->GetString(item, static_cast<int16_t>(fPackageID), static_cast<int16_t>(selector));
    name.Clear();
    // Drops the mark in front, so "%Chart" gives "Chart". The test for an empty item matters
    // because substr(1) throws on an empty string.
    if (!item.IsEmpty())
        name.AppendBytes(item.ToBytes().substr(1));
}

void VPackage::HandleMessage(int32_t selector, void* params, void* data)
{
    const StPortSetter keptPort(platform::GetGWorld());
    if (selector < 0)
        HandlePackageSelector(selector, params, data);
    else if (IsPlugInSelector(static_cast<int16_t>(selector)))
        HandlePlugInSelector(selector, static_cast<AreaParams*>(params));
    else
        DoLanguageCommand(selector, params, data);
}

void VPackage::HandlePackageSelector(int32_t selector, void* params, void* data)
{
    // For the process events the number travels in the pointer's own value; nothing is read
    // through it.
    const auto process = static_cast<int32_t>(wire::ToParam(params));
    switch (selector) {
    case wire::kInitPackage:
    case wire::kInitServerPackage:
        SetProcessEnding(false);
        // The preferences file is made before DoInit, so that an override can already use it.
        MakePrefsFile();
        DoInit();
        break;
    case wire::kDeinitPackage:
    case wire::kDeinitServerPackage: DoDeInit(); break;
    case wire::kProcessCreated:
        if (process == kMainProcess)
            SetProcessEnding(false);
        DoProcessCreate(process);
        break;
    case wire::kProcessDestroyed:
        // The package hears of the end first and can still delete its own off-screen areas; those
        // are then not counted as left over.
        DoProcessDestroy(process);
        if (process == kMainProcess) {
            // Nothing but the end of the program follows the main process.
            SetProcessEnding(true);
            DeleteOffscreenAreas();
        }
        break;
    case wire::kClientConnected: DoClientConnect(); break;
    case wire::kClientDisconnected: DoClientDisconnect(); break;
    case wire::kSendDataToClient:
    case wire::kGetDataFromClient:
    case wire::kDisposeSentData: ExchangeClientData(selector, params, data); break;
    default: break;
    }
}

void VPackage::ExchangeClientData(int32_t selector, void* params, void* data)
{
    auto& block = *static_cast<wire::ClientDataBlock*>(params);
    // `data` is the address of the host's pointer, and the reference lets the send branch store
    // its answer there.
    char*& bytes = *static_cast<char**>(data);
    if (selector == wire::kGetDataFromClient) {
        DoGetDataFromClient(block.client, block.request, bytes, block.size);
    } else if (selector == wire::kDisposeSentData) {
        DoDisposeSentData(block.client, block.request, bytes, block.size);
    } else {
        char* sent = nullptr;
        int32_t size = 0;
        const bool hasData = DoSendDataToClient(block.client, block.request, &sent, &size);
        // The answer is taken from locals, so an override that returns false yields null and size
        // 0, whatever it wrote before.
        bytes = hasData ? sent : nullptr;
        block.size = hasData ? size : 0;
    }
}

void VPackage::DeleteOffscreenAreas()
{
    // Counted before the loop, which empties the list. The loop ends only because a disposed area
    // takes itself off the list.
    const int32_t count = fOffscreenAreas.GetCount();
    while (VPlugIn* area = fOffscreenAreas.First())
        DisposeFrame(area);
    if (count > 0)
        DoUndeletedOffscreenAlert(static_cast<uint32_t>(count));
}
