// The core's share of the toolbox's start-up and shut-down: first up, last down.
#pragma once

#include "core/intl/DialectCode.h"
#include "wire/EngineBlock.h"

/// The host's callback. Shut-down leaves it set; it is null only where there is no host.
extern wire::Callback gCallQx;

/// Tells the host, then makes `gCppMem`, `gMemory` and `gDefaultIntl`. The plug-in's resources must be in the chain.
/// False, and nothing happens, when the core is up already.
bool InitCore(const wire::StartupBlock& startup, DialectCode dialect = kDefaultDialect);

/// Deletes what `InitCore` made, with every handle that is left, then tells the host. Does nothing when it is down.
void DeInitCore();

bool IsCoreUp();
