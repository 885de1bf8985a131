// The package's routing and preferences, and an area's answers to the host's events.
#include "tests/support/host/PackageTest.h"

#include "core/memory/ProcessEnd.h"
#include "core/memory/VMemoryMgr.h"
#include "graphics/painters/VPainter.h"
#include "host/VEngine.h"
#include "host/package/ResourceDirectory.h"
#include "system/files/VFile.h"
#include "system/files/VFolder.h"
#include "system/resources/VMemResFile.h"
#include "ui/windows/VWindow.h"

using namespace platform;
using test::Log;
using test::ProbedArea;
using workbench::Area;
using workbench::AreaWindow;
using workbench::Closing;

namespace {

// Two areas share one window here, and tests talk to them through `Send`, which delivers a host
// event straight to an area. The members are built in the order of their declaration, so the
// window must stay ahead of the areas that are added to it.
class AreaTest : public PackageTest {
protected:
    AreaTest()
    {
        // The areas already exist when this body runs. Settling the loop and dropping the log
        // leaves a test with just the entries that it causes itself.
        bench.loop.Settle();
        TakeLog();
    }

    static wire::AreaEvent Send(Area& area, wire::AreaEventCode code, intptr_t message = 0, uint16_t modifiers = 0)
    {
        // The point is given vertical first and lies 7 down and 5 across from the area's top left
        // corner. A click sent this way is therefore logged as "click 5,7", horizontal first.
        const Rect& bounds = area.GetBounds();
        return area.Send({code, message, 0, {int16_t(bounds.top + 7), int16_t(bounds.left + 5)}, modifiers});
    }

    // Builds a command resource in memory, a count followed by an id and an empty 32-wide name per
    // command, and lets the area read it. Ids run from 1 to `count`, so a test that uses command 9
    // has to ask for at least 9.
    void GiveCommands(ProbedArea& area, int16_t count)
    {
        ByteWriter data;
        data.I16(count);
        for (int32_t id = 1; id <= count; ++id)
            data.I32(id).PString("", 32);
        const VHandle block = gMemory->NewHandle(0);
        {
            // The inner scope ends the resource file before the handle it works on is disposed of.
            VMemResFile file(block, true);
            file.CreateResource(FourCC("XCOM"), 1, nullptr, data.Data().data(), int32_t(data.Size()));
            area.fCommands.MakeCommands(&file, 1);
        }
        gMemory->DisposeHandle(block);
    }

