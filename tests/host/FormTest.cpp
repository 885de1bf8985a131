// A form of the host, run by a dialog of the sample package and used as a person would, by a script.
#include "host/areas/VPlugIn.h"
#include "host/dialogs/VDialQx.h"
#include "platform/base/BigEndian.h"
#include "platform/resources/Resources.h"
#include "tests/host/SamplePackage.h"
#include "ui/commands/CommandIDs.h"
#include "ui/events/VClic.h"
#include "workbench/forms/FormDescription.h"
#include "workbench/forms/FormScript.h"
#include "workbench/plugin/ResFileScope.h"

#include <gmock/gmock.h>

#include <map>

namespace {

using workbench::Form;
using workbench::FormNode;
using workbench::FormScript;
using Kind = FormNode::Kind;

// The form is stored under this name and the dialog asks for it by the same one, so both must use
// this constant.
constexpr char kFormName[] = "SampleEveryObject";

FormNode Row(std::vector<FormNode> cells)
{
    return {.kind = Kind::kRow, .children = std::move(cells)};
}

FormNode Label(std::string text)
{
    return {.kind = Kind::kLabel, .text = std::move(text)};
}

FormNode Object(Kind kind, std::string name, std::string text = {}, int16_t width = 0, int16_t height = 0)
{
    return {.kind = kind, .width = width, .height = height, .name = std::move(name), .text = std::move(text)};
}

/// One object of every kind that a form can hold, with the usual buttons below.
FormNode EveryObject()
{
    FormNode first = Object(Kind::kRadio, "rLeft", "Left");
    FormNode second = Object(Kind::kRadio, "rRight", "Right");
    // The shared set is what ties the two radio buttons together; the dialog later turns on the
    // right one.
    first.set = second.set = "r";
    FormNode list = Object(Kind::kList, "lbNames", {}, 140, 70);
    // The column bears the list's own name, so the dialog's one array lbNames goes by the name of
    // both.
    list.children = {Object(Kind::kColumn, "lbNames", "Name")};
    // One grid for each of the two items that the dialog puts in vTabs, in the same order.
    FormNode pages{.kind = Kind::kPages,
                   .children = {{.kind = Kind::kGrid, .children = {Row({Label("On the first page")})}},
                                {.kind = Kind::kGrid, .children = {Row({Label("On the second page")})}}}};
    FormNode tabs = Object(Kind::kTabs, "vTabs", {}, 300, 70);
    tabs.children = {std::move(pages)};
    FormNode ok = Object(Kind::kButton, "bOK", "OK");
    ok.flags = FormNode::kAccepts | FormNode::kIsDefault;
    FormNode cancel = Object(Kind::kButton, "bCancel", "Cancel");
    cancel.flags = FormNode::kCancels;
    FormNode bold = Label("Every kind of object");
    bold.flags = FormNode::kBold;
    FormNode entry = Object(Kind::kEntry, "vName", {}, 160);
    entry.flags = FormNode::kTakesFocus;

    FormNode group{.kind = Kind::kGroup,
                   .text = "Choices",
                   .children = {{.kind = Kind::kGrid,
                                 .children = {Row({Object(Kind::kCheck, "cTwo", "Two states"),
                                                   Object(Kind::kCheck, "cThree", "Three states")}),
                                              Row({std::move(first), std::move(second)})}}}};
    // The nodes built above are moved from here, so none of them may be used again after its row
    // is made.
    return {.kind = Kind::kGrid,
            .text = "Every Object",
            .children = {
                Row({std::move(bold)}),
                Row({Label("Name:"), std::move(entry)}),
                Row({Label("Age:"), Object(Kind::kNumber, "vAge", {}, 60)}),
                Row({Label("Notes:"), Object(Kind::kText, "vNotes", {}, 200, 40)}),
                Row({std::move(group)}),
                Row({Label("Colour:"), Object(Kind::kPopup, "vColors", {}, 120)}),
                Row({std::move(list), Object(Kind::kTree, "tFields", {}, 160, 70)}),
                Row({Object(Kind::kPicture, "vPhoto", {}, 60, 40), Object(Kind::kArea, "vArea", {}, 120, 40)}),
                Row({std::move(tabs)}),
                Row({{.kind = Kind::kLine, .flags = FormNode::kStretches}}),
                Row({Object(Kind::kLabel, "vHidden", "Hidden"),
                     Object(Kind::kButton, "bApply", "Apply"),
                     {.kind = Kind::kSpace, .flags = FormNode::kStretches},
                     std::move(cancel),
                     std::move(ok)}),
            }};
}

/// Counts the clicks that reach it, where they outlive it.
struct ClickedFrame : VFrame {
    ClickedFrame(VView* parent, int& clicks)
        : VFrame(parent)
        , fClicks(clicks)
    {
    }
    // The comma operator counts the click first and then answers true, whatever the count is.
    bool DoLeftMouse(VClic&) override { return ++fClicks, true; }
    int& fClicks;
};

// The hooks run in a fixed order: DoCreateVariables, then DoSetVariables, then the hooks for what
// the user does, and DoDialogOK once a validation is let through. The counters are public members,
// so a test can read them after the run.
class EveryObjectDialog : public VDialQx {
public:
    EveryObjectDialog()
        : VDialQx(nullptr, kFormName)
    {
    }

