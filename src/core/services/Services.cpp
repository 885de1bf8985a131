// The places where the higher layers install what the core needs of them.
#include "core/services/IHostServices.h"
#include "core/services/ISystemServices.h"
#include "core/services/ImageFactory.h"
#include "core/strings/VString.h"

void IHostServices::AppendRealBytes(double value, std::string& bytes)
{
    VText text;
    FormatReal(value, VText(), text);
    if (text.GetLength() > kMostRealTextLength)
        text.SetLength(kMostRealTextLength);
    text.AppendBytesTo(bytes, CharSet::kMac);
}

ISystemServices* gSystemServices = nullptr;
IHostServices* gHostServices = nullptr;
ImageFactory gImageFactory = nullptr;
