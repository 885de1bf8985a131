// rescomp FOLDER PLUG-IN-FILE SYSTEM-FILE: compiles the resource sources below a folder. See resources/README.md.

#include "tools/rescomp/Output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace rescomp;

namespace {

// The set sorts the paths. Sources are therefore compiled in the same order whatever order the
// file system lists them in, which keeps the numbering of forms stable.
std::set<fs::path> FindSources(const fs::path& folder)
{
    std::set<fs::path> sources;
    for (const auto& file : fs::recursive_directory_iterator(folder)) {
        if (file.path().extension() == ".toml")
            sources.insert(file.path());
    }
    return sources;
}

// Each top-level key names an encoder, which is called once for each entry under that key.
void Compile(const Entry& source, Output& output)
{
    for (const auto& [name, entries] : source.Members()) {
        const Encoder::Function encode = Encoder::Find(name);
        if (!encode)
            entries.Fail("there is no encoder \"" + name + "\"");
        for (const Entry& entry : entries.List())
            encode(entry, output);
    }
}

void Write(const char* path, const std::string& bytes)
{
    // Flushed within the test, so that an error in writing out the buffer is noticed too.
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error(std::string("cannot write ") + path);
}

} // namespace

int main(int argc, char** argv)
try {
    if (argc != 4)
        throw std::runtime_error("usage: rescomp FOLDER PLUG-IN-FILE SYSTEM-FILE");

    const fs::path folder = argv[1];
    Output plugIn;
    Output system;
    std::vector<Entry> sources;
    for (const fs::path& path : FindSources(folder)) {
        // The first folder below the root decides: system/a.toml goes to the system file,
        // menus/system/a.toml to the plug-in.
        const bool isSystem = *path.lexically_relative(folder).begin() == "system";
        // The source is stored before it is compiled, since the later check for unread keys needs
        // the entry that the encoders read from.
        Compile(sources.emplace_back(Entry::Load(path)), isSystem ? system : plugIn);
    }

    const std::string plugInBytes = plugIn.Finish();
    const std::string systemBytes = system.Finish();
    // Runs after all encoding but before either file is opened, so a failure up to here leaves the
    // existing files untouched.
    for (const Entry& source : sources)
        source.CheckAllKeysRead();
    Write(argv[2], plugInBytes);
    Write(argv[3], systemBytes);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
