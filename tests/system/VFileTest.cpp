/*
 * Tests files, folders and their paths against a real folder, fDisk, which serves as the disk
 * Boot. Paths are given in colon form and checked in native form, while contents, kinds and
 * permissions are checked through VFile and with the standard file system calls. Make prepares
 * closed files, and CountItems shows whether an operation left something behind. Failures are
 * switched on for one kind of file operation and have to be cleared before a step that should
 * succeed.
 */
#include "system/files/VFile.h"

#include "platform/files/Files.h"
#include "tests/support/system/SystemTest.h"

#include <filesystem>

using platform::FileOperation;
using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

namespace {

constexpr OSType kDocument = FourCC("TABR");
constexpr OSType kTemplate = FourCC("TABT");
constexpr OSType kCreator = FourCC("QxSP");

class VFileTest : public SystemTest {
protected:
    // Create leaves the file open for reading and writing, so the data can follow at once, and
    // Close releases it for the test's own VFile. The default content is 3 bytes long, which the
    // fork sizes below count on.
    static void Make(const VText& path, OSType kind, std::string_view content = "old")
    {
        VFile file(path, kind, kCreator);
        ASSERT_EQ(file.Create(), kNoError);
        ASSERT_EQ(file.PutData(content.data(), content.size()), kNoError);
        ASSERT_EQ(file.Close(), kNoError);
    }

    // Counts what is really in the folder, including what ListFolder might not show.
    int64_t CountItems() const { return std::distance(fs::directory_iterator(fDisk.Path()), {}); }
};

TEST_F(VFileTest, PathsSplitIntoParentAndName)
{
    // A closing colon is ignored, and a path of a single part is its own parent, as "File" and
    // ":a" show.
    const std::string cases[][3] = {{"Disk:Folder:File", "Disk:Folder", "File"},
                                    {"Disk:Folder:", "Disk", "Folder"},
                                    {"Disk:", "Disk:", "Disk:"},
                                    {"File", "File", "File"},
                                    {":a", ":a", "a"},
                                    {"", "", ""}};
    for (const auto& [path, expectedParent, expectedName] : cases) {
        VText parent, name;
        VPath::GetParentPath(VText(path.c_str()), parent, kColonPath);
        VPath::GetTargetName(VText(path.c_str()), name);
        EXPECT_EQ(parent.ToUTF8(), expectedParent);
        EXPECT_EQ(name.ToUTF8(), expectedName);
    }
}

TEST_F(VFileTest, ColonPathsLeadToTheRightPlace)
{
    fs::create_directories(fDisk / "a/b");
    fs::create_directories(fDisk / "Volumes/Other");
    // An extra colon goes up one folder: Boot:a:b::new leads from a/b to a and then to new. A
    // leading colon starts at the disk, and a slash in a name is a colon in the native path. A dot
    // name, an unknown disk, a bare name, a missing folder or a step above the disk gives an empty
    // path.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"Boot:a:b", "a/b"}, {u"Boot:a:b:", "a/b"},           {u"Boot:a:b::new", "a/new"}, {u":new", "new"},
        {u":a:new", "a/new"}, {u"Other:x", "Volumes/Other/x"}, {u"Boot:a/b", "a:b"},        {u"Boot:日本é", "日本é"},
        {u"Boot:a::b", "b"},  {u"Boot:a:..", nullptr},         {u"Boot:.:a", nullptr},      {u"Bootleg:a", nullptr},
        {u"a", nullptr},      {u"Boot:none:x", nullptr},       {u"Boot::x", nullptr},       {u"", nullptr}};
    for (const auto& [path, expected] : cases) {
        VText native;
        VFile(VText(path)).GetUnixPath(native);
        EXPECT_EQ(native.ToUTF8(), expected ? fDisk / expected : "") << VText(path).ToUTF8();
    }
    EXPECT_EQ(VFile(VText("bare")).GetParent(), nullptr);
    EXPECT_EQ(VFile(VText("bare")).Create(), kErrNotFound);
    EXPECT_EQ(VFile(VText("Boot:a:new")).GetParent()->GetPath().ToUTF8(), "Boot:a:");
    EXPECT_EQ(platform::NativePathToColon(fDisk / "a/./x:y"), u"Boot:a:x/y");

