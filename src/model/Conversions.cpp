/*
 * Writes and splits variable names that carry an index in braces, and turns key codes into the
 * host language's. Both name functions drop an index through the same helper, so they agree that a
 * name ends before its first opening brace.
 */
#include "model/Conversions.h"

#include "core/strings/VString.h"

namespace {

/// An index is looked for in this much of a reference.
constexpr int32_t kMaxReferenceLength = 40;

VText WithoutIndex(const VString& reference)
{
    VText name = reference;
    // Positions count from 1, and 0 means no brace: in "abc{5}" the brace is at 4, which leaves a
    // length of 3.
    if (const int32_t brace = name.FindUniChar(u'{'))
        name.SetLength(brace - 1);
    return name;
}

} // namespace

void tbGetVarNameWithArrayIndex(const VString& name, int32_t index, VString& result)
{
    result = WithoutIndex(name);
    result += u'{';
    result.AppendLong(index);
    result += u'}';
}

void tbGetVarNameWithoutArrayIndex(const VString& reference, VString& name, int32_t& index)
{
    if (const int32_t opening = reference.FindUniChar(u'{')) {
        VStr<kMaxReferenceLength> digits = reference;
        // For "abc{12}" the opening brace is at 4, so "12}" remains; its closing brace is at 3,
        // which leaves "12" and an index of 12.
        digits.Remove(1, opening);
        if (const int32_t closing = digits.FindUniChar(u'}'))
            digits.SetLength(closing - 1);
        index = digits.GetLong();
    }
    // Set last, so `name` may be the same string as `reference`.
    name = WithoutIndex(reference);
}

int32_t tbGetQxKeyCode(KeyCode key)
{
    static constexpr std::pair<KeyCode, int32_t> kHostCodes[] = {
        {kKeyTab, 9},     {kKeyReturn, 13},   {kKeyHome, 1},      {kKeyEnd, 4},
        {kKeyPageUp, 11}, {kKeyPageDown, 12}, {kKeyLeft, 28},     {kKeyRight, 29},
        {kKeyUp, 30},     {kKeyDown, 31},     {kKeyBackspace, 8}, {kKeyForwardDelete, 127},
        {kKeyEnter, 3},   {kKeyEscape, 27},   {kKeyHelp, 5},      {kKeyF1, -122},
        {kKeyF2, -120},   {kKeyF3, -99},      {kKeyF4, -118},     {kKeyF5, -96},
        {kKeyF6, -97},    {kKeyF7, -98},      {kKeyF8, -100},     {kKeyF9, -101},
        {kKeyF10, -109},  {kKeyF11, -103},    {kKeyF12, -111},    {kKeyF13, -5},
        {kKeyF14, -107},  {kKeyF15, -113},
    };
    for (const auto& [toolboxKey, hostCode] : kHostCodes) {
        if (toolboxKey == key)
            return hostCode;
    }
    return 0;
}
