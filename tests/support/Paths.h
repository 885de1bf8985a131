// Where tests find the sources and put their own files.
#pragma once

#include <string>
#include <string_view>

namespace test {

/// A path below the root of the source tree.
std::string SourcePath(std::string_view relative);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

/// A fresh folder that goes, with all that is in it, when the object does.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return fPath; }
    std::string operator/(std::string_view name) const { return fPath + "/" + std::string(name); }

private:
    std::string fPath;
};

} // namespace test
