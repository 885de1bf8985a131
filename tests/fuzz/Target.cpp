// The libFuzzer target of one kind of input, which the build names. Its seeds come from the system's own writers.
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/Seeds.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr fuzz::InputKind kKind = fuzz::InputKind::ZIVU_FUZZ_KIND;

fuzz::Session& TheSession()
{
    static fuzz::Session session;
    return session;
}

} // namespace

/// With `-seeds=FOLDER` the target writes its seeds there and stops.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i) {
        constexpr std::string_view kOption = "-seeds=";
        const std::string_view argument = (*argv)[i];
        if (!argument.starts_with(kOption))
            continue;
        const std::string folder(argument.substr(kOption.size()));
        int count = 0;
        TheSession();
        for (const std::string& seed : fuzz::MakeSeeds(kKind))
            std::ofstream(folder + "/seed-" + std::to_string(++count), std::ios::binary) << seed;
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TheSession().Exercise(kKind, {data, size});
    return 0;
}
