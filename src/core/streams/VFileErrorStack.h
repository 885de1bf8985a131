// The log of system errors that a file or a stream keeps, and the translation of those errors into ours.
#pragma once

#include "core/VObject.h"

#include <memory>
#include <vector>

class VFileError;

/// Oldest record first. It owns its records and is never emptied.
class VFileErrorStack : public VObject {
public:
    VFileErrorStack();
    ~VFileErrorStack() override;

    void Add(std::unique_ptr<VFileError> error);
    /// Appends a copy.
    void Add(const VFileError& error);

    int32_t GetCount() const { return static_cast<int32_t>(fErrors.size()); }
    /// Positions start at 1; null outside the stack.
    VFileError* GetFileError(int32_t position) const;

private:
    std::vector<std::unique_ptr<VFileError>> fErrors;
};

/// The toolbox's code for a file error of the system, kErrUnknown if it has none. A failure is also recorded in
/// `stack`, when one is given.
VError MapFileError(int32_t systemError, VFileErrorStack* stack = nullptr);
