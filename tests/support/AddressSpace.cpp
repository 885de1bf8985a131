#include "tests/support/AddressSpace.h"

#include <fstream>
#include <string>

namespace test {

rlim_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:"))
            return static_cast<rlim_t>(std::stoull(line.substr(7))) << 10;
    }
    return 0;
}

} // namespace test