    // A path too long for the short form is not cut down to another file's.
    const std::string folder(200, 'd'), shortName(255 - 5 - 201, 'x'), longName(60, 'x');
    fs::create_directories(fDisk / folder);
    WriteFile(fDisk / (folder + "/" + shortName), "other");
    // The existing file's path has 5 + 200 + 1 + 49 = 255 characters. Cut to that length, this
    // longer path would name exactly that file, so Exists has to say no.
    const VFile cut(VText(("Boot:" + folder + ":" + longName).c_str()));
    EXPECT_FALSE(cut.Exists());
    VText native;
    cut.GetUnixPath(native);
    EXPECT_EQ(native.ToUTF8(), fDisk / (folder + "/" + longName));
}

TEST_F(VFileTest, KindAndCreatorAreOnTheDisk)
{
    // The test runs itself again in a new process, which reads the files that this one made.
    constexpr const char* kMadeIn = "ZIVU_TEST_FILES_MADE_IN";
    // Set for the second process, which takes the first one's folder as its disk and makes no
    // files itself.
    const char* const madeIn = std::getenv(kMadeIn);
    if (madeIn)
        platform::SetRootFolder(madeIn);
    else {
        Make("Boot:sheet", kDocument);
        Make("Boot:model", kTemplate);
    }
    const VFile sheet(VText("Boot:sheet"));
    EXPECT_EQ(sheet.GetKind(), kDocument);
    EXPECT_EQ(sheet.GetCreator(), kCreator);
    EXPECT_FALSE(sheet.IsTemplate());
    EXPECT_TRUE(VFile(VText("Boot:model")).IsTemplate());
    EXPECT_EQ(VFile(VText("Boot:model")).GetCreator(), kCreator);
    // The second process must stop here, or it would start a third, and so on.
    if (madeIn)
        return;

    const std::string reader = "env " + std::string(kMadeIn) + "='" + fDisk.Path() + "' "
                               + fs::read_symlink("/proc/self/exe").string()
                               + " --gtest_filter=VFileTest.KindAndCreatorAreOnTheDisk >/dev/null 2>&1";
    EXPECT_EQ(std::system(reader.c_str()), 0);

    // Nothing is kept in this process: the kind follows the file when another program moves it.
    ASSERT_EQ(std::system(("mv '" + fDisk / "model" + "' '" + fDisk / "moved" + "'").c_str()), 0);
    EXPECT_EQ(VFile(VText("Boot:moved")).GetKind(), kTemplate);
}

TEST_F(VFileTest, ForeignFilesTakeTheKindOfTheirExtension)
{
    // The last extension counts, in capitals or small letters, so Q1.2.SYLK is a SYLK. An unknown
    // extension or none gives 0.
    const std::pair<std::string, OSType> cases[] = {{"a.slk", FourCC("SYLK")},
                                                    {"Q1.2.SYLK", FourCC("SYLK")},
                                                    {"a.TXT", FourCC("TEXT")},
                                                    {"a.tsv", FourCC("TEXT")},
                                                    {"a.html", FourCC("HTML")},
                                                    {"a.QTB", kDocument},
                                                    {"a.bin", 0},
                                                    {"plain", 0}};
    for (const auto& [name, kind] : cases) {
        WriteFile(fDisk / name, "x");
        EXPECT_EQ(VFile(VText(("Boot:" + name).c_str())).GetKind(), kind) << name;
    }
    Make("Boot:typed", FourCC("TEXT"));
    EXPECT_EQ(VFile(VText("Boot:typed")).GetKind(), FourCC("TEXT"));
}

