// The text, picture or BLOB of a field, on its way to or from the host.
#pragma once

#include "host/engine/HostCalls.h"

inline bool HoldsBytes(TypeKind type)
{
    return type == TypeKind::kText || type == TypeKind::kPictureField || type == TypeKind::kBlob;
}

/// Puts a handle, which may be null, into a request. A size that `textLength` can't count is sent as -1.
inline void PutFieldBytes(EngineBlock& request, platform::Handle bytes)
{
    const int32_t size = platform::GetHandleSize(bytes);
    request.textHandle = bytes;
    request.textLength = static_cast<int16_t>(size <= INT16_MAX ? size : -1);
}

/// Sets the field. The request's handle goes to the host, or is freed when the host refuses it or has no memory for it.
inline bool SendField(EngineBlock& request, TypeKind type)
{
    platform::OwnedHandle bytes(HoldsBytes(type) ? AsHandle(request.textHandle) : nullptr);
    if (!CallHost(wire::kSetField, request))
        return false;
    static_cast<void>(bytes.release());
    return true;
}
