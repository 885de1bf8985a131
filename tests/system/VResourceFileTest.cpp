/*
 * Runs two kinds of resource file through the same checks, VMacResFile on the disk and VMemResFile
 * in a block of memory, and then tests what is particular to each. List and Record build the data
 * byte by byte, so a count or a length can be wrong on purpose. The fixture owns the block: a
 * VMemResFile reads it when opened and writes it back when saved or destroyed, and Block shows the
 * result. The last test makes allocations fail while a resource is detached.
 */
#include "core/memory/VMemoryMgr.h"
#include "core/values/VArrays.h"
#include "system/resources/VMacResFile.h"
#include "system/resources/VMemResFile.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FullHandleTable.h"
#include "tests/support/system/SystemTest.h"

#include <new>

namespace {

constexpr OSType kData = FourCC("DATA");
constexpr int16_t kList = 12;

int16_t Add(VResourceFile& file, OSType kind, int16_t id, const VText& name, std::string_view data)
{
    return file.CreateResource(kind, id, &name, data.data(), data.size());
}

// A missing resource reads as "(none)", since an existing one may be empty and reads as "".
std::string Read(VResourceFile& file, OSType kind, int16_t id)
{
    const ResourceData data(file, kind, id);
    return data ? std::string(data.Bytes().begin(), data.Bytes().end()) : "(none)";
}

std::string Item(VResourceFile& file, int16_t id, int16_t index)
{
    VText text("stale");
    file.GetString(text, id, index);
    return text.ToUTF8();
}

// Two bytes of count, high byte first, then the strings, each led by its length byte. The count
// isn't checked against the items, so a test may claim 900 and give fewer.
std::string List(int16_t count, std::string_view items)
{
    return std::string{char(count >> 8), char(count)} + std::string(items);
}

class ResourceTest : public SystemTest {
protected:
    ~ResourceTest() override { gMemory->DisposeHandle(fBlock); }

    std::string Block() const
    {
        const VHandleLock lock(fBlock);
        return {lock.GetData(), lock.GetSize()};
    }
    void SetBlock(std::string_view bytes)
    {
        // The new block is made and stored first, and only then is the old one disposed of.
        gMemory->DisposeHandle(std::exchange(fBlock, gMemory->NewHandle(bytes.data(), bytes.size())));
    }

    VHandle fBlock = gMemory->NewHandle();
};

/// The parameter is true for the file in memory.
class EitherResourceFileTest : public ResourceTest, public testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<VResourceFile> Open(bool create)
    {
        if (GetParam())
            return std::make_unique<VMemResFile>(fBlock, create);
        return std::make_unique<VMacResFile>(VText("Boot:Prefs"), create);
    }
};

INSTANTIATE_TEST_SUITE_P(Files, EitherResourceFileTest, testing::Bool());

