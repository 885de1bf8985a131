/*
 * Builds paths into the source tree, reads and writes whole files as bytes, and ties a temporary
 * folder to the life of an object.
 */
#include "tests/support/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace test {

std::string SourcePath(std::string_view relative)
{
    return ZIVU_SOURCE_DIR "/" + std::string(relative);
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, without an error.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    if (!(std::ofstream(path, std::ios::binary) << bytes))
        throw std::runtime_error("cannot write " + path);
}

TemporaryFolder::TemporaryFolder()
    : fPath(std::filesystem::temp_directory_path() / "zivu-test-XXXXXX")
{
    // mkdtemp replaces the X's within fPath itself, which then names the new folder.
    if (!mkdtemp(fPath.data()))
        throw std::runtime_error("cannot make " + fPath);
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(fPath, ignored);
}

} // namespace test
