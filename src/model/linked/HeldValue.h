// Whether a field or an array element of the host can take a value that the user entered. The host's own conversions
// never fail: a text that is not a number becomes 0, and a number too large for its field wraps. What they would change
// is refused here, before anything is written.
#pragma once

#include "core/values/VValue.h"
#include "host/engine/HostTypes.h"

/// True when `type`, a field type or an array type, holds `value` as the user meant it: an integer field takes only
/// whole numbers within its range, a date field only dates, and so on. A text is read as a number, a date, a time or
/// a boolean when the type is one of those, and must read so whole. Null and empty values stand for clearing, which
/// every type takes. Pictures, BLOBs and texts take everything, as before.
bool CanHoldValue(TypeKind type, const VValue* value);

/// What a field of the type holds once it is cleared: an empty text, 0, the empty date, midnight or false. Null for a
/// type that has no such value here (pictures, BLOBs), which the host can't be given an empty value for.
std::unique_ptr<VValue> ClearedValueFor(TypeKind type);
