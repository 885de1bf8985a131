/*
 * Runs a small plug-in package inside the workbench and logs what reaches it. Entry creates and
 * deletes the package, the package creates the areas, and each area makes a probe frame. All of
 * them write to the package's one log, which areas and frames hold by reference, so the package
 * must outlive them. Tests read that log through TakeLog.
 */
#include "tests/support/host/PackageTest.h"

#include "host/VEngine.h"
#include "host/areas/VPlugInDocMgr.h"
#include "text/VBasekit.h"
#include "ui/docking/VToolBar.h"
#include "ui/events/VClic.h"

using std::to_string;

namespace test {

namespace {

// A toolbar item whose width is also the parameter of its command, so a log entry tells which item
// was clicked.
class Item : public VFrame {
public:
    Item(VView* bar, int32_t width)
        : VFrame(bar)
    {
        SetSize(width, 20, RedrawMode::kNone);
    }

    VFrame* Clone(VView* parent, VPainter*) override { return new Item(parent, fWidth); }
    bool DoLeftMouse(VClic&) override { return DoCommand(this, ProbedArea::kItemCommand, fWidth); }
};

struct ProbedDocMgr : VPlugInDocMgr {
    OSType GetSignature() override { return ProbedArea::kSignature; }
    int32_t GetCurrentVersion() override { return ProbedArea::kVersion; }
};

// The package must exist before its first message and survive its last one. So kInitPackage
// creates it before the message is passed on, and kDeinitPackage deletes it afterwards, with the
// base kit started before it and stopped after it.
void Entry(int32_t selector, void* parameters, intptr_t* slot, void* data)
{
    if (selector == wire::kInitPackage) {
        auto* startup = static_cast<wire::StartupBlock*>(parameters);
        InitVBasekit(*startup);
        *slot = wire::ToParam(new ProbedPackage(startup));
    }
    gPackage->HandleMessage(selector, parameters, data);
    if (selector == wire::kDeinitPackage) {
        delete gPackage;
        DeInitVBasekit();
    }
}

} // namespace

ProbeFrame::ProbeFrame(VView* parent, Log& log)
    : VFrame(parent)
    , fLog(log)
{
    SetFocusable(true);
    SetDefaultFocus();
}

bool ProbeFrame::DoLeftMouse(VClic& clic)
{
    fLog.push_back("click " + to_string(clic.GetX()) + "," + to_string(clic.GetY()));
    return true;
}

KeyResult ProbeFrame::DoKey(VKeySwitch& key)
{
    // Just one character is handled, so a test can try both a key that the frame takes and one
    // that it leaves.
    return key.GetUniChar() == u'h' ? KeyResult::kHandled : KeyResult::kNotHandled;
}

bool ProbeFrame::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    // Commands of zero or below stay out of the log but still reach the base class.
    if (command > 0)
        fLog.push_back("edit " + to_string(command));
    return VFrame::DoCommand(sender, command, parameter);
}

void ProbeFrame::DoPaint(VPainter* painter)
{
    ++fPaints;
    VFrame::DoPaint(painter);
}

ProbedArea::ProbedArea(int32_t selector, AreaParams* params, Log& log)
    : VPlugIn(selector, params)
    , fLog(log)
{
    SetFocusable(true);
}

std::unique_ptr<VPlugInDocMgr> ProbedArea::DoCreateDocMgr() const
{
    return std::make_unique<ProbedDocMgr>();
}

void ProbedArea::DoInit(char* data, int32_t size)
{
    // Without saved data the properties keep what they had.
    if (data)
        fProperties.assign(data, size);
    fProbe = new ProbeFrame(this, fLog);
    SetUserFrame(fProbe);
}

void ProbedArea::DoEngineMessage(AreaParams* params)
{
    const uint16_t code = params->eventRecord->what;
    // Logged before the base class handles the event, so this entry precedes whatever that
    // handling logs.
    if (code == wire::kAreaActivate || code == wire::kAreaDeactivate)
        fLog.push_back((code == wire::kAreaActivate ? "activate " : "deactivate ") + fVariableName.ToUTF8());
    VPlugIn::DoEngineMessage(params);
}

bool ProbedArea::DoPlugInCommand(VObject*, int32_t command, intptr_t parameter)
{
    // The notice that the focus will move is left out of the log, the process note and the
    // callback, yet it is answered with true like every other command.
    if (command != kMsgFocusWillMove) {
        fLog.push_back("command " + to_string(command) + " " + to_string(parameter));
        fProcessOfLastCommand = gEngine->CurrentTaskID();
        if (fOnCommand)
            fOnCommand(command);
    }
    return true;
}

VFrame* ProbedArea::BuildCustomControl(VToolBar* bar, VPainter*, VResourceFile*, OSType kind, int16_t id)
{
    // The control's id serves as its width: id 30 makes an item 30 wide that sends 30 as its
    // parameter.
    return kind == FourCC("TEST") ? new Item(bar, id) : nullptr;
}

void ProbedPackage::DoLanguageCommand(int32_t selector, void*, void*)
{
    fLog.push_back("language " + to_string(selector));
}

VPlugIn* ProbedPackage::DoCreatePlugIn(int32_t selector, AreaParams* params)
{
    return new ProbedArea(selector, params, fLog);
}

void ProbedPackage::DoUndeletedOffscreenAlert(uint32_t count)
{
    fLog.push_back("undeleted " + to_string(count));
}

PackageTest::PackageTest()
{
    bench.Start(Entry);
}

void PackageTest::Restart()
{
    // A new package starts with an empty log, so entries that matter must be taken before this.
    bench.Stop();
    bench.Start(Entry);
}

ProbedArea& PackageTest::Of(const workbench::Area& area)
{
    // The cast to a reference throws std::bad_cast if the area belongs to another kind of plug-in.
    return dynamic_cast<ProbedArea&>(*VPlugIn::FromAreaRef(area.GetRef()));
}

Log PackageTest::TakeLog()
{
    // Empties the log as well, so each call returns only what was added since the last one.
    return std::exchange(Package().fLog, {});
}

platform::Point PackageTest::In(const VFrame& frame, int32_t x, int32_t y)
{
    VPoint origin;
    frame.GetPosInDesktop(origin);
    // With the frame's corner at (200, 100) on the desktop, the point (5, 7) becomes (205, 107).
    return platform::MakePoint(origin.GetX() + x, origin.GetY() + y);
}

} // namespace test
