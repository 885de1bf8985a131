/*
 * Exercises resource files in a temporary folder: the order in which a chain of open files is
 * searched, what closing one writes, and what the resource compiler makes of small TOML sources.
 * Tests open a file through the fixture, which makes it the current one, and then add to it; a
 * later open puts a newer file in front. What has to survive is read back after a close and a
 * fresh open. The decimal separator test leans on the same chain.
 */
#include "platform/resources/Resources.h"
#include "platform/base/Location.h"
#include "platform/intl/IntlResources.h"
#include "tests/support/Paths.h"

#include <gmock/gmock.h>

using namespace platform;

namespace {

constexpr OSType kKind = FourCC("test");

class ResourcesTest : public testing::Test {
protected:
    ~ResourcesTest() override
    {
        // This runs before the members are destroyed, so the files close while their folder still
        // exists. A file that a test has closed itself is still listed and gets a second close.
        for (const ResFileRef ref : fOpened)
            CloseResFile(ref);
    }

    ResFileRef Open(const char* name)
    {
        // Tests also come here for a file that already exists, so creating must then give noErr
        // and keep the contents.
        EXPECT_EQ(CreateResFile(fFolder / name), noErr);
        return fOpened.emplace_back(OpenResFile(fFolder / name, true));
    }

    static void Add(int16_t id, const char* name, const char* data)
    {
        AddResource(NewHandleFrom(data), kKind, id, name);
    }

    /// What the resource compiler says to this source; its output is "out".
    std::string Compile(const char* source)
    {
        test::WriteFile(fFolder / "a.toml", source);
        const std::string command = "cd '" + fFolder.Path() + "' && '" + InstalledPath("rescomp") + "' . out sys 2>log";
        const bool failed = std::system(command.c_str()) != 0;
        return failed ? test::ReadFile(fFolder / "log") : "ok";
    }

    test::TemporaryFolder fFolder;
    std::vector<ResFileRef> fOpened;
};

TEST_F(ResourcesTest, LookUpsGoFromTheCurrentFileToTheOlderOnes)
{
    const ResFileRef older = Open("older");
    Add(128, "Shared", "old");
    Add(129, "Only", "only");
    Open("newer");
    Add(128, "Shared", "new");

    EXPECT_EQ(HandleText(GetResource(kKind, 128)), "new");
    EXPECT_EQ(HandleText(GetNamedResource(kKind, "ONLY")), "only");
    EXPECT_EQ(Get1Resource(kKind, 129), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    // The chain counts the hidden 128 too: one resource in the newer file and two in the older
    // make 3. By index the newer file comes first, which puts 129 third. The first free number is
    // 129 within the newer file but 130 across the chain.
    EXPECT_EQ(CountResources(kKind), 3);
    EXPECT_EQ(Count1Resources(kKind), 1);
    EXPECT_EQ(GetResInfo(GetIndResource(kKind, 3)).id, 129);
    EXPECT_EQ(Unique1ID(kKind), 129);
    EXPECT_EQ(UniqueID(kKind), 130);

    UseResFile(older);
    EXPECT_EQ(HandleText(GetResource(kKind, 128)), "old");
}

TEST_F(ResourcesTest, OnlyMarkedChangesReachTheFile)
{
    const ResFileRef ref = Open("file");
    for (int16_t id = 1; id <= 4; ++id)
        Add(id, "", "data");
    **GetResource(kKind, 1) = 'D';
    ChangedResource(GetResource(kKind, 1));
    SetResInfo(GetResource(kKind, 1), 10, "Renamed");
    **GetResource(kKind, 2) = 'X';
    RemoveResource(GetResource(kKind, 3));
    // Detaching before the close lets the handle outlive the file. It is no removal: number 4 is
    // still there when the file is opened again.
    const OwnedHandle detached(GetResource(kKind, 4));
    EXPECT_EQ(DetachResource(detached.get()), noErr);
    CloseResFile(ref);

    Open("file");
    EXPECT_EQ(HandleText(Get1NamedResource(kKind, "Renamed")), "Data");
    EXPECT_EQ(HandleText(GetResource(kKind, 2)), "data");
    EXPECT_EQ(GetResource(kKind, 3), nullptr);
    EXPECT_EQ(HandleText(GetResource(kKind, 4)), HandleText(detached.get()));
}

// The separator is asked for with every number written, so its handle is kept: whatever changes what the chain would
// give, or the bytes of that handle, shows at once.
TEST_F(ResourcesTest, TheDecimalSeparatorFollowsTheChainAndItsResource)
{
    constexpr OSType kNumberFormat = FourCC("itl0");
    const std::optional<char> system = GetDecimalSeparator();
    std::string format(32, '\0');
    format[0] = ',';
    const ResFileRef comma = Open("comma");
    AddResource(NewHandleFrom(format), kNumberFormat, 0, "");
    EXPECT_EQ(GetDecimalSeparator(), ',');
    Open("plain");
    EXPECT_EQ(GetDecimalSeparator(), ',');
    // This finds the resource of the older file, since the current one has none. The write through
    // its handle goes unannounced, and the next call must still see it.
    const Handle resource = GetResource(kNumberFormat, 0);
    (*resource)[0] = ';';
    EXPECT_EQ(GetDecimalSeparator(), ';');
    UseResFile(kSystemResFile);
    EXPECT_EQ(GetDecimalSeparator(), system);
    UseResFile(comma);
    EXPECT_EQ(GetDecimalSeparator(), ';');
    RemoveResource(resource);
    EXPECT_EQ(GetDecimalSeparator(), system);
    AddResource(NewHandleFrom(format), kNumberFormat, 0, "");
    EXPECT_EQ(GetDecimalSeparator(), ',');
    CloseResFile(comma);
    EXPECT_EQ(GetDecimalSeparator(), system);
}

TEST_F(ResourcesTest, ACutFileDoesNotOpen)
{
    const ResFileRef ref = Open("file");
    Add(1, "Name", "data");
    CloseResFile(ref);
    const std::string whole = test::ReadFile(fFolder / "file");
    for (size_t size = 1; size < whole.size(); ++size) {
        test::WriteFile(fFolder / "cut", whole.substr(0, size));
        EXPECT_EQ(OpenResFile(fFolder / "cut", false), kNoResFile) << size;
    }
}

TEST_F(ResourcesTest, CompiledStringListsAreMergedAndInMacRoman)
{
    // The two lists share a number: the first fills item 1 and the second names item 3 by its
    // index. Item 2 is the gap between them and reads as empty, as does item 4, past the end.
    ASSERT_EQ(Compile("[[strings]]\nid=7\nitems=['é']\n[[strings]]\nid=7\nitems={3='third'}"), "ok");
    Open("out");
    EXPECT_EQ(GetIndString(7, 1), "\x8E");
    EXPECT_EQ(GetIndString(7, 2), "");
    EXPECT_EQ(GetIndString(7, 3), "third");
    EXPECT_EQ(GetIndString(7, 4), "");
}

TEST_F(ResourcesTest, TheCompilerRefusesMistakes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[[string]]\nid=1\ntext='a'\n[[string]]\nid=1\ntext='b'", "a.toml:4: 'STR ' 1 is given twice"},
        {"[[string]]\nid=1\ntext='a'\ntxet='b'", "\"txet\" means nothing here"},
        {"[[string]]\nid=1\ntext='ж'", "Mac Roman lacks"},
        {"[[strong]]\nid=1", "no encoder"},
    };
    for (const auto& [source, message] : cases)
        EXPECT_THAT(Compile(source), testing::HasSubstr(message));
}

} // namespace
