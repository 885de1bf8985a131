// A whole workbench that runs a small package in place of the spreadsheet.
#pragma once

#include "host/areas/VPlugIn.h"
#include "host/package/VPackage.h"
#include "tests/support/workbench/WorkbenchTest.h"

#include <functional>

namespace test {

using Log = std::vector<std::string>;

/// A focusable frame that notes what reaches it.
class ProbeFrame : public VFrame {
public:
    ProbeFrame(VView* parent, Log& log);

    bool DoLeftMouse(VClic& clic) override;
    KeyResult DoKey(VKeySwitch& key) override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    bool CanLoseFocus() const override { return fLetsFocusGo; }
    int32_t GetEditCommandsStatus() const override { return fEditStatus; }
    void DoCursorIn(VPoint&) override { fHasCursor = true; }
    void DoCursorOut() override { fHasCursor = false; }
    void DoPaint(VPainter* painter) override;

    bool fLetsFocusGo = true;
    bool fHasCursor = false;
    int32_t fEditStatus = 0;
    int32_t fPaints = 0;

private:
    Log& fLog;
};

/// Its user frame is a ProbeFrame. A bar's item of kind 'TEST' is a box 20 high and as wide as its id; a click on it
/// sends kItemCommand with that id.
class ProbedArea : public VPlugIn {
public:
    static constexpr int32_t kItemCommand = 100;
    static constexpr OSType kSignature = FourCC("Prob");
    static constexpr int32_t kVersion = 2;

    ProbedArea(int32_t selector, AreaParams* params, Log& log);

    std::unique_ptr<VPlugInDocMgr> DoCreateDocMgr() const override;
    void DoInit(char* data, int32_t size) override;
    bool CanDie(bool) override { return fMayDie; }
    void DoEngineMessage(AreaParams* params) override;
    bool DoPlugInCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    VFrame* BuildCustomControl(VToolBar* bar, VPainter*, VResourceFile*, OSType kind, int16_t id) override;

    using VPlugIn::fCommands;
    using VPlugIn::fShortcuts;
    using VPlugIn::sFullScreenLock;

    ProbeFrame* fProbe = nullptr;
    std::string fProperties;
    bool fMayDie = true;
    int32_t fProcessOfLastCommand = 0;
    /// Called with each command as it arrives.
    std::function<void(int32_t)> fOnCommand;

private:
    Log& fLog;
};

class ProbedPackage : public VPackage {
public:
    using VPackage::VPackage;

    void DoLanguageCommand(int32_t selector, void*, void*) override;
    VPlugIn* DoCreatePlugIn(int32_t selector, AreaParams* params) override;
    void DoUndeletedOffscreenAlert(uint32_t count) override;

    Log fLog;
};

class PackageTest : public WorkbenchTest {
protected:
    PackageTest();

    void Restart();
    static ProbedPackage& Package() { return static_cast<ProbedPackage&>(*gPackage); }
    static ProbedArea& Of(const workbench::Area& area);
    /// What has been noted since the last call.
    static Log TakeLog();
    /// A point of a frame as a global one.
    static platform::Point In(const VFrame& frame, int32_t x, int32_t y);
};

} // namespace test

using test::PackageTest;