    bool DoCreateVariables() override
    {
        // The object behind the area is made in DoCreatePlugIn, which gets this name.
        NewPlugIn("vArea");
        return true;
    }

    bool DoSetVariables() override
    {
        SetString("vName", VText("Ana"));
        SetReal("vAge", 31);
        SetRealMin("vAge", 0);
        SetRealMax("vAge", 150);
        SetText("vNotes", VText("Two lines\rof notes"));
        SetLong("cTwo", 1);
        // The mixed value belongs to the third state, so that state is turned on before the value
        // is set.
        SetCheckBox3State("cThree", true);
        SetLong("cThree", kMixed);
        SetLong("rRight", 1);
        NewArrayString("vColors");
        NewArrayString("lbNames");
        NewArrayString("vTabs");
        // Arrays count from 1, so writing to one past the count appends: Red goes to 1, Green to 2
        // and Blue to 3.
        for (const char* color : {"Red", "Green", "Blue"})
            SetArrayString("vColors", GetArrayCount("vColors") + 1, VText(color));
        for (const char* name : {"Ana", "Ivo", "Zoë"})
            SetArrayString("lbNames", GetArrayCount("lbNames") + 1, VText(name));
        for (const char* tab : {"One", "Two"})
            SetArrayString("vTabs", GetArrayCount("vTabs") + 1, VText(tab));
        // The second colour is Green, which the script looks for as the popup's current item.
        SetArrayCurrent("vColors", 2);
        SetArrayCurrent("vTabs", 1);
        // The list is filled from the database's tables, so its first item is [People], the table
        // that the fixture creates.
        NewTableFieldHList("tFields", 0, "", false, false, false, false, false);
        SetObjectVisible("vHidden", false);
        SetEnable("bApply", false);
        return true;
    }

    VPlugIn* DoCreatePlugIn(const VString& name, AreaParams* params) override
    {
        auto* area = new VPlugIn(this, name, params);
        // The frame counts into the dialog's own member, so the clicks can still be read when the
        // area is gone.
        area->SetUserFrame(new ClickedFrame(area, areaClicks));
        return area;
    }

    // A name that was never heard starts at 0 in the map, so reading a missing entry in a test
    // gives 0 and not an error.
    void DoSimpleEvent(const VString& name, int16_t) override { ++events[name.ToUTF8()]; }
    void DoChangeSelection(const VString& name, int16_t) override { ++selections[name.ToUTF8()]; }

    /// The first try is refused.
    bool CanValidate(const VString&, int16_t) override { return ++validations > 1; }

    bool DoDialogOK() override
    {
        // The list and the entry are read here, on accepting; a cancelled run never comes this far
        // and leaves chosen at 0.
        chosen = GetArrayCurrent("lbNames");
        GetString("vName", name);
        return true;
    }

