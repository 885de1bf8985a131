// Good inputs of every kind, made by the system's own writers, for the fuzz runs to start from.
#pragma once

#include "tests/fuzz/FuzzInput.h"

#include <string>
#include <vector>

namespace fuzz {

/// Needs a live session. The earlier product's documents are kept as files, since nothing here writes them.
std::vector<std::string> MakeSeeds(InputKind kind);

} // namespace fuzz
