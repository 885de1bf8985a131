/*
 * Prints alerts on standard error, with carriage returns turned into spaces.
 */
#include "workbench/host/Responder.h"

#include <algorithm>
#include <cstdio>

namespace workbench {

void Responder::Alert(const std::string& text)
{
    std::string line = text;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace workbench
