/*
 * Puts itself in place of both global services and restores the former ones at the end, so nested
 * instances must end in reverse order.
 */
#include "tests/support/core/PlainServices.h"

#include <cstdio>
#include <utility>

PlainServices::PlainServices()
    : fPreviousSystem(std::exchange(gSystemServices, this))
    , fPreviousHost(std::exchange(gHostServices, this))
{
}

PlainServices::~PlainServices()
{
    gSystemServices = fPreviousSystem;
    gHostServices = fPreviousHost;
}

void PlainServices::FormatReal(double value, const VString&, VString& result)
{
    char text[32];
    // Fifteen digits hide binary rounding: 0.1 gives "0.1", not a long tail.
    std::snprintf(text, sizeof text, "%.15g", value);
    result = text;
    result.SetChar(result.FindUniChar(u'.'), decimal);
}

int32_t PlainServices::GetCenturyInfo(int32_t& pivotYear, int32_t& century)
{
    pivotYear = pivot;
    century = 19;
    return 0;
}