TEST_P(EitherResourceFileTest, ChangesSurviveReopening)
{
    auto file = Open(true);
    Add(*file, kData, 1, u"Été", "first");
    Add(*file, kData, 2, "second", "2");
    Add(*file, kData, 3, "0128", "");
    Add(*file, FourCC("GONE"), 1, "", "x");
    // Destroying the file writes its changes. Without the reset, the assignment below would open
    // the new object before the old one had written them.
    file.reset();

    file = Open(false);
    const ResHandle handle = file->GetResource(kData, "second");
    ASSERT_TRUE(file->SetResHandleSize(handle, 3));
    std::memcpy(file->LockResHandle(handle), "two", 3);
    file->UnlockResHandle(handle);
    // Tells the file that the resource has changed; without this call, the file in memory leaves
    // the change out when it saves.
    file->SaveResource(handle);
    file->ReleaseResource(handle);
    file->SetResourceName(kData, 2, VText("renamed"));
    EXPECT_TRUE(file->DeleteResources(FourCC("GONE")));
    EXPECT_FALSE(file->DeleteResource(kData, VText("nobody")));
    // The detached handle belongs to the caller, who disposes of it, while the resource stays in
    // the file and still reads as "first" after reopening.
    const VHandle detached = file->DetachResHandle(file->GetResource(kData, 1));
    EXPECT_EQ(gMemory->GetHandleSize(detached), 5u);
    gMemory->DisposeHandle(detached);
    file.reset();

    file = Open(false);
    EXPECT_EQ(Read(*file, kData, 1), "first");
    EXPECT_EQ(Read(*file, kData, 2), "two");
    EXPECT_EQ(Read(*file, kData, 3), "");
    EXPECT_EQ(file->GetKindsList()->GetCount(), 1);
    EXPECT_EQ(file->GetResourceListIDs(kData)->GetWord(3), 3);
    EXPECT_EQ(file->GetResourceListNames(kData)->GetVString(1)->ToUTF8(), "Été");
    EXPECT_EQ(file->GetResourceID(kData, "RENAMED"), 2);
    // A text can give an id or a name: "2" finds id 2, while "0128" finds the resource with that
    // name, whose id is 3.
    EXPECT_EQ(file->GetResourceID(file->GetResource(kData, VText("2"))), 2);
    EXPECT_EQ(file->GetResourceID(file->GetResource(kData, VText("0128"))), 3);
    // A taken id: the file on disk replaces, the one in memory picks another.
    EXPECT_EQ(Add(*file, kData, 1, "", "again") == 1, !GetParam());
    EXPECT_EQ(Read(*file, kData, 1), GetParam() ? "first" : "again");
}

TEST_P(EitherResourceFileTest, StringsFollowTheirListAndItsDamage)
{
    const auto file = Open(true);
    EXPECT_EQ(Item(*file, kList, 1), "");
    Add(*file, kStringListResource, kList, "", List(2, "\1a\2bb"));
    Add(*file, kStringResource, kList, "", "\4solo");
    // A colon, an id and an index pick from a list; without an index, or with 0, they pick the
    // single string of that id. What isn't found gives an empty text, and a text without the
    // leading colon stays as it is.
    const std::pair<const char*, const char*> references[] = {{":12,2", "bb"},   {":12,3", ""},    {":12", "solo"},
                                                              {":12,0", "solo"}, {"a:12", "a:12"}, {":13,1", ""}};
    VText text;
    for (const auto& [source, expected] : references) {
        file->MakeString(text, source);
        EXPECT_EQ(text.ToUTF8(), expected) << source;
    }

    EXPECT_EQ(Item(*file, kList, 1), "a");
    // A list that was read once must not go stale: its strings survive a release and a detach, but
    // have to change when the resource is replaced or deleted.
    file->ReleaseResource(kStringListResource, kList);
    EXPECT_EQ(Item(*file, kList, 2), "bb");
    if (!GetParam()) {
        // Only the file on disk replaces a resource whose id is taken.
        Add(*file, kStringListResource, kList, "", List(1, "\1r"));
        EXPECT_EQ(Item(*file, kList, 1), "r");
        Add(*file, kStringListResource, kList, "", List(2, "\1a\2bb"));
    }
    EXPECT_EQ(Item(*file, kList, 1), "a");
    gMemory->DisposeHandle(file->DetachResHandle(file->GetResource(kStringListResource, kList)));
    EXPECT_EQ(Item(*file, kList, 1), "a");
    file->DeleteResource(kStringListResource, kList);
    EXPECT_EQ(Item(*file, kList, 1), "");
    file->GetString(text, VText("unknown"), 1);
    EXPECT_TRUE(text.IsEmpty());

    // The count claims 900, and the second length is octal 77, which is 63, with only 3 bytes
    // following. So just "z" is kept.
    Add(*file, kStringListResource, kList, "", List(900, "\1z\77cut"));
    EXPECT_EQ(Item(*file, kList, 2), "");
    EXPECT_EQ(file->GetStringList(kList)->GetCount(), 1);
    Add(*file, kStringListResource, 13, "", List(-5, "\1z"));
    EXPECT_EQ(file->GetStringList(13), nullptr);
}