    int areaClicks = 0;
    std::map<std::string, int> events; ///< Of each object, by name.
    std::map<std::string, int> selections;
    int validations = 0;
    int32_t chosen = 0;
    VText name;
};

constexpr char kButtonsFormName[] = "SampleButtons";

/// A button whose name keeps it out of the run's own events, one that the dialog answers itself, and the usual two.
FormNode Buttons()
{
    FormNode ok = Object(Kind::kButton, "bOK", "OK");
    ok.flags = FormNode::kAccepts | FormNode::kIsDefault;
    FormNode cancel = Object(Kind::kButton, "bCancel", "Cancel");
    cancel.flags = FormNode::kCancels;
    return {.kind = Kind::kGrid,
            .text = "Buttons",
            .children = {Row({Object(Kind::kButton, "+bQuiet", "Quiet"), Object(Kind::kButton, "bApply", "Apply"),
                              std::move(cancel), std::move(ok)})}};
}

/// Hears when a dialog's run starts and ends.
struct OwnerFrame : VFrame {
    OwnerFrame()
        : VFrame(nullptr)
    {
    }
    // Commands are kept in the order they arrive, and each is reported as handled.
    bool DoCommand(VObject*, int32_t command, intptr_t) override { return commands.push_back(command), true; }
    std::vector<int32_t> commands;
};

/// Ends its own run from a hook, when the object named `ender` is used.
class SelfEndingDialog : public VDialQx {
public:
    // If creates is false, the run fails before the form opens. Otherwise accepts decides whether
    // using the ender calls Validate or Cancel.
    SelfEndingDialog(VFrame* owner, bool creates, std::string ender, bool accepts)
        : VDialQx(owner, kButtonsFormName)
        , fCreates(creates)
        , fEnder(std::move(ender))
        , fAccepts(accepts)
    {
    }

    bool DoCreateVariables() override { return fCreates; }
    bool DoSetVariables() override { return ++setUps, true; }
    // Counted apart from setUps, because the clean-up must come even when creating the variables
    // failed and nothing was set.
    void DoDeleteVariables() override { ++deletions; }
    void DoSimpleClic(const VString& name, int16_t, int16_t, int16_t, bool, bool, bool) override
    {
        ++clicks[name.ToUTF8()];
    }
    void DoSimpleEvent(const VString& name, int16_t) override
    {
        // The event is counted before the run is ended, so the ender's own event is in the map as
        // well.
        ++events[name.ToUTF8()];
        if (name.ToUTF8() == fEnder)
            fAccepts ? Validate() : Cancel();
    }
    // CanValidate and CanCancel share one counter, so a single check for 0 shows that neither
    // question was put.
    bool CanValidate(const VString&, int16_t) override { return ++asked, true; }
    bool CanCancel(const VString&, int16_t) override { return ++asked, true; }
    bool DoDialogOK() override { return ++accepted, true; }

    int setUps = 0, deletions = 0, asked = 0, accepted = 0;
    std::map<std::string, int> clicks, events;

private:
    bool fCreates;
    std::string fEnder;
    bool fAccepts;
};

class FormTest : public SamplePackageTest {
protected:
    FormTest()
    {
        // The table must exist before a dialog runs, since EveryObjectDialog lists the database's
        // tables in tFields.
        bench.data.database.Execute("CREATE TABLE People (Name VARCHAR(40), Age INTEGER)");
        AddForm(EveryObject(), 31000, kFormName);
        AddForm(Buttons(), 31001, kButtonsFormName);
    }

