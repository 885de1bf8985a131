#pragma once

#include "platform/graphics/Ports.h"

/// Makes a port the current one for a scope.
using StPortSetter = platform::PortScope;