TEST_F(VFileTest, EachStateRefusesWhatItCannotDo)
{
    VFile file(VText("Boot:f"), kDocument);
    char byte = 0;
    uint32_t count = 1;
    EXPECT_EQ(file.GetSize(), VFile::kNoSize);
    EXPECT_EQ(file.Open(kBestAccess), kErrNotFound);
    ASSERT_EQ(file.Create(), kNoError);
    EXPECT_EQ(file.GetStatus(), kPathOpenReadWrite);
    // The file is still open, so it is refused even with the argument that lets Create replace a
    // file.
    EXPECT_EQ(file.Create(true), kErrAlreadyExists);
    EXPECT_EQ(file.Delete(), kErrAlreadyOpen);
    EXPECT_EQ(file.PutData("abc", 3), kNoError);
    EXPECT_EQ(file.Close(true), kNoError);
    EXPECT_EQ(file.Close(true), kErrNotOpen);
    EXPECT_EQ(file.GetData(&byte, &count), kErrNotOpen);
    EXPECT_EQ(file.Create(false), kErrAlreadyExists);

    // Without write permission kWriteAccess fails, but kBestAccess falls back to reading.
    // Create(true) fails as well, since it has to delete the old file first.
    fs::permissions(fDisk / "f", fs::perms::owner_read);
    EXPECT_EQ(file.Open(kWriteAccess), kErrLocked);
    EXPECT_EQ(file.Create(true), kErrCannotDelete);
    EXPECT_EQ(file.Open(kBestAccess), kNoError);
    EXPECT_EQ(file.GetStatus(), kPathOpenRead);
    EXPECT_EQ(file.PutData("x", 1), kErrNoWriteAccess);
    file.Close();
    EXPECT_FALSE(file.IsWritableByAll());
    file.MakeWritableByAll();
    EXPECT_EQ(file.Delete(), kNoError);
    EXPECT_EQ(file.Create(), kNoError);
    EXPECT_EQ(file.GetSize(), 0u);
}

TEST_F(VFileTest, OneWriterAtATimeUnlessAllShare)
{
    Make("Boot:f", kDocument);
    VFile first(VText("Boot:f")), second(VText("Boot:f"));
    ASSERT_EQ(first.Open(kReadWriteAccess), kNoError);
    // Both objects name the same file, so the second is refused because of what the first holds
    // open, even when it offers to share. Sharing works when both ask for it.
    EXPECT_EQ(second.Open(kWriteAccess), kErrAlreadyOpen);
    EXPECT_EQ(second.Open(kSharedAccess), kErrAlreadyOpen);
    EXPECT_NE(second.Delete(), kNoError);
    first.Close();
    EXPECT_EQ(first.Open(kSharedAccess), kNoError);
    EXPECT_EQ(second.Open(kSharedAccess), kNoError);
}

TEST_F(VFileTest, TheResourceForkFollowsItsFile)
{
    Make("Boot:f", kDocument);
    VFile file(VText("Boot:f"));
    // Opening a fork that doesn't exist yet for reading succeeds with size 0 and creates nothing.
    ASSERT_EQ(file.Open(kReadAccess, true), kNoError);
    EXPECT_EQ(file.GetSize(), 0u);
    file.Close();
    EXPECT_EQ(CountItems(), 1);
    ASSERT_EQ(file.Open(kWriteAccess, true), kNoError);
    file.PutData("12345", 5);
    file.Close();

    VFile_Mac backEnd;
    backEnd.Init(VText("Boot:f"));
    ASSERT_EQ(backEnd._Rename(VText("g")), kNoError);
    EXPECT_EQ(backEnd.GetSize(kResourceFork), 5);
    // The sum is 3 bytes of data and 5 of the fork, which moved along with the rename. The listing
    // shows one item, and Delete leaves nothing of either fork.
    EXPECT_EQ(backEnd.GetSize(kBothForks), 8);
    EXPECT_EQ(platform::ListFolder(platform::GetRootFolder()).size(), 1u);
    EXPECT_EQ(backEnd.Delete(), kNoError);
    EXPECT_EQ(CountItems(), 0);
}