TEST_F(ResourceTest, FilesOnDiskKeepToThemselves)
{
    const platform::ResFileRef current = platform::CurResFile();
    test::WriteFile(fDisk / "letter", "somebody's text");
    {
        VMacResFile file(VText("Boot:letter"), true);
        Add(file, kData, 1, "", "x");
        // The file itself has no list 9003; with the chain in use, the lookup goes on to other
        // open resource files.
        EXPECT_EQ(Item(file, 9003, 2), "");
        file.SetUseChain(true);
        EXPECT_EQ(Item(file, 9003, 2), "True");
        EXPECT_EQ(platform::CurResFile(), current);
    }
    EXPECT_EQ(test::ReadFile(fDisk / "letter"), "somebody's text");
    EXPECT_TRUE(VMacResFile(VText("Boot:letter"), false).ResourceExists(kData, 1));

    VMacResFile missing(VText("Boot:missing"), false);
    EXPECT_EQ(Add(missing, kData, 1, "", "x"), kNoResourceID);
    EXPECT_EQ(missing.Save(), kErrResourceFileNotOpen);
    EXPECT_FALSE(VMacResFile(VText(("Boot:" + std::string(251, 'x')).c_str()), true).IsValid());
}

// The marker and kind take 8 bytes, the name 32, and the size, id and flags 8, which makes 48
// bytes before the data.
std::string Record(std::string_view markerAndKind, std::string_view sizeIdFlags, std::string_view data)
{
    return std::string(markerAndKind) + "\1n" + std::string(30, 0) + std::string(sizeIdFlags) + std::string(data);
}

using namespace std::string_literals;

// Numbers and four-letter codes have their bytes reversed: 5, 0, 0, 0 is a size of 5, and 12, 0 is
// the id kList. Data is filled up to a multiple of 4, here from 5 bytes to 8. The s suffix keeps
// the zeros inside the literals.
const std::string kSwappedBlock = "SERV0010\2\0\0\0"s
                                  + Record("\xA1\xA1\x8E\x8E#RTS", "\5\0\0\0\x0C\0\1\2"s, "\1\0\2hi\0\0\0"s)
                                  + Record("\xA1\xA1\x8E\x8EtxeT", "\4\0\0\0\7\0\0\0"s, "abcd");

TEST_F(ResourceTest, ASwappedBlockIsSavedInTheNativeForm)
{
    SetBlock(kSwappedBlock);
    VMemResFile file(fBlock, false);
    // The file turns its own fields round, but the layout of the data depends on the kind. A
    // string list needs the two bytes of its count exchanged.
    file.SetSwapResourceProc([](bool, OSType kind, int32_t, void* data) {
        if (kind == kStringListResource)
            std::reverse(static_cast<char*>(data), static_cast<char*>(data) + 2);
        return true;
    });
    EXPECT_EQ(file.GetStringList(kList)->GetVString(1)->ToUTF8(), "hi");
    ASSERT_EQ(file.Save(), kNoError);
    // The Text record now comes before STR#, and the count of the list has become 0, 1. The item
    // read afterwards shows that saving leaves the list usable.
    EXPECT_EQ(Block(), "VRES0100\0\0\0\2"s + Record("\x8E\x8E\xA1\xA1Text", "\0\0\0\4\0\7\0\0"s, "abcd")
                           + Record("\x8E\x8E\xA1\xA1STR#", "\0\0\0\5\0\x0C\1\2"s, "\0\1\2hi\0\0\0"s));
    EXPECT_EQ(Item(file, kList, 1), "hi");
}