    // Writes the form to bytes and stores these as a named resource, so the dialogs read it back
    // as they would a stored form. Each form needs an id of its own.
    void AddForm(const FormNode& form, int16_t id, const char* name)
    {
        // The resource goes to the file that is current, so the scope has to stand until
        // AddResource is done.
        const workbench::ResFileScope plugInFile(bench.plugIn.GetResFile());
        ByteWriter bytes;
        form.Write(bytes);
        // The bytes get a name so that they live until the handle has been made from them.
        const std::vector<uint8_t> data = bytes.Take();
        platform::AddResource(platform::NewHandleFrom(data.data(), std::ssize(data)), workbench::kFormResource, id,
                              name);
    }
};

TEST_F(FormTest, AHookEndsTheRunWithoutTheCloseQuestionsAndQuietNamesReachOnlyTheEventHooks)
{
    // Cancelling while the OK button is pressed wins over the host's request to accept.
    const struct {
        // The first case accepts from a plain button. The second cancels from the OK button, where
        // the host's own wish to accept must lose, so the result is false.
        const char* ender;
        bool accepts;
        bool result;
    } cases[] = {{"bApply", true, true}, {"bOK", false, false}};
    for (const auto& [ender, accepts, result] : cases) {
        SCOPED_TRACE(ender);
        OwnerFrame owner;
        SelfEndingDialog dialog(&owner, true, ender, accepts);
        // The script is laid out before RunModal, which comes back only when the run is over.
        FormScript().Click("+bQuiet").Click(ender);
        EXPECT_EQ(dialog.RunModal(), result);
        // Validate and Cancel, when called from a hook, end the run at once without asking
        // CanValidate or CanCancel.
        EXPECT_EQ(dialog.asked, 0);
        // Skipping the question doesn't skip DoDialogOK: it runs once on accepting and not at all
        // on cancelling.
        EXPECT_EQ(dialog.accepted, result ? 1 : 0);
        // The plus sign at the start of the name lets the click through to DoSimpleClic but keeps
        // it from DoSimpleEvent.
        EXPECT_EQ(dialog.clicks["+bQuiet"], 1);
        EXPECT_EQ(dialog.events["+bQuiet"], 0);
        EXPECT_EQ(dialog.events[ender], 1);
        // The owner is put to sleep when the run starts and woken when it ends, in this order and
        // once each.
        EXPECT_EQ(owner.commands, (std::vector<int32_t>{kMsgDeactivate, kMsgActivate}));
    }
}

TEST_F(FormTest, AFormWhoseVariablesCannotBeMadeNeverOpensButIsStillCleanedUp)
{
    OwnerFrame owner;
    // The false makes DoCreateVariables fail. No script is needed, as no form opens that would
    // wait for one.
    SelfEndingDialog dialog(&owner, false, "bOK", true);
    EXPECT_FALSE(dialog.RunModal());
    // Nothing is set for variables that don't exist, yet the deletion hook below still runs once.
    EXPECT_EQ(dialog.setUps, 0);
    EXPECT_EQ(dialog.deletions, 1);
    EXPECT_EQ(Form::Front(), nullptr);
    // The owner was already deactivated when the creation failed, so it must be activated again or
    // it would stay asleep.
    EXPECT_EQ(owner.commands, (std::vector<int32_t>{kMsgDeactivate, kMsgActivate}));
}

TEST_F(FormTest, AScriptedFormWithAListAndAnAreaRefusesOneValidationThenCloses)
{
    EveryObjectDialog dialog;
    // The script's steps write to this by reference during the run, so it has to be declared
    // outside them and outlive RunModal.
    bool stillOpen = false;
    // The first click on bOK brings validations to 1 and is refused, so the step after it still
    // finds the form. The second brings it to 2 and closes the form.
    FormScript()
        .Do([](Form& form) {
            EXPECT_FALSE(form["vHidden"].visible);
            EXPECT_FALSE(form["bApply"].enabled);
            EXPECT_EQ(form["vColors"].CurrentItem(), "Green");
            EXPECT_EQ(form["tFields"].Item(1), "[People]");
            test::KeepPictureOfScreen("form-every-object");
        })
        .Choose("lbNames", 2)
        .ClickAt("vArea", 20, 20)
        .Enter("vName", "Eva")
        .Click("bOK")
        .Do([&](Form& form) { stillOpen = form.GetName() == kFormName; })
        .Click("bOK");
    EXPECT_TRUE(dialog.RunModal());

    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialog.validations, 2);
    // Row 2 of the list is Ivo, as rows count from 1.
    EXPECT_EQ(dialog.chosen, 2);
    EXPECT_EQ(dialog.name.ToUTF8(), "Eva");
    EXPECT_EQ(dialog.areaClicks, 1);
    // The choice in the list is one use of it, though both the cycle and its events could tell of it.
    EXPECT_EQ(dialog.events["lbNames"], 1);
    EXPECT_EQ(dialog.selections["lbNames"], 1);
    EXPECT_EQ(dialog.events["vName"], 1);
}

TEST_F(FormTest, ACancelledFormIsNotValidated)
{
    EveryObjectDialog dialog;
    // Row 3 is chosen before cancelling, so a chosen of 0 below shows that DoDialogOK didn't run,
    // and not that the list had no choice.
    FormScript().Choose("lbNames", 3).Click("bCancel");
    EXPECT_FALSE(dialog.RunModal());
    EXPECT_EQ(dialog.validations, 0);
    EXPECT_EQ(dialog.chosen, 0);
}

/// Tells what the drag, drop and menu hooks hear.
class HearingDialog : public VDialQx {
public:
    HearingDialog()
        : VDialQx(nullptr, kButtonsFormName)
    {
    }

    void DoDrop(const VString& name, int16_t, int16_t x, int16_t y, const DragSource& source) override
    {
        Note("drop", name, x, y, source);
    }
    void DoDragOver(const VString& name, int16_t, int16_t x, int16_t y, const DragSource& source) override
    {
        Note("over", name, x, y, source);
    }
    void DoMenuUndo() override { heard.emplace_back("undo"); }
    void DoMenuCopy() override { heard.emplace_back("copy"); }
    void DoMenuSelectAll() override { heard.emplace_back("select all"); }

