// The result codes of files, beside the general ones.
#pragma once

#include "platform/base/Errors.h"

namespace platform {

constexpr OSErr dskFulErr = -34;
constexpr OSErr bdNamErr = -37;
constexpr OSErr fnOpnErr = -38; ///< The fork is not open, or not for writing.
constexpr OSErr eofErr = -39;
constexpr OSErr fLckdErr = -45;
constexpr OSErr vLckdErr = -46;
constexpr OSErr fBsyErr = -47; ///< A folder that is not empty.
constexpr OSErr dupFNErr = -48;
constexpr OSErr permErr = -54; ///< Somebody else is writing the fork.
constexpr OSErr notAFileErr = -1302;
constexpr OSErr badReferenceErr = -1401; ///< A reference that designates nothing.
constexpr OSErr accessDeniedErr = -5000;

} // namespace platform