TEST_F(VFileTest, CloseReportsItsFailureAndStillCloses)
{
    VFile file(VText("Boot:f"), kDocument);
    file.Create();
    platform::FailFileOperation(FileOperation::kFlush, platform::dskFulErr);
    EXPECT_EQ(file.Close(), kErrCannotGrow);
    platform::ClearFileFailures();
    // That this succeeds shows that the failed Close did let go of the file.
    ASSERT_EQ(file.Open(kWriteAccess), kNoError);
    platform::FailFileOperation(FileOperation::kClose, platform::ioErr);
    EXPECT_EQ(file.Close(), kErrCannotClose);
    EXPECT_EQ(file.GetStatus(), kPathClosed);
}

TEST_F(VFileTest, AReplacementTakesOverWholeOrNotAtAll)
{
    Make("Boot:f", FourCC("TEXT"));
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(fDisk / "f", mode);
    fs::create_symlink("f", fDisk / "link");
    // Returns the error of whichever step fails, making the replacement or putting it in place.
    // Until ReplaceWith succeeds, the original keeps its content.
    const auto save = [](const char* path) {
        VFile file(VText(path), kDocument, kCreator);
        VError error = kNoError;
        const auto replacement = file.CreateReplacement(error);
        if (!replacement)
            return error;
        replacement->PutData("new", 3);
        return file.ReplaceWith(*replacement);
    };

    platform::FailFileOperation(FileOperation::kFlush, platform::dskFulErr);
    EXPECT_EQ(save("Boot:link"), kErrCannotGrow);
    platform::ClearFileFailures();
    {
        VFile otherWriter(VText("Boot:f"));
        otherWriter.Open(kWriteAccess);
        EXPECT_EQ(save("Boot:link"), kErrAlreadyOpen);
    }
    EXPECT_EQ(ReadFile(fDisk / "f"), "old");

    EXPECT_EQ(save("Boot:link"), kNoError);
    EXPECT_EQ(ReadFile(fDisk / "f"), "new");
    // Content and kind are the new ones, while the permissions stay those of the old file.
    EXPECT_EQ(VFile(VText("Boot:f")).GetKind(), kDocument);
    EXPECT_EQ(fs::status(fDisk / "f").permissions(), mode);
    EXPECT_EQ(save("Boot:fresh"), kNoError);
    EXPECT_EQ(save("Boot:nowhere:f"), kErrNotFound);
    // These are f, link and fresh; a replacement left over from a failed save would add to them.
    EXPECT_EQ(CountItems(), 3);
}

TEST_F(VFileTest, FoldersAreMadeButNeverEmptied)
{
    EXPECT_FALSE(VFolder().Exists());
    VFolder folder(VText("Boot:one"));
    EXPECT_EQ(folder.GetPath().ToUTF8(), "Boot:one:");
    EXPECT_EQ(folder.Create(), kNoError);
    EXPECT_EQ(folder.Create(), kErrAlreadyExists);
    Make("Boot:one:f", kDocument);
    // Even Create(true) doesn't replace a folder with something in it, so the file made above
    // survives.
    EXPECT_NE(folder.Create(true), kNoError);
    EXPECT_TRUE(VFile(folder, VText("f")).Exists());

    folder.SetPath(VText("Boot:one:f:"));
    EXPECT_TRUE(folder.ExistsButIsBad());
    EXPECT_EQ(folder.Create(true), kErrAlreadyExists);
    folder.SetPath(VText("Boot:one:two:"));
    EXPECT_EQ(folder.Create(), kNoError);
    EXPECT_TRUE(fs::is_directory(fDisk / "one/two"));

    platform::FSSpec spec;
    ASSERT_TRUE(folder.MAC_GetFSSpec(&spec));
    // A Pascal string: the length 3, then the letters. The volume and the parent's id from the
    // spec complete the path.
    const uint8_t name[] = "\3two";
    EXPECT_EQ(VFolder(spec.vRefNum, spec.parID, name).GetPath().ToUTF8(), "Boot:one:two:");
}

} // namespace
