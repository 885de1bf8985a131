/*
 * Turns system error numbers into the toolbox's codes and logs the failures. MapFileError
 * translates first; for a failure with a stack given, it then builds a record of both codes and a
 * text and adds a copy. The caller gets the translated code either way.
 */
#include "core/streams/VFileErrorStack.h"

#include "core/streams/VFileError.h"
#include "platform/files/FileErrors.h"

namespace {

VError Translate(int32_t systemError)
{
    switch (systemError) {
    case platform::noErr: return kNoError;
    case platform::dskFulErr: return kErrCannotGrow;
    case platform::eofErr: return kErrEndOfData;
    case platform::fnfErr:
    case platform::badReferenceErr: return kErrNotFound;
    case platform::fLckdErr:
    case platform::vLckdErr:
    case platform::accessDeniedErr: return kErrLocked;
    case platform::permErr: return kErrAlreadyOpen;
    case platform::memFullErr: return kErrMemoryFull;
    case platform::userCanceledErr: return kErrCancelled;
    default: return kErrUnknown;
    }
}

} // namespace

// Defined here, where VFileError is complete, because destroying the unique_ptr elements needs the
// full type.
VFileErrorStack::VFileErrorStack() = default;
VFileErrorStack::~VFileErrorStack() = default;

void VFileErrorStack::Add(std::unique_ptr<VFileError> error)
{
    fErrors.push_back(std::move(error));
}

void VFileErrorStack::Add(const VFileError& error)
{
    Add(std::make_unique<VFileError>(error));
}

VFileError* VFileErrorStack::GetFileError(int32_t position) const
{
    // Position 1 is fErrors[0]; 0, negative numbers and numbers above the count give null.
    return position >= 1 && position <= GetCount() ? fErrors[position - 1].get() : nullptr;
}

VError MapFileError(int32_t systemError, VFileErrorStack* stack)
{
    const VError error = Translate(systemError);
    if (stack && error != kNoError) {
        VText description("OSErr =");
        description.AppendLong(systemError);
        VFileError record;
        record.SetOSError(systemError);
        record.SetVError(error);
        record.SetFullDescription(description);
        stack->Add(record);
    }
    return error;
}
