/*
 * Checks how drag signatures are stored, copied and matched, and how a drag finds its target and
 * reports to it. Signatures carry separate flags for dragging and dropping, and a frame offers its
 * own set through GetDragDropProperties. The later tests place Target frames in a window, first
 * asking for the frame under a point and then running a whole scripted drag. Target writes down
 * the calls it gets, so their order can be compared as one string.
 */
#include "core/values/VArrayString.h"
#include "tests/support/ui/ControlsTest.h"
#include "ui/drag/VDragDropDragger.h"

namespace {

using DragDropTest = ControlsTest;

// Positions count from 1. With both flags set, the list holds signatures that have either one, not
// just those that have both.
std::string SignaturesOf(const VDragDropProperties& properties, bool drag, bool drop)
{
    VArrayString signatures;
    properties.GetSignatures(drag, drop, signatures);
    std::string joined;
    for (int32_t position = 1; position <= signatures.GetCount(); ++position) {
        VText signature;
        signatures.ToValue(signature, position);
        joined += signature.ToUTF8() + ";";
    }
    return joined;
}

// Logs each highlight as "action@x " and the drop as "drop@x", with x in the frame's own
// coordinates.
struct Target : VFrame {
    using VFrame::VFrame;

    VDragDropProperties* GetDragDropProperties() const override { return &fProperties; }
    void DoHiliteDrop(VDragDropDragger*, const VPoint& point, DropHiliteAction action, DragDropInfo&) override
    {
        fLog += std::to_string(int32_t(action)) + "@" + std::to_string(point.GetX()) + " ";
    }
    void DoDrop(VDragDropDragger*, const VPoint& point, DragDropInfo&) override
    {
        fLog += "drop@" + std::to_string(point.GetX());
    }

    // Mutable because the const getter hands out a pointer through which callers change it.
    mutable VDragDropProperties fProperties;
    std::string fLog;
};

} // namespace

// "BOTH" joins "both" whatever the case: the entry keeps its first spelling and gains the drop
// flag. The name of 40 characters is cut to 32.
TEST_F(DragDropTest, SignaturesMergeAndLoseTheirFlags)
{
    VDragDropProperties properties;
    properties.AddSignature(true, false, VText("both"));
    properties.AddSignature(true, false, VText("out"));
    properties.AddSignature(false, true, VText(std::string(40, 'x').c_str()));
    properties.AddSignature(false, true, VText("BOTH"));
    const std::string cut = std::string(32, 'x') + ";";
    EXPECT_EQ(SignaturesOf(properties, true, false), "both;out;");
    properties.KillDragSignatures();
    EXPECT_EQ(SignaturesOf(properties, true, false), "");
    // "out" was for dragging only, so it is gone; "both" lives on through its drop flag.
    EXPECT_EQ(SignaturesOf(properties, true, true), "both;" + cut);
    properties.KillDropSignatures();
    EXPECT_TRUE(properties.CanBeDeleted());
    // The three slots remain although no signature is left in them.
    EXPECT_EQ(properties.GetData()->capacity, 3);
}

TEST_F(DragDropTest, TheHostsCountsAndLengthsAreNotTrusted)
{
    VDragDropProperties hosts, copy;
    hosts.AddSignature(true, true, VText(std::string(32, 'x').c_str()));
    // Damages the block in two ways: a length of 9000 for a name of 32, and a count of 500 for one
    // entry. The copy must hold that single name at its proper length.
    wire::Signatures(*hosts.GetData())->length = 9000;
    hosts.GetData()->count = 500;
    copy.FromData(*hosts.GetData());
    EXPECT_EQ(SignaturesOf(copy, true, true), std::string(32, 'x') + ";");

    // A negative count gives an empty copy, which drops what it held before and can still take new
    // signatures.
    hosts.GetData()->count = -3;
    copy.FromData(*hosts.GetData());
    EXPECT_EQ(copy.GetData()->capacity, 0);
    copy.AddSignature(true, false, VText("new"));
    EXPECT_EQ(SignaturesOf(copy, true, true), "new;");
}

TEST_F(DragDropTest, DropsAreAcceptedBySignatureContentAndPlace)
{
    const VRect place(100, 100, 50, 50);
    auto* target = new Target(fPanel, &place);
    target->fProperties.AddDropBit(2);
    target->fProperties.AddSignature(false, true, VText("cells"));
    target->fProperties.AddSignature(true, false, VText("rows"));
    // Reaches 10 beyond the left edge at 100: x = 90 is accepted and 89 is not. At the other side
    // 140 is refused although the frame runs to 150, so the margin does more than widen the place.
    target->fProperties.GetData()->margins[0] = 10;

    const struct {
        const char* signature;
        bool offered;
        DragContentKind content;
        int32_t x;
        bool accepted;
    } cases[] = {{"Cells", true, 6, 120, true}, {"cells", true, 4, 120, false}, {"cells", false, 2, 120, false},
                 {"rows", true, 2, 120, false}, {"cells", true, 2, 90, true},   {"cells", true, 2, 89, false},
                 {"cells", true, 2, 140, false}};
    for (const auto& each : cases) {
        // Declared before the dragger, which gets a pointer to its data through the request, and
        // so destroyed after it.
        VDragDropProperties source;
        source.AddSignature(each.offered, true, VText(each.signature));
        wire::DropInfoBlock request{};
        request.sourceProperties = source.GetData();
        request.dragContent = each.content;
        VDragDropDragger dragger(request);
        EXPECT_EQ(fWindow->GetDragDropFrame(&dragger, {each.x, 120}), each.accepted ? target : nullptr)
            << &each - cases;
        EXPECT_FALSE(dragger.GetScrap()->PutText(VText("nowhere to go")));
    }
}

TEST_F(DragDropTest, ATrackedDragHilitesItsTargetAndCarriesItsScrap)
{
    const VRect from(0, 0, 50, 50), to(100, 0, 50, 50);
    auto* source = new Target(fPanel, &from);
    auto* target = new Target(fPanel, &to);
    source->fProperties.AddSignature(true, false, VText("text"));
    target->fProperties.AddSignature(false, true, VText("text"));
    target->fProperties.SetAllowedDrops(kDragTextContent);

    platform::InputScript()
        .MoveTo(At(*source, 5, 5))
        .Press()
        .MoveTo(At(*target, 7, 5))
        .MoveTo(At(*target, 9, 5))
        .Release();
    platform::EventRecord event;
    // Takes events only up to the press; the moves and the release stay queued for Run, which
    // tracks them.
    while (!platform::WaitNextEvent(platform::kMouseDownMask, event, 1)) {}
    VDragDropDragger dragger(source, VClic(event, fWindow->GetParentMacHwnd()), kDragTextContent);
    dragger.SetDragWorld(DragWorld::kWindow);
    dragger.SetTriggerRect({0, 0, 1000, 1000});
    EXPECT_TRUE(dragger.GetScrap()->PutText(VText("carried")));
    dragger.Run();

    // Action 0 comes on entering at 7, 2 on moving within to 9, and 1 just before the drop.
    EXPECT_EQ(target->fLog, "0@7 2@9 1@9 drop@9");
    VText text;
    EXPECT_TRUE(dragger.GetScrap()->GetText(text));
    EXPECT_EQ(text.ToUTF8(), "carried");
    // A single text is available as two kinds; a kind that was never put has size 0.
    EXPECT_EQ(dragger.GetScrap()->CountAvailableKinds(), 2);
    EXPECT_EQ(dragger.GetScrap()->GetDataSize(FourCC("PICT")), 0);
}
