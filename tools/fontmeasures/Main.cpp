// Writes the measures of the plain font files, which the platform library reads instead of opening the fonts:
//     fontmeasures OUT
#include "platform/graphics/text/StoredMeasures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fontmeasures OUT\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path written = out.string() + ".new";
    {
        std::ofstream file(written, std::ios::binary);
        file << platform::MeasureForStoring();
        if (!file.flush()) {
            std::fprintf(stderr, "fontmeasures: can't write %s\n", written.c_str());
            return 1;
        }
    }
    std::filesystem::rename(written, out);
    return 0;
}