TEST_F(ResourceTest, DamagedBlocksKeepTheirWholeRecords)
{
    constexpr size_t kHeader = 12, kEndOfFirstData = kHeader + 48 + 5;
    // Cuts the block at each length. The first record can be read from 12 + 48 + 5 = 65 bytes on,
    // even without its filling; the second ends with the block, so every cut loses it.
    for (size_t size = 0; size < kSwappedBlock.size(); ++size) {
        SetBlock(kSwappedBlock.substr(0, size));
        VMemResFile file(fBlock, false);
        EXPECT_EQ(file.IsValid(), size >= kHeader);
        EXPECT_EQ(Read(file, kStringListResource, kList) != "(none)", size >= kEndOfFirstData) << size;
        EXPECT_EQ(file.CountResources(FourCC("Text")), 0);
    }
    // Damage to one of the first four bytes makes Save refuse the block; anywhere else Save still
    // succeeds.
    for (size_t position = 0; position < kSwappedBlock.size(); ++position) {
        SetBlock(std::string(kSwappedBlock).replace(position, 1, "\xFF"));
        VMemResFile file(fBlock, false);
        EXPECT_EQ(file.Save(), position < 4 ? kErrInvalidResourceBlock : kNoError);
    }
    SetBlock(std::string(kSwappedBlock).insert(kHeader, "junk"));
    VMemResFile file(fBlock, false);
    EXPECT_EQ(file.GetKindsList()->GetCount(), 1);
}

TEST_F(ResourceTest, TheFileInMemoryPicksIdsAndNames)
{
    VMemResFile file(fBlock, true);
    file.Save();
    EXPECT_EQ(Block(), "VRES0100\0\0\0\0"s);
    // kNoResourceID lets the file choose the id. The name is cut to 31 characters, which fill the
    // 32 bytes of a record's name together with the length byte.
    EXPECT_EQ(Add(file, kData, kNoResourceID, VText(std::string(40, 'n').c_str()), "x"), 1);
    EXPECT_EQ(file.GetResourceID(kData, std::string(31, 'n').c_str()), 1);

    Add(file, kData, 50, "middle", "");
    Add(file, kData, 70, "twin", "");
    Add(file, kData, 30, "twin", "");
    // Two resources may share a name, and which one is found isn't fixed: deleting id 50 changes
    // the answer from 30 to 70.
    EXPECT_EQ(file.GetResourceID(kData, "twin"), 30);
    file.DeleteResource(kData, 50);
    EXPECT_EQ(file.GetResourceID(kData, "twin"), 70);

    file.Save();
    const std::string saved = Block();
    const ResHandle handle = file.GetResource(kData, 1);
    file.SetResHandleSize(handle, 8);
    file.Save();
    // The new size hasn't been announced, so Save writes the same bytes as before. After
    // SaveResource the data grows from 1 byte, filled up to 4, to 8, hence 4 more.
    EXPECT_EQ(Block(), saved);
    file.SaveResource(handle);
    file.Save();
    EXPECT_EQ(Block().size(), saved.size() + 4);
}

// A resource is detached while the table of handles is full and each allocation fails in turn: the file still has
// it, and nothing of it stays allocated. Before, the file on disk lost the block that it had detached.
TEST_P(EitherResourceFileTest, ADetachedResourceWithoutAHandleGoesBack)
{
    const auto file = Open(true);
    Add(*file, kData, 1, "", "kept");
    int64_t failures = 0;
    for (int64_t attempt = 0;; ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        const ResHandle resource = file->GetResource(kData, 1);
        ASSERT_NE(resource, nullptr);
        VHandle detached = nullptr;
        bool failed = false;
        {
            // The table is filled before allocations begin to fail, and both conditions end with
            // this block, so the checks below run under normal ones.
            const test::FullHandleTable full;
            const test::FailingAllocations failing(attempt);
            try {
                detached = file->DetachResHandle(resource);
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        EXPECT_EQ(detached != nullptr, !failed);
        gMemory->DisposeHandle(detached);
        EXPECT_EQ(Read(*file, kData, 1), "kept");
        failures += failed;
        if (!failed)
            break;
    }
    // Had no allocation failed, the loop would have ended in its first round without testing the
    // way back.
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(test::LeaksNothing());
}

} // namespace
