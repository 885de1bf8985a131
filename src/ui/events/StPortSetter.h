// The scope guard that makes a port the current one, under the name that the toolbox uses.
#pragma once

#include "platform/graphics/Ports.h"

using StPortSetter = platform::PortScope;