    AreaWindow fWindow{bench, {.bounds = MakeRect(50, 60, 650, 460)}};
    Area& fA = fWindow.AddArea({.name = "A", .bounds = MakeRect(10, 20, 210, 220), .table = 1});
    Area& fB = fWindow.AddArea({.name = "B", .bounds = MakeRect(300, 20, 500, 220), .table = 1, .described = false});
};

TEST_F(PackageTest, SortsCallsByItsResources)
{
    VText name;
    gPackage->GetPlugInName(name, 1);
    EXPECT_EQ(name.ToUTF8(), "Di Zivu");
    EXPECT_EQ(gPackage->GetPackageID(), 12461);
    EXPECT_TRUE(gPackage->IsPlugInSelector(1));

    // Selector 2 isn't an area's, so it arrives as a language command. Selector -77 must leave no
    // trace in the log.
    gPackage->HandleMessage(2, nullptr, nullptr);
    gPackage->HandleMessage(-77, nullptr, nullptr);
    EXPECT_EQ(TakeLog(), Log{"language 2"});
}

TEST_F(PackageTest, OffscreenAreasEndWithTheMainProcessOnly)
{
    // Neither area is deleted by the test. They are left over on purpose, so that the end of
    // process 1 has two areas to count and remove.
    auto* area = new VPlugIn(1);
    new VPlugIn(1);
    const AreaRef reference = area->GetAreaRef();
    EXPECT_EQ(gPackage->GetPlugInKind(area), PlugInKind::kOffscreen);
    EXPECT_EQ(VRect(*area), VRect(0, 0, 200, 200));
    {
        // The offscreen area hands out a painter 16 wide although the area itself is 200 wide, and
        // `GetPainter` stays null even while that painter exists.
        const StPainter painter(*area);
        EXPECT_EQ(painter->GetWidth(), 16);
        EXPECT_EQ(area->GetPainter(), nullptr);
    }

    // The end of process 2 must change nothing; the end of process 1 is what counts.
    bench.plugIn.TellProcess(2, false);
    EXPECT_EQ(VPlugIn::FromAreaRef(reference), area);
    EXPECT_FALSE(IsProcessEnding());
    bench.plugIn.TellProcess(1, false);
    EXPECT_TRUE(IsProcessEnding()) << "what only frees memory may be left to the system";
    // Process 1 is reported as ended a second time, yet the log below may hold "undeleted 2" just
    // once. The area is looked up by its reference, because the pointer may no longer be used once
    // the area is gone.
    bench.plugIn.TellProcess(1, false);
    EXPECT_EQ(VPlugIn::FromAreaRef(reference), nullptr);
    EXPECT_EQ(TakeLog(), Log{"undeleted 2"});
    bench.plugIn.TellProcess(1, true);
    EXPECT_FALSE(IsProcessEnding());
}

TEST_F(PackageTest, OnlyAnOlderPreferencesFileIsBroughtUpToDate)
{
    const VText name("Di Zivu");
    // Replaces the directory in the preferences file with one that holds the given version and no
    // entries, restarts, and returns the version found afterwards. The count of 1 shows that an
    // update replaces the old directory and doesn't add a second one beside it.
    const auto versionAfterRestart = [&](int32_t stored) {
        ByteWriter data;
        data.I32(stored).I16(0);
        VResourceFile& file = *gPackage->GetPrefsFile();
        EXPECT_TRUE(file.DeleteResource(kDirectoryResource, name));
        file.CreateResource(kDirectoryResource, kNoResourceID, &name, data.Data().data(), int32_t(data.Size()));
        Restart();
        VResourceFile& reopened = *gPackage->GetPrefsFile();
        EXPECT_EQ(reopened.CountResources(kDirectoryResource), 1);
        return ResourceData(reopened, reopened.GetResource(kDirectoryResource, name)).Reader().I32();
    };
    // 1000 stands for a file newer than the package and must survive untouched. -1 is older than
    // any real version, so a positive number has to take its place.
    EXPECT_EQ(versionAfterRestart(1000), 1000);
    EXPECT_GT(versionAfterRestart(-1), 0);
}

TEST_F(PackageTest, ThePreferencesFileLiesInsideThePreferencesFolder)
{
    ASSERT_NE(gPackage->GetPrefsFile(), nullptr);
    VText path;
    gEngine->GetPrefsFolder()->GetFullPath(path);
    path += VText(":Di Zivu Prefs");
    EXPECT_TRUE(VFile(path).Exists());
}

TEST_F(PackageTest, AreasOfOneKindShareAPreferencesFile)
{
    const VText kind("Kind");
    VResourceFile* file = gPackage->OpenPlugInPrefsFile(7, kind);
    ASSERT_NE(file, nullptr);
    // The second opening returns the same file and counts as another user. After the first close
    // the file must therefore still accept a resource; the second close gives it up, and the last
    // line finds the resource in the file made anew.
    EXPECT_EQ(gPackage->OpenPlugInPrefsFile(7, kind), file);
    gPackage->ClosePlugInPrefsFile(file);
    file->CreateResource(FourCC("DATA"), 3, nullptr, "x", 1);
    gPackage->ClosePlugInPrefsFile(file);
    EXPECT_TRUE(gPackage->MakePlugInPrefsFile(kind)->ResourceExists(FourCC("DATA"), 3));
}

TEST_F(AreaTest, AClickInASecondAreaDeactivatesTheFirst)
{
    // The test rests on A having the focus at the start; otherwise there would be nothing to
    // deactivate.
    ASSERT_TRUE(Of(fA).IsFocused());
    EXPECT_EQ(Send(fB, wire::kAreaMouseDown).message, wire::kReplyConsumed);
    EXPECT_EQ(TakeLog(), (Log{"deactivate A", "activate B", "click 5,7"}));
    EXPECT_FALSE(Of(fA).fProbe->IsFocused());
    EXPECT_TRUE(Of(fB).fProbe->IsFocused());

    // With this flag, activating A must not take the active state away from B.
    Send(fA, wire::kAreaActivate, wire::kKeepActiveArea);
    EXPECT_EQ(gPackage->GetActivePlugIn(), &Of(fB));
}

TEST_F(AreaTest, AFrameThatKeepsTheFocusSwallowsClicksBesideIt)
{
    auto* other = new test::ProbeFrame(&Of(fA), Package().fLog);
    other->SetSize(50, 50, RedrawMode::kNone);
    // The probe moves away to 100,100, so the click at 5,7 falls on `other`. As the probe refuses
    // to give up the focus, the click is lost and nothing is logged.
    Of(fA).fProbe->SetCoords(100, 100, 50, 50, RedrawMode::kNone);
    Of(fA).fProbe->fLetsFocusGo = false;
    Send(fA, wire::kAreaMouseDown);
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_EQ(Send(fA, wire::kAreaDeactivate).message, wire::kReplyKeepsFocus);
}

TEST_F(AreaTest, KeysGoToTheFocusThenToTheShortcuts)
{
    ProbedArea& area = Of(fA);
    GiveCommands(area, 9);
    const auto press = [&](VirtualKey key, char16_t character, uint16_t modifiers = 0) {
        return Send(fA, wire::kAreaKeyDown, MakeKeyMessage(key, character), modifiers).message;
    };
    constexpr VirtualKey kB = VirtualKey(11), kH = VirtualKey(4);
    // The shortcut's key code is derived from the same key message that `press` sends, so the two
    // agree whatever the key translation does.
    const VKeySwitch b({.what = kKeyDownEvent, .message = MakeKeyMessage(kB, u'b')}, true);
    auto* toggle = new VShortcut(9, b.GetKeyCode(), true, false, false, true);
    toggle->SetMustMatch(true, true, true);
    area.fShortcuts.AddTail(toggle);

    // The focus frame takes h but not b. Without the command key b stays unhandled, and with it
    // the shortcut switches command 9 from 0 to 1.
    EXPECT_EQ(press(kH, u'h'), wire::kReplyConsumed);
    EXPECT_EQ(press(kB, u'b'), wire::kReplyNotHandled);
    EXPECT_EQ(press(kB, u'b', kCommandModifier), wire::kReplyConsumed);
    EXPECT_EQ(area.GetCommandLong(9), 1);
    // A shortcut whose command is disabled still consumes its key. The log, taken after both
    // presses, has one command in it, so the second press ran nothing.
    area.SetCommandEnabled(9, false, RedrawMode::kNone);
    EXPECT_EQ(press(kB, u'b', kCommandModifier), wire::kReplyConsumed);
    EXPECT_EQ(TakeLog(), Log{"command 9 0"});
    // Tab isn't kept inside the area: the reply tells the host to move on, or back when shift is
    // down.
    EXPECT_EQ(press(kTabKey, u'\t'), wire::kReplyLeaveForward);
    EXPECT_EQ(press(kTabKey, u'\t', kShiftModifier), wire::kReplyLeaveBackward);
}

TEST_F(AreaTest, EditCommandsFollowTheFocusFrame)
{
    ProbedArea& area = Of(fA);
    GiveCommands(area, 7);
    // Nothing can be pasted, and nobody handles undo.
    area.fProbe->fEditStatus = kCanCopy | kCanPaste | kCanUndo;
    Send(fA, wire::kAreaRefreshEditMenu);
    for (const auto code : {wire::kAreaUndo, wire::kAreaCut, wire::kAreaCopy, wire::kAreaPaste})
        Send(fA, code);
    // The probe hands each command back to the area.
    EXPECT_EQ(TakeLog().front(), "edit 4");
    EXPECT_FALSE(area.IsCommandEnabled(kPasteCommand) || area.IsCommandEnabled(kUndoCommand));

    // `DoCommand` reaches the probe directly, even though `fEditStatus` offers no clear.
    area.DoCommand(nullptr, kClearCommand, 0);
    EXPECT_EQ(TakeLog(), Log{"edit 6"});
}

TEST_F(AreaTest, ADeferredRedrawIsPaintedOnceWhenItIsDue)
{
    test::ProbeFrame& probe = *Of(fA).fProbe;
    // The probe may have been painted while the window was set up, so counting starts afresh.
    probe.fPaints = 0;
    probe.Redraw(RedrawMode::kLater);
    probe.Redraw(RedrawMode::kLater);
    // Neither an idle event nor a window update may bring the painting forward. Once the loop has
    // settled, the two requests have led to a single paint.
    Send(fA, wire::kAreaIdle);
    bench.loop.UpdateWindows();
    EXPECT_EQ(probe.fPaints, 0);
    bench.loop.Settle();
    EXPECT_EQ(probe.fPaints, 1);
}

TEST_F(AreaTest, TheFrameUnderTheMouseLearnsWhenItLeaves)
{
    InputScript()
        .MoveTo(At(fA, 5, 5))
        .Wait(10)
        .Do([&] { EXPECT_TRUE(Of(fA).fProbe->fHasCursor); })
        .MoveTo(At(fB, 5, 5));
    bench.loop.RunScript();
    EXPECT_FALSE(Of(fA).fProbe->fHasCursor);
    EXPECT_TRUE(Of(fB).fProbe->fHasCursor);
}

TEST_F(AreaTest, AnAreaMayRefuseToCloseAndTheLastTakesTheWindowAlong)
{
    // The reference is kept because the plug-in behind `fA` can't be asked for it once it has
    // ended.
    const AreaRef reference = fA.GetRef();
    Of(fA).fMayDie = false;
    EXPECT_FALSE(fA.Close(Closing::kAsk));
    // `fMayDie` holds back a close that asks, but not one that is unconditional.
    Send(fA, wire::kAreaDeinit, wire::kCloseUnconditionally);
    EXPECT_EQ(VPlugIn::FromAreaRef(reference), nullptr);
    // The dropped event comes back with its message as it was sent, 5, and isn't overwritten by a
    // reply.
    EXPECT_EQ(Send(fA, wire::kAreaSynchronize, 5).message, 5) << "an event for an area that has gone is dropped";

    EXPECT_NE(VWindow::FindWindow(fB.GetWindow()), nullptr);
    // B is the last area left, so closing it closes the window as well.
    EXPECT_TRUE(fB.Close(Closing::kAsk));
    EXPECT_EQ(VWindow::FindWindow(fB.GetWindow()), nullptr);
}

TEST_F(AreaTest, AnAreaThatClosesDropsItsRequestForFullScreen)
{
    Of(fA).GotoFullScreen();
    ASSERT_TRUE(ProbedArea::sFullScreenLock);
    Send(fA, wire::kAreaDeinit);
    EXPECT_FALSE(ProbedArea::sFullScreenLock);
}

TEST_F(AreaTest, ForeignPropertiesAreNotHandedOn)
{
    using namespace std::string_literals;
    // The header is a four-byte signature and a four-byte version. Version 2 is accepted in either
    // byte order and passed on unswapped; version 3 or another signature leaves the area with
    // empty properties. "7 bytes" is too short to hold a header and goes through as it is. The s
    // suffix matters: a plain literal would end at its first zero byte.
    const std::pair<std::string, bool> cases[] = {{"Prob\0\0\0\2data"s, true},
                                                  {"borP\2\0\0\0data"s, true},
                                                  {"Prob\0\0\0\3data"s, false},
                                                  {"Else\0\0\0\1data"s, false},
                                                  {"7 bytes", true}};
    for (const auto& [properties, handedOn] : cases) {
        Area& area = fWindow.AddArea({.bounds = MakeRect(0, 300, 50, 350), .table = 1, .properties = properties});
        EXPECT_EQ(Of(area).fProperties, handedOn ? properties : "");
    }
}

} // namespace
