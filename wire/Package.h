// The plug-in's one entry point, and the calls that concern the package as a whole.
#pragma once

#include "wire/Layout.h"

namespace wire {

/// Positive selectors are areas and language commands.
enum PackageSelector : int32_t {
    kInitPackage = -1, ///< The parameters are a `StartupBlock`.
    kDeinitPackage = -2,
    kProcessCreated = -3, ///< These two carry the process's number in place of the parameters' address.
    kProcessDestroyed = -4,
    kInitServerPackage = -200, ///< The parameters are a `StartupBlock`.
    kClientConnected = -201,
    kClientDisconnected = -202,
    kSendDataToClient = -205, ///< These three take a `ClientDataBlock`; `data` points to the data's address.
    kGetDataFromClient = -206,
    kDisposeSentData = -207,
    kDeinitServerPackage = -220,
};

WIRE_RECORDS_BEGIN
struct ClientDataBlock {
    int32_t client;
    int16_t request;
    int32_t size;
};
WIRE_RECORDS_END

WIRE_OFFSET(ClientDataBlock, size, 6);

/// `QxPack`. The host keeps `packageSlot` for the plug-in and hands it back on every call.
using PackageEntry = void (*)(int32_t selector, void* parameters, intptr_t* packageSlot, void* data);

} // namespace wire
