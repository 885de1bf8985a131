// What the sources of this folder share about the system's files.
#pragma once

#include "platform/files/Paths.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::posix {

/// The platform's code for the present `errno`.
OSErr LastError();
/// No error for a call that answered 0 or more, else LastError().
OSErr Check(int64_t result);

/// Whether a mode lets nobody write. Asked of the bits themselves, since the superuser is never refused.
constexpr bool IsLocked(uint32_t mode)
{
    return (mode & 0222) == 0;
}

/// The names in a folder, without "." and ".."; none when it can't be read. Unlike the standard library's iterator,
/// which ends the process then, it throws std::bad_alloc when memory runs out.
std::vector<std::string> EntryNames(const std::string& folder);

/// The working folder, or empty when it can't be told (it was removed). Throws std::bad_alloc when memory runs out,
/// which the standard library's answer would take as a folder that can't be told.
std::string WorkingFolder();
/// The path with its links, "." and ".." followed; nothing for a path that doesn't resolve. Throws std::bad_alloc
/// when memory runs out.
std::optional<std::string> RealPath(const std::string& path);

} // namespace platform::posix
