// The life cycle, the event loop and the area driver, against a package that only notes what it is sent.
#include "platform/base/System.h"
#include "platform/graphics/Drawing.h"
#include "tests/support/workbench/WorkbenchTest.h"
#include "wire/DragDropProperties.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace workbench;
using testing::ElementsAre;

namespace {

constexpr Rect kWindow = MakeRect(100, 100, 700, 500);
constexpr Rect kLeft = MakeRect(10, 10, 290, 300);
constexpr Rect kRight = MakeRect(310, 10, 590, 300);
constexpr uint32_t kAreaColor = 0x3366CC;
constexpr int32_t kDoubleCommand = 2;

// Acts as the package under the bench: Entry receives the calls and notes them in fLog, package
// selectors as "-1" and area events as the area's name and event code, such as "A17". Tests steer
// the answers with fReplies and fOnEvent.
class AreaDriverTest : public WorkbenchTest {
protected:
    AreaDriverTest()
    {
        // Entry is static and reaches the fixture through sTest, so this has to be set before
        // Start, which already calls Entry.
        sTest = this;
        bench.Start(Entry);
    }
    // Stop has to run here and not in a base destructor, because closing the areas still calls
    // Handle, which uses the members of this class.
    ~AreaDriverTest() override { bench.Stop(); }

    // Area events go to Handle; other selectors are logged here. A zero in the slot reports
    // failure, which is how fStarts = false makes Start throw.
    static void Entry(int32_t selector, void* params, intptr_t* slot, void* data)
    {
        EXPECT_EQ(CurResFile(), sTest->bench.plugIn.GetResFile());
        if (selector == kFirstAreaKind)
            return sTest->Handle(*static_cast<wire::AreaParams*>(params));
        // A command gets an array of pointers to its arguments and writes its result to data: an
        // argument of 21 gives 42.
        if (selector == kDoubleCommand)
            *static_cast<intptr_t*>(data) = 2 * *static_cast<int32_t**>(params)[0];
        *slot = sTest->fStarts && selector != wire::kDeinitPackage;
        sTest->fLog.push_back(std::to_string(selector));
    }

    void Handle(wire::AreaParams& params)
    {
        wire::AreaEvent& event = *params.eventRecord;
        const std::string name = params.objectName->As<std::string>();
        // These stay out of the log so that the exact lists in the tests do not depend on how
        // often they come.
        const std::set<int> routine{wire::kAreaIdle,  wire::kAreaCursor,     wire::kAreaUpdate,
                                    wire::kAreaKeyUp, wire::kAreaFocusQuery, wire::kAreaDragOver};
        if (!routine.contains(event.what))
            fLog.push_back(name + std::to_string(event.what));
        switch (event.what) {
        case wire::kAreaInitDescribed:
            *params.areaSlot = ++fLastRef;
            event.modifiers = wire::kAnswerAwaitsReload;
            break;
        case wire::kAreaFocusQuery: event.message = wire::kReplyAcceptsFocus; break;
        // The fill is far larger than an area, so what ends up painted depends on the clipping
        // around the call.
        case wire::kAreaUpdate: FillRect(MakeRect(0, 0, 5000, 5000), MakeColor(kAreaColor)); break;
        case wire::kAreaDragOver: event.modifiers = wire::kAnswerAccepted; break;
        }
        // Comes after the switch, so a test's reply replaces the default one. The key is the log
        // text: "A22" for area A, "17" for an area without a name.
        if (const auto reply = fReplies.find(name + std::to_string(event.what)); reply != fReplies.end())
            event.message = reply->second;
        if (fOnEvent)
            fOnEvent(params);
    }

    // Empties the log as it returns it, so the next result does not repeat these events.
    std::vector<std::string> Play()
    {
        bench.loop.RunScript();
        return std::exchange(fLog, {});
    }

    void OpenTwoAreas()
    {
        fWindow = std::make_unique<AreaWindow>(bench, WindowSpec{"Form", kWindow});
        fA = &fWindow->AddArea({.name = "A", .bounds = kLeft, .table = 1});
        fB = &fWindow->AddArea({.name = "B", .bounds = kRight, .table = 1});
        // Drops the events of opening from the log. A is left with the focus, which is why later
        // lists start with "A22" when the focus moves away.
        Play();
    }

    // Sends one signature right behind its header, marked either for dragging or for dropping. The
    // text must fit the signature's characters. The properties are a local, so the pointer in
    // block.handle is good only during the call.
    void SetSignature(const Area& area, std::u16string_view text, bool drag, uint32_t allowedDrops)
    {
        struct {
            wire::DragDropProperties header;
            wire::DragSignature signature;
        } properties{{1, {}, allowedDrops, 1, 1}, {drag, !drag, static_cast<int16_t>(text.size()), {}, 0}};
        text.copy(properties.signature.characters, text.size());
        wire::EngineBlock block{};
        block.param1 = area.GetRef();
        block.handle = &properties;
        bench.host.Call(wire::kSetAreaDragDropProperties, block);
    }

