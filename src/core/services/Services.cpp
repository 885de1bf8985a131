// The places where the higher layers install what the core needs of them.
#include "core/services/IHostServices.h"
#include "core/services/ISystemServices.h"
#include "core/services/ImageFactory.h"

ISystemServices* gSystemServices = nullptr;
IHostServices* gHostServices = nullptr;
ImageFactory gImageFactory = nullptr;
