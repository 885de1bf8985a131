// The structure's resources, from the toolbox through the host to the file beside the database.
#include "core/memory/VMemoryMgr.h"
#include "core/values/VArrays.h"
#include "system/resources/VResourceFile.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FullHandleTable.h"
#include "tests/support/host/HostTest.h"
#include "workbench/environment/DesignResources.h"

#include <new>

namespace {

// Drives the toolbox's resource file for the structure against a host side that keeps it in a file
// on disk. Open replaces both sides on the same path, so a test can write through one session and
// read back through the next. Calls from the toolbox to the host are counted where it matters that
// they are made or left out. The last test makes allocations fail to check that a detached
// resource is not lost.
constexpr OSType kKind = FourCC("TEST");

class DesignResFileTest : public testing::Test, public test::WorkbenchSession {
protected:
    /// Starts the host's side and the toolbox afresh.
    VResourceFile& Open()
    {
        // The toolbox's session talks to the host's side, so it ends first and starts last. A
        // reference from an earlier Open is dead after this.
        fEngine.reset();
        fDesign.reset();
        fDesign.emplace(host).SetFile(folder / "design");
        fEngine.emplace(host);
        return *gEngine->GetDesignResFile();
    }

    // Copies the bytes into a string, so the result stays valid when the resource data is released
    // on return.
    static std::string Read(VResourceFile& file, ResHandle handle)
    {
        const ResourceData data(file, handle);
        return {data.Bytes().begin(), data.Bytes().end()};
    }

    // Declared before the engine's session, so it is destroyed after it, the same order that Open
    // follows.
    std::optional<workbench::DesignResources> fDesign;
    std::optional<test::EngineSession> fEngine;
};

TEST_F(DesignResFileTest, ResourcesAreKeptChangedListedAndDeleted)
{
    const VText first("First");
    const int16_t id = Open().CreateResource(kKind, kNoResourceID, &first, "one", 3);
    EXPECT_GT(id, 0);
    {
        VResourceFile& file = *gEngine->GetDesignResFile();
        // An id in use is refused rather than overwritten; "one" is still there when it is read
        // after the restart.
        EXPECT_EQ(file.CreateResource(kKind, id, nullptr, "taken", 5), kNoResourceID);
        EXPECT_EQ(file.CreateResource(kKind, 7, nullptr, "two", 3), 7);
        file.SetResourceName(kKind, 7, VText("Second"));
        // The name was set as "Second", so the search must ignore case.
        const ResHandle handle = file.GetResource(kKind, "second");
        file.LockResHandle(handle);
        ASSERT_TRUE(file.SetResHandleSize(handle, 5000));
        file.SaveResource(handle);
        file.UnlockResHandle(handle);
        EXPECT_EQ(file.Save(), kNoError);
    }

    VResourceFile& file = Open();
    EXPECT_EQ(Read(file, file.GetResource(kKind, first)), "one");
    EXPECT_EQ(file.GetResourceSize(kKind, 7), 5000);
    // The 2 is a position in the list, counted from 1, and not an id; the second resource has id
    // 7.
    EXPECT_EQ(file.GetResourceID(kKind, int32_t{2}), 7);
    EXPECT_EQ(file.GetKindsList()->Items()[0], static_cast<int32_t>(kKind));
    VText name;
    file.GetResourceListNames(kKind)->ToString(name, nullptr, 2);
    EXPECT_EQ(name.ToUTF8(), "Second");

    // The detached handle belongs to the caller, who disposes it; the file can still deliver the
    // resource afterwards.
    gMemory->DisposeHandle(file.DetachResHandle(file.GetResource(kKind, id)));
    EXPECT_EQ(Read(file, file.GetResource(kKind, id)), "one");
    EXPECT_TRUE(file.DeleteResources(kKind));
    EXPECT_EQ(file.CountResources(kKind), 0);
    EXPECT_FALSE(file.ResourceExists(kKind, 7));
}

TEST_F(DesignResFileTest, OnlyAResourceThatWasLoadedForTheCallerIsUnloaded)
{
    VResourceFile& file = Open();
    file.CreateResource(kKind, 7, nullptr, "one", 3);
    // Counts from here on, through a pointer that can be read again after later calls.
    const auto unloads = CountCalls(wire::kUnloadDesignResource);
    EXPECT_EQ(Read(file, file.GetResource(kKind, 7)), "one");
    EXPECT_EQ(*unloads, 0);

    // Starts as true so that the false expected below must come from the call itself.
    bool wasLoaded = true;
    *file.LockResHandle(file.GetResource(kKind, 7, &wasLoaded)) = 'X';
    EXPECT_FALSE(wasLoaded);
    file.GetResource(kKind, 7, &wasLoaded);
    EXPECT_TRUE(wasLoaded);
    // Drops the loaded block together with its X, which no SaveResource passed on, so the next
    // read gets "one" again.
    file.ReleaseResource(kKind, 7);
    EXPECT_EQ(*unloads, 1);
    EXPECT_EQ(Read(file, file.GetResource(kKind, 7)), "one");
}

TEST_F(DesignResFileTest, AHostWithoutTheFileIsNotCalledAndAForeignFileIsLeftAlone)
{
    const auto additions = CountCalls(wire::kAddDesignResource);
    // The toolbox starts alone, without Open, so no host side answers for the file and the
    // additions must stay at 0.
    fEngine.emplace(host);
    EXPECT_FALSE(gEngine->GetDesignResFile()->IsValid());
    EXPECT_EQ(gEngine->GetDesignResFile()->CreateResource(kKind, 7, nullptr, "one", 3), kNoResourceID);
    EXPECT_EQ(gEngine->GetDesignResFile()->Save(), kErrResourceFileNotOpen);
    EXPECT_EQ(*additions, 0);

    test::WriteFile(folder / "design", "somebody's notes");
    Open().CreateResource(kKind, 7, nullptr, "one", 3);
    // Ends the session that made the resource, so a late write on closing would show in the file
    // as well.
    Open();
    EXPECT_EQ(test::ReadFile(folder / "design"), "somebody's notes");
}

// A resource is detached while the table of handles is full and each allocation fails in turn: without a handle for
// it, its block goes back and the file still has it. Before, the block was lost.
TEST_F(DesignResFileTest, ADetachedResourceWithoutAHandleGoesBack)
{
    VResourceFile& file = Open();
    const int16_t id = file.CreateResource(kKind, kNoResourceID, nullptr, "kept", 4);
    int64_t failures = 0;
    // The point of failure moves on with each round. The loop leaves at the first round in which
    // nothing failed, when the detaching has run from end to end.
    for (int64_t attempt = 0;; ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        // Fetched anew each round, since the round before may have detached the handle.
        const ResHandle resource = file.GetResource(kKind, id);
        ASSERT_NE(resource, nullptr);
        VHandle detached = nullptr;
        bool failed = false;
        {
            // Both restrictions hold for this block alone: the checks below need handles and
            // memory of their own.
            const test::FullHandleTable full;
            const test::FailingAllocations failing(attempt);
            try {
                detached = file.DetachResHandle(resource);
            } catch (const std::bad_alloc&) {
            }
            // Has to be asked before the block ends and takes the counter with it.
            failed = failing.HasFailed();
        }
        EXPECT_EQ(detached != nullptr, !failed);
        gMemory->DisposeHandle(detached);
        EXPECT_EQ(Read(file, file.GetResource(kKind, id)), "kept");
        failures += failed;
        if (!failed)
            break;
    }
    // Makes sure that at least one failure was really met; otherwise the loop could pass without
    // testing anything.
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(test::LeaksNothing());
}

} // namespace