    static inline AreaDriverTest* sTest = nullptr;
    bool fStarts = true;
    wire::AreaRef fLastRef = 0;
    std::vector<std::string> fLog;
    std::map<std::string, intptr_t> fReplies;
    std::function<void(wire::AreaParams&)> fOnEvent;
    std::unique_ptr<AreaWindow> fWindow;
    Area* fA = nullptr;
    Area* fB = nullptr;
};

TEST_F(AreaDriverTest, StopClosesTheAreasAndEndsTheMainProcessFirst)
{
    AreaWindow window(bench, {});
    const wire::AreaRef area = window.AddArea({.name = "A"}).GetRef();
    // The area's variable is found without regard to case. It holds the reference while the area
    // is open and reads 0 after Stop.
    EXPECT_EQ(ToLong(bench.data.variables.Get("a")), area);
    int32_t argument = 21;
    void* const parameters[] = {&argument};
    EXPECT_EQ(bench.plugIn.CallCommand(kDoubleCommand, parameters), 42);

    // Stop overrides this refusal: the area is sent its 17 and closes anyway, before the package
    // gets -4 and -2.
    fReplies["A17"] = wire::kReplyRefusesToClose;
    bench.Stop();
    EXPECT_THAT(fLog, ElementsAre("-1", "-3", "A602", "A25", "A607", "A21", "2", "A17", "-4", "-2"));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(ToLong(bench.data.variables.Get("A")), 0);

    fStarts = false;
    EXPECT_THROW(bench.Start(Entry), PlugInError);
    EXPECT_THROW(PlugIn::Load(folder / "missing.so"), PlugInError);
}

TEST_F(AreaDriverTest, TheMainAreaFollowsTheScreenAndIsAskedBeforeItCloses)
{
    AreaWindow window(bench, {});
    const Area& area = window.AddArea();
    SetScreenSize(1400, 900);
    Play();
    EXPECT_EQ(area.GetBounds(), MakeRect(0, 0, 1400, 900));
    EXPECT_EQ(GetScreenPixel(MakePoint(1399, 899)), kAreaColor);

    fReplies["17"] = wire::kReplyRefusesToClose;
    PostEvent(kCloseDesktopEvent, 0);
    EXPECT_THAT(Play(), ElementsAre("17", "22", "21"));
    EXPECT_TRUE(window.IsOpen());

    fReplies.clear();
    PostEvent(kCloseDesktopEvent, 0);
    // The long wait keeps the script unfinished, so Run() returning early shows that closing the
    // window ended the loop.
    InputScript().Wait(1000);
    bench.loop.Run();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(ScriptFinished());
}

TEST_F(AreaDriverTest, AnAreaDrawsOnlyInItsRectangleAndOnlyOnItsPage)
{
    OpenTwoAreas();
    EXPECT_EQ(GetScreenPixel(At(*fA, 0, 0)), kAreaColor);
    EXPECT_NE(GetScreenPixel(At(*fA, -1, 0)), kAreaColor);

    fWindow->ShowPage(2);
    // Both areas belong to page 1, so on page 2 this click reaches neither and the log has no
    // "A1".
    InputScript().Click(At(*fA, 5, 5));
    EXPECT_THAT(Play(), ElementsAre("A22", "A71", "B71"));
    EXPECT_NE(GetScreenPixel(At(*fA, 0, 0)), kAreaColor);
}

TEST_F(AreaDriverTest, TheFocusMovesByClickTabAndRequestUnlessAnAreaKeepsIt)
{
    OpenTwoAreas();
    // The release goes to B, where the button was pressed, although the mouse is over A by then.
    InputScript().Drag(At(*fB, 5, 5), At(*fA, 5, 5));
    EXPECT_THAT(Play(), ElementsAre("A22", "B21", "B1", "B2"));

    fReplies = {{"B3", wire::kReplyLeaveForward}};
    InputScript().Key(kTabKey);
    EXPECT_THAT(Play(), ElementsAre("B3", "B22", "A21"));

    // A keeps the focus, so B gets neither the focus nor the click.
    fReplies = {{"A22", wire::kReplyKeepsFocus}};
    InputScript().Click(At(*fB, 5, 5));
    EXPECT_THAT(Play(), ElementsAre("A22"));

    fReplies.clear();
    wire::EngineBlock block{};
    block.name.Assign(std::string_view("b"));
    bench.host.Call(wire::kAskFocus, block);
    EXPECT_EQ(fWindow->GetFocus(), fB);
}

TEST_F(AreaDriverTest, AShortcutThatTheAreaLeavesBecomesAnEditCommand)
{
    OpenTwoAreas();
    // An unhandled "v" with the command modifier comes back to the area as 43 and 33; a plain "v"
    // stays a single "A3".
    fReplies["A3"] = wire::kReplyNotHandled;
    InputScript().Type(u"v", kCommandModifier).Type(u"v");
    EXPECT_THAT(Play(), ElementsAre("A3", "A43", "A33", "A3"));

    fReplies["A3"] = wire::kReplyConsumed;
    InputScript().Type(u"v", kCommandModifier);
    EXPECT_THAT(Play(), ElementsAre("A3"));
}

TEST_F(AreaDriverTest, AWindowClosedFromWithinAnEventWaitsForItsEnd)
{
    OpenTwoAreas();
    fOnEvent = [this](wire::AreaParams& params) {
        if (params.eventRecord->what == wire::kAreaMouseUp) {
            // Even a forced close has to wait while an event is being handled: it returns false,
            // and the areas get their 17 after the mouse-up.
            EXPECT_FALSE(fWindow->Close(Closing::kForce));
            EXPECT_TRUE(fA->IsOpen());
        }
    };
    InputScript().Click(At(*fA, 5, 5));
    EXPECT_THAT(Play(), ElementsAre("A1", "A2", "A17", "B17"));
    EXPECT_FALSE(fWindow->IsOpen());
}

TEST_F(AreaDriverTest, AModalWindowKeepsInputFromTheAreas)
{
    OpenTwoAreas();
    HostWindow dialog(bench.loop, WindowClass::kMovableModal, kWindowNoAttributes, MakeRect(800, 100, 900, 200));
    dialog.Show();
    // Discards earlier beeps, so that the one counted below comes from the blocked input.
    TakeBeepCount();
    InputScript().Click(At(*fB, 5, 5)).Type(u"x");
    EXPECT_THAT(Play(), ElementsAre());
    EXPECT_EQ(TakeBeepCount(), 1);

    // This closes the dialog in front, not the window with the areas, and A still has the focus
    // for the next key.
    PostEvent(kCloseDesktopEvent, 0);
    InputScript().Type(u"x");
    EXPECT_THAT(Play(), ElementsAre("A3"));
}

TEST_F(AreaDriverTest, ADragReachesOnlyAnAreaWithItsSignatureAndContent)
{
    OpenTwoAreas();
    constexpr uint32_t kCell = 2;
    std::optional<wire::DropInfoBlock> dropped;
    fOnEvent = [&](wire::AreaParams& params) {
        if (params.eventRecord->what != wire::kAreaMouseDown)
            return;
        wire::EngineBlock block{};
        block.param2 = *params.areaSlot;
        block.param3 = GetGlobalMouse().h;
        block.param4 = GetGlobalMouse().v;
        block.longValue = kCell;
        // The call follows the drag to its end, so the result can be read as soon as it returns; a
        // param1 of zero means that nothing was dropped.
        bench.host.Call(wire::kDragAndDrop, block);
        dropped = block.param1 ? std::optional(*wire::ToPointer<wire::DropInfoBlock>(block.param1)) : std::nullopt;
    };
    SetSignature(*fA, u"Cells", true, 0);

    const struct {
        std::u16string_view signature;
        uint32_t allowed;
        bool takes;
    } cases[] = {{u"Rows", kCell, false}, {u"Cells", 4, false}, {u"CELLS", kCell, true}};
    // "Rows" fails on the name, 4 shares no bit with kCell (2), and "CELLS" matches because case
    // is ignored. The accepted case must stay last, since the checks after the loop read dropped.
    for (const auto& [signature, allowed, takes] : cases) {
        SetSignature(*fB, signature, false, allowed);
        InputScript().Drag(At(*fA, 5, 5), At(*fB, 40, 50));
        const std::vector<std::string> log = Play();
        EXPECT_EQ(std::ranges::count(log, "B82"), takes);
        EXPECT_EQ(std::ranges::count(log, "B83"), takes ? 2 : 0);
        ASSERT_EQ(dropped.has_value(), takes);
    }
    EXPECT_EQ(dropped->dragArea, fA->GetRef());
    EXPECT_EQ(dropped->dropArea, fB->GetRef());
    EXPECT_EQ(dropped->dropObject.variable.name.As<std::string>(), "B");
    EXPECT_EQ(MakePoint(dropped->dropHorizontal, dropped->dropVertical), At(*fB, 40, 50));
}

TEST_F(AreaDriverTest, ATipShowsAfterARestAndGoesWithTheMouse)
{
    OpenTwoAreas();
    InputScript().MoveTo(At(*fA, 20, 20));
    Play();
    // The tip is tied to this rectangle, which is A's, and the mouse is already inside it. One
    // step is too soon for the tip to show; it appears after the wait of 60 and goes once the
    // mouse is over B.
    Rect object = kLeft;
    wire::EngineBlock block{};
    block.param1 = wire::ToParam(&object);
    block.string.Assign(std::string_view("Make the selection bold"));
    bench.host.Call(wire::kCreateTip, block);
    bench.loop.Step();
    EXPECT_EQ(bench.loop.GetTips().GetShownText(), "");

    InputScript().Wait(60);
    Play();
    EXPECT_EQ(bench.loop.GetTips().GetShownText(), "Make the selection bold");
    test::KeepPictureOfScreen("tip");

    InputScript().MoveTo(At(*fB, 20, 20));
    Play();
    EXPECT_EQ(bench.loop.GetTips().GetShownText(), "");
}

} // namespace
