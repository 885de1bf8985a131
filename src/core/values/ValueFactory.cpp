// Makes a value from its kind's number.
#include "core/strings/VString.h"
#include "core/values/VArrays.h"
#include "core/values/VBigLong.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"

// The result is never null, whatever number comes in. To learn whether a kind was supported,
// compare the result's GetValueKind() with the request.
std::unique_ptr<VValue> NewValueFromValueKind(ValueKind kind)
{
    switch (kind) {
    case kValueBoolean: return std::make_unique<VBoolean>();
    case kValueWord: return std::make_unique<VWord>();
    case kValueLong: return std::make_unique<VLong>();
    case kValueBigLong: return std::make_unique<VBigLong>();
    case kValueReal: return std::make_unique<VReal>();
    // Zero seconds would read as midnight, so a new hour is given a distinct unset value.
    case kValueHour: return std::make_unique<VHour>(VHour::kUnset);
    case kValueDate: return std::make_unique<VDate>();
    case kValueString: return std::make_unique<VStr<255>>();
    case kValueArrayBoolean: return std::make_unique<VArrayBoolean>();
    case kValueArrayWord: return std::make_unique<VArrayWord>();
    case kValueArrayLong: return std::make_unique<VArrayLong>();
    case kValueArrayReal: return std::make_unique<VArrayReal>();
    case kValueArrayHour: return std::make_unique<VArrayHour>();
    case kValueArrayDate: return std::make_unique<VArrayDate>();
    case kValueArrayString: return std::make_unique<VArrayString>();
    // Also takes kValueArrayBigLong: ElemKindToArrayKind turns 4 into 103, yet 103 has no case
    // here, so a kind that maps to an array kind may still yield a VEmpty.
    default: return std::make_unique<VEmpty>();
    }
}
