/*
 * Runs a miniature package in the workbench, so that tests can drive areas of several kinds and
 * read what they were asked to do. The workbench calls `Entry`, which creates the `Package` on the
 * init selector and passes messages on to it; the package makes the areas, whose hooks add short
 * lines to one static log. `Start` launches this first and then puts the interface resources into
 * the plug-in's resource file. `sInterfaceVersion` is read at that point, so a change to it takes
 * effect after `Restart`.
 */
#include "tests/host/SamplePackage.h"

#include "core/memory/VMemoryMgr.h"
#include "graphics/painters/VPainter.h"
#include "host/areas/VDesignPlugIn.h"
#include "host/areas/VOutputPlugIn.h"
#include "host/areas/VPrintingPlugIn.h"
#include "host/package/ResourceDirectory.h"
#include "host/package/VPackage.h"
#include "text/VBasekit.h"
#include "workbench/plugin/ResFileScope.h"

#include <utility>

namespace test {

namespace {

using Sample = SamplePackageTest;

// The log is static because the areas are created by the package and have no way to reach the
// running test.
void Log(std::string line)
{
    Sample::sLog.push_back(std::move(line));
}

// Logs what follows the header: a header plus "+" gives "init +". Data no longer than the header
// gives a bare "init" and isn't touched, so a null pointer with size 0 does no harm.
void LogInit(const char* data, int32_t size)
{
    constexpr int32_t kHeader = VPlugInDocMgr::kPropertiesHeaderSize;
    Log(size > kHeader ? "init " + std::string(data + kHeader, data + size) : "init");
}

void Fill(VPainter* painter, const VFrame& frame, StdColor color)
{
    painter->SetFillStdColor(color);
    painter->FillVRect(0, 0, frame.GetWidth(), frame.GetHeight());
}

struct DocMgr : VPlugInDocMgr {
    OSType GetSignature() override { return Sample::kSignature; }
    // Must agree with the version that `Properties::Run` writes into a new header.
    int32_t GetCurrentVersion() override { return 2; }
    bool CanSaveInBlobField() override { return true; }
    // An area that isn't linked to a field logs "load 0".
    void DoLoadRecord() override { Log("load " + std::to_string(fLinked ? fField : 0)); }
    void DoSaveRecord() override { Log("save " + std::to_string(fField)); }
};

// Puts the same document manager and logging hooks on top of whichever kind of area is given as
// `Base`.
template <class Base>
struct Managed : Base {
    Managed(int32_t selector, AreaParams* params)
        : Base(selector, params)
    {
    }
    std::unique_ptr<VPlugInDocMgr> DoCreateDocMgr() const override { return std::make_unique<DocMgr>(); }
    void DoInit(char* data, int32_t size) override { LogInit(data, size); }
    void DoDeInit() override { Log("end"); }
};

struct Content : VFrame {
    using VFrame::VFrame;
    void DoPaint(VPainter* painter) override { Fill(painter, *this, StdColor::kGreen); }
    bool DoLeftMouse(VClic&) override
    {
        Log("click");
        return true;
    }
};

struct ScreenArea : Managed<VPlugIn> {
    ScreenArea(int32_t selector, AreaParams* params)
        : Managed(selector, params)
    {
        // The id is the one under which `AddInterfaceResources` files the dock, so it is set
        // before `DoInit` builds the interface.
        SetID(Sample::kInterfaceID);
        SetMinimumSize(150, 100);
    }
    void DoInit(char* data, int32_t size) override
    {
        LogInit(data, size);
        SetFocusable(true);
        SetUserFrame(new Content(this));
        BuildInterface(fVariableName);
    }
    // This replaces the hook from `Managed`, so a screen area saves its interface and logs no
    // "end".
    void DoDeInit() override { SaveInterface(fVariableName); }
    void DoPaintMinimized(VPainter* painter) override { Fill(painter, *this, StdColor::kRed); }
    void DoInitFullScreenMode() override { Log("full screen"); }
    void DoDeInitFullScreenMode() override { Log("back"); }
};

/// Each run adds a "+" to the properties.
struct Properties : VPlugInProperties {
    using VPlugInProperties::VPlugInProperties;
    void Run() override
    {
        // The explicit length keeps the zero bytes of the version, at which a plain C string would
        // stop.
        std::string bytes("SMPL\0\0\0\2", VPlugInDocMgr::kPropertiesHeaderSize);
        if (const VHandle stored = GetStoredData()) {
            // The handle stays locked while its bytes are copied, and is unlocked again before new
            // data is stored. What was stored replaces the fresh header completely, so the first
            // run leaves the header and "+", the second the header and "++".
            const VHandleLock old(stored);
            bytes.assign(old.GetData(), old.GetSize());
        }
        bytes += '+';
        SetStoredData(gMemory->NewHandle(bytes.data(), static_cast<int32_t>(bytes.size())));
    }
};

struct DesignArea : Managed<VDesignPlugIn> {
    using Managed::Managed;
    void MakePluginProperties(PlugInPropertiesBlock* block) override { Properties(this, GetDocMgr(), block).Run(); }
    void GetStructString(VString& text, VResourceFile* file, int16_t index) override
    {
        // The base class fills in `text`, so it has to run before the logging.
        VDesignPlugIn::GetStructString(text, file, index);
        Log(text.ToUTF8());
    }
};

struct PrintingArea : Managed<VPrintingPlugIn> {
    using Managed::Managed;
    bool IsPrintHeightVariable() const override { return true; }
    // The first call starts a new print run at the full height, and `DoPrintBand` takes off what
    // it has printed. After a band of 700, for example, 300 of the 1000 remain.
    int32_t GetRemainingPrintHeight(bool firstCall) override
    {
        if (firstCall)
            fRemaining = Sample::kPrintedHeight;
        return fRemaining;
    }
    void DoPrintBand(VPainter* painter, int32_t height) override
    {
        // Tells a band that goes to a printer from one drawn into some other painter.
        Log(painter->IsPrinterPainter() ? "band" : "recorded band");
        Fill(painter, *this, StdColor::kGreen);
        fRemaining -= height;
    }
    int32_t fRemaining = 0;
};

struct Package : VPackage {
    using VPackage::VPackage;
    void DoLanguageCommand(int32_t, void*, void*) override {}
    int16_t GetPlugInToolIconID(int32_t) override { return 77; }
    VPlugIn* DoCreatePlugIn(int32_t selector, AreaParams* params) override { return new ScreenArea(selector, params); }
    VDesignPlugIn* DoCreateDesignPlugIn(int32_t selector, AreaParams* params) override
    {
        return new DesignArea(selector, params);
    }
    VOutputPlugIn* DoCreateOutputPlugIn(int32_t selector, AreaParams* params) override
    {
        return new Managed<VOutputPlugIn>(selector, params);
    }
    VPrintingPlugIn* DoCreatePrintingPlugIn(int32_t selector, AreaParams* params) override
    {
        return new PrintingArea(selector, params);
    }
};

void Entry(int32_t selector, void* params, intptr_t* slot, void* data)
{
    if (selector == wire::kInitPackage) {
        auto* startup = static_cast<wire::StartupBlock*>(params);
        // The base kit is set up before the package is constructed and, below, taken down after
        // the package is deleted. The init message itself still goes through `HandleMessage`, so
        // `gPackage` must point to the new package by then.
        InitVBasekit(*startup, kDefaultDialect);
        *slot = wire::ToParam(new Package(startup));
    }
    gPackage->HandleMessage(selector, params, data);
    // The package handles its own deinit message first; nothing may use `gPackage` after this.
    if (selector == wire::kDeinitPackage) {
        delete gPackage;
        DeInitVBasekit();
    }
}

void AddResource(OSType kind, int16_t id, ByteWriter& bytes)
{
    const std::vector<uint8_t> data = bytes.Take();
    platform::AddResource(platform::NewHandleFrom(data.data(), std::ssize(data)), kind, id, "");
}

void AddBar(OSType kind, int16_t id, int32_t top)
{
    constexpr uint8_t kVisibleAndDraggable = 0xA0;
    constexpr size_t kNameWidth = 32;
    ByteWriter bar;
    bar.U8(static_cast<uint8_t>(Docking::kTop)).U8(kVisibleAndDraggable).I32(0).I32(top).PString("Bar", kNameWidth);
    // A menu tool bar carries two more names than a plain one. They must come before the button
    // list, which is the same for both kinds: one entry, with its kind and id.
    if (kind == kMenuToolBarResource)
        bar.PString("About", kNameWidth).PString("Help", kNameWidth);
    AddResource(kind, id, bar.I16(1).U32(FourCC("XBUT")).I16(Sample::kInterfaceID));
}

void AddInterfaceResources()
{
    AddBar(kMenuToolBarResource, Sample::kMenuBarID, 0);
    AddBar(kToolBarResource, Sample::kFirstBarID, 30);
    AddBar(kToolBarResource, Sample::kSecondBarID, 60);
    ByteWriter dock;
    // The 2 counts the tool bars listed after it, so another bar needs a higher count as well as
    // its id.
    dock.I16(Sample::kMenuBarID).I16(0).I16(2).I16(Sample::kFirstBarID).I16(Sample::kSecondBarID);
    AddResource(kDockResource, Sample::kInterfaceID, dock);

    ByteWriter directory;
    // The 3 has to match the number of kinds in the loop below. The entries name 30000 and 30003,
    // the lowest and highest ids used here, so a bar with a higher id would need a new upper
    // number.
    directory.I32(Sample::sInterfaceVersion).I16(3);
    for (const OSType kind : {kDockResource, kToolBarResource, kMenuToolBarResource})
        directory.U32(kind).I16(Sample::kInterfaceID).I16(Sample::kSecondBarID);
    AddResource(kDirectoryResource, Sample::kInterfaceID, directory);
}

} // namespace

SamplePackageTest::SamplePackageTest()
{
    // Both statics outlive a test, so they are reset before `Start`, which reads the version and
    // may already cause log entries.
    sLog.clear();
    sInterfaceVersion = 1;
    Start();
}

void SamplePackageTest::Start()
{
    bench.Start(Entry);
    // Makes the plug-in's file the target while the resources are added, and ends with this
    // method.
    const workbench::ResFileScope plugInFile(bench.plugIn.GetResFile());
    AddInterfaceResources();
}

// Log and interface version are kept, so a test can raise the version first and see what the next
// start makes of it.
void SamplePackageTest::Restart()
{
    bench.Stop();
    Start();
}

std::vector<std::string> SamplePackageTest::TakeLog()
{
    // Empties the log in the same step, so a later call returns just what was added since.
    return std::exchange(sLog, {});
}

} // namespace test
