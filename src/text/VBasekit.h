// Brings the whole toolbox up and takes it down. In between, its global objects exist and need no test.
#pragma once

#include "core/intl/DialectCode.h"
#include "wire/EngineBlock.h"

/// The plug-in's resources must be the current file. Does nothing while the toolbox is up.
void InitVBasekit(const wire::StartupBlock& startup, DialectCode dialect = kDefaultDialect);

/// Leaves every global object null. Does nothing while the toolbox is down.
void DeInitVBasekit();