    std::vector<std::string> heard;

private:
    // Puts a whole drag into one line of text, so a single comparison covers its order and all its
    // details, as in "drop vTarget 20,30 info 77 from vSource page 0 value 99".
    void Note(const char* what, const VString& name, int16_t x, int16_t y, const DragSource& source)
    {
        using std::to_string;
        heard.push_back(std::string(what) + " " + name.ToUTF8() + " " + to_string(x) + "," + to_string(y) + " info "
                        + to_string(source.dragInfo) + " from " + source.name.ToUTF8() + " page "
                        + to_string(source.page) + " value " + to_string(source.value));
    }
};

TEST_F(FormTest, DragsAndEditMenuItemsReachTheirHooksWithWhatTheHostTellsOfThem)
{
    // No real dialog stands behind this number. It only has to be one that the page request below
    // recognises, and it must not be followed as a pointer.
    constexpr intptr_t kSourceDialog = 4242;
    intptr_t source = 0;
    // The request reads source at the moment it is asked, so the cycle below can change the
    // dragged object's dialog from event to event.
    bench.host.Register(wire::kGetDialogDragInfo, [&source](wire::EngineBlock& block) {
        block.string.Assign(std::string_view("vTarget"));
        // The vertical place is in the upper 16 bits and the horizontal in the lower, so this is
        // heard as 20,30.
        block.param2 = 30 << 16 | 20;
        block.param3 = 77;
        block.param4 = source;
        block.name.Assign(std::string_view("vSource"));
        block.longValue = 99;
    });
    int pagesOfNoDialog = 0;
    // Registering null hands back the handler in place, and this happens while the capture is
    // made, before the new handler goes in. Dialogs that the test doesn't know are passed on to
    // the old one.
    bench.host.Register(wire::kGetDialogPage,
                        [&, serve = bench.host.Register(wire::kGetDialogPage, nullptr)](auto& block) {
                            if (block.param1 == kSourceDialog)
                                block.param2 = 5 << 16 | 3;
                            else if (block.param1 == 0)
                                ++pagesOfNoDialog;
                            else
                                serve(block);
                        });

    // Each cycle hands the dialog these events and then accepts the form.
    const std::pair<wire::FormEventCode, intptr_t> events[] = {
        {wire::kFormDrop, 0},
        {wire::kFormDragOver, 0},
        {wire::kFormDrop, kSourceDialog},
        {wire::kFormMenu, wire::kEditMenu << 16 | wire::kCopyItem},
        {wire::kFormMenu, wire::kEditMenu << 16 | 2},
        {wire::kFormMenu, (wire::kEditMenu + 1) << 16 | wire::kUndoItem},
        {wire::kFormMenu, 0},
        {wire::kFormMenu, wire::kEditMenu << 16 | wire::kSelectAllItem},
    };
    bench.host.Register(wire::kRunDialogCycle, [&](wire::EngineBlock& block) {
        // The host gets the dialog's event handler as an address in the block and calls it with
        // the value of param1, as the real cycle would.
        const auto handler = reinterpret_cast<wire::DialogCycleHandler>(block.param2);
        wire::String255 objectName{};
        // The events carry this name, but the hooks hear vTarget: the target of a drag is taken
        // from the drag request and not from the event.
        objectName.Assign(std::string_view("vOther"));
        for (const auto& [code, value] : events) {
            wire::AreaEvent event{};
            // Only a menu event carries its choice in the message, with the menu in the upper 16
            // bits and the item in the lower.
            event.message = code == wire::kFormMenu ? value : 0;
            source = value;
            handler(wire::ToPointer<void>(block.param1), &event, &objectName, code, 0);
        }
        block.flag2 = true;
    });

    HearingDialog dialog;
    EXPECT_TRUE(dialog.RunModal());
    // Five of the eight events are heard. Item 2 of the Edit menu, the Undo number in the next
    // menu and an empty choice reach no hook. The third line has page 3, the lower half of what
    // the page request answers for the source dialog.
    EXPECT_THAT(dialog.heard,
                testing::ElementsAre("drop vTarget 20,30 info 77 from vSource page 0 value 99",
                                     "over vTarget 20,30 info 77 from vSource page 0 value 99",
                                     "drop vTarget 20,30 info 77 from vSource page 3 value 99", "copy", "select all"));
    // Only the drag over asks for the page of a source that is no dialog.
    EXPECT_EQ(pagesOfNoDialog, 1);
}

} // namespace
