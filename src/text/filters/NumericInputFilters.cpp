/*
 * Judges a single character by its position in a number, using flags and separators that are set
 * once in the constructor and copied into clones.
 */
#include "text/filters/NumericInputFilters.h"

#include "system/services/VSystem.h"

VNumericInputFilter::VNumericInputFilter(InputFilterKind kind)
    : fSigned(kind == InputFilterKind::kInteger || kind == InputFilterKind::kReal)
    , fReal(kind == InputFilterKind::kReal || kind == InputFilterKind::kPositiveReal)
    , fThousandsSeparator(gSystem->GetThousandsSeparator())
    , fDecimalSeparator(gSystem->GetDecimalSeparator())
{
}

std::unique_ptr<VFieldFilter> VNumericInputFilter::CloneFilter() const
{
    return std::make_unique<VNumericInputFilter>(*this);
}

bool VNumericInputFilter::_IsCharAllowed(char16_t character, int32_t position) const
{
    if (character >= u'0' && character <= u'9')
        return true;
    // Position 0 is settled here for anything but a digit, so the separators below are only
    // considered from position 1 on.
    if (position == 0)
        return fSigned && character == u'-';
    return character == fThousandsSeparator || (fReal && character == fDecimalSeparator);
}
