// Filters that let only the characters of a number be typed, with the separators of the moment they were made.
#pragma once

#include "text/filters/VInputFilter.h"

class VNumericInputFilter : public VInputFilter {
public:
    std::unique_ptr<VFieldFilter> CloneFilter() const override;
    /// A minus sign only comes first, and a separator never does.
    bool _IsCharAllowed(char16_t character, int32_t position) const override;

protected:
    explicit VNumericInputFilter(InputFilterKind kind);

private:
    bool fSigned;
    bool fReal;
    char16_t fThousandsSeparator;
    char16_t fDecimalSeparator;
};

template <InputFilterKind Kind>
class VNumericInputFilterOf final : public VNumericInputFilter {
public:
    VNumericInputFilterOf()
        : VNumericInputFilter(Kind)
    {
    }
};

using VIntegerInputFilter = VNumericInputFilterOf<InputFilterKind::kInteger>;
using VPositiveIntegerInputFilter = VNumericInputFilterOf<InputFilterKind::kPositiveInteger>;
using VRealInputFilter = VNumericInputFilterOf<InputFilterKind::kReal>;
using VPositiveRealInputFilter = VNumericInputFilterOf<InputFilterKind::kPositiveReal>;
