// Small conversions: units (a pixel is a point), the names of array elements, and key codes.
#pragma once

#include "core/utilities/KeyCode.h"
#include "platform/base/Saturate.h"

class VString;

inline constexpr double kTwipsPerPixel = 20;
inline constexpr double kPixelsPerInch = 72;
inline constexpr double kCmsPerInch = 2.54;

inline double PixelsToTwips(int32_t pixels)
{
    return kTwipsPerPixel * pixels;
}
inline int32_t TwipsToPixels(double twips)
{
    return Saturate<int32_t>(twips / kTwipsPerPixel);
}
inline double PixelsToCms(int32_t pixels)
{
    return kCmsPerInch * pixels / kPixelsPerInch;
}
inline int32_t CmsToPixels(double centimetres)
{
    return Saturate<int32_t>(kPixelsPerInch * centimetres / kCmsPerInch);
}
inline int32_t PointsToPixels(double points)
{
    return Saturate<int32_t>(points);
}

/// "name{index}", in place of any index that the name had.
void tbGetVarNameWithArrayIndex(const VString& name, int32_t index, VString& result);
/// Splits "name{index}". Without braces the index stays as it is.
void tbGetVarNameWithoutArrayIndex(const VString& reference, VString& name, int32_t& index);

/// The host language's code of the key; 0 when it has none.
int32_t tbGetQxKeyCode(KeyCode key);
