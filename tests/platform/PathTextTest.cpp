// Paths as plain text split, join and normalise as the standard library's filesystem paths do, on every form that
// people and the code write.
#include "platform/files/PathText.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace platform;

// These are also the folders of the joining test, so a path added here is tried with each of its
// names too.
const char* const kPaths[] = {
    "",
    "/",
    "//",
    "//a",
    "//a/b",
    "a",
    "a/",
    "/a",
    "/a/",
    "/a/b",
    "/a/b/",
    "/a//b",
    "/a/b//",
    ".",
    "..",
    "./",
    "../",
    "/.",
    "/..",
    "/../a",
    "a/.",
    "a/..",
    "a/../",
    "a/./b",
    "a/../b",
    "a/b/..",
    "a/b/../..",
    "a/b/../../..",
    "../a/..",
    "../../a",
    "/a/./b/",
    "/a/b/./",
    "/a/b/.",
    "/a/b/..",
    "/a/b/../",
    "/a/../../b",
    "./a/./b/.",
    "/a/.b",
    "/a/b.",
    "/a/b.c.d",
    "/a/.b.c",
    "/a.b/c",
    "/a/b/.c/",
    "x/./../y/",
    "/tmp/some folder/./Quarterly figures 2026.qtb",
    "/tmp/some folder/sub/../Quarterly figures 2026.qtb",
    "/tmp/Imported from elsewhere.slk",
    "~/Documents",
    "Report 1.2",
};

// The expected values come from std::filesystem itself. Native strings are compared because
// equality of paths would hide a difference: "/a//b" and "/a/b" are equal as paths.
TEST(PathText, SplitsAndNormalisesAsFilesystemPaths)
{
    for (const char* text : kPaths) {
        SCOPED_TRACE(text);
        const fs::path path(text);
        EXPECT_EQ(LastName(text), path.filename().native());
        EXPECT_EQ(ParentPath(text), path.parent_path().native());
        EXPECT_EQ(NameExtension(text), path.extension().native());
        // For instance, "a/.." becomes ".", "a/b/../../.." becomes "..", and the empty path stays
        // empty.
        EXPECT_EQ(LexicallyNormal(text), path.lexically_normal().native());
        // A step up is a whole component "..", as in "/a/b/..", and not a dot within a name, as in
        // "/a/.b".
        EXPECT_EQ(HasStepUp(text), std::find(path.begin(), path.end(), "..") != path.end());
    }
}

TEST(PathText, JoinsAsFilesystemPaths)
{
    // An absolute name replaces the folder, so "/a" and "/x" give "/x", while an empty name adds a
    // separator, so "/a" becomes "/a/".
    const char* const kNames[] = {"", "x", "x/y", "x/", "/x", "..", "./x", "Written by the command 2026.qtb"};
    for (const char* folder : kPaths) {
        for (const char* name : kNames) {
            SCOPED_TRACE(std::string(folder) + " + " + name);
            EXPECT_EQ(JoinPath(folder, name), (fs::path(folder) / name).native());
        }
    }
}

} // namespace
