// The object that the host talks to. It sorts each call into a package event, an area event or a language command,
// keeps the registries of areas, and owns the preferences files.
#pragma once

#include "core/VObject.h"
#include "core/strings/VString.h"
#include "host/engine/HostTypes.h"
#include "ui/frames/FrameList.h"

class VDesignPlugIn;
class VOutputPlugIn;
class VPlugIn;
class VPrintingPlugIn;
class VResourceFile;
class VWindow;

enum class PlugInKind : int32_t { kNone = 0, kDesign = 1, kScreen = 2, kOffscreen = 3, kOutput = 4, kPrinting = 5 };

class VPackage : public VObject {
public:
    // Life and the host's calls: VPackage.cpp

    /// Reads the package's resources from `gResFile`.
    explicit VPackage(wire::StartupBlock* startupBlock);
    VPackage(const VPackage&) = delete;
    VPackage& operator=(const VPackage&) = delete;
    /// Deletes no area: the host closes them first.
    ~VPackage() override;

    /// Every call of the host after start-up. The current port is kept.
    void HandleMessage(int32_t selector, void* params, void* data);
    void HandlePackageSelector(int32_t selector, void* params, void* data);
    bool IsPlugInSelector(int16_t selector) const;

    int32_t GetPackageID() const { return fPackageID; }
    VResourceFile* GetResFile() const { return fResFile; }
    /// The name of the kind of area that a selector makes.
    void GetPlugInName(VString& name, int32_t selector) const;

    // What a package overrides. An area that a factory makes is the package's to delete; null drops the event.

    virtual bool DoInit() { return true; }
    virtual void DoDeInit() {}
    virtual void DoLanguageCommand(int32_t selector, void* params, void* data) = 0;
    virtual VPlugIn* DoCreatePlugIn(int32_t /*selector*/, AreaParams*) { return nullptr; }
    virtual VDesignPlugIn* DoCreateDesignPlugIn(int32_t /*selector*/, AreaParams*) { return nullptr; }
    virtual VOutputPlugIn* DoCreateOutputPlugIn(int32_t /*selector*/, AreaParams*) { return nullptr; }
    virtual VPrintingPlugIn* DoCreatePrintingPlugIn(int32_t /*selector*/, AreaParams*) { return nullptr; }
    /// The icon in the host's tool palette; 0 for none.
    virtual int16_t GetPlugInToolIconID(int32_t /*selector*/) { return 0; }
    /// That many off-screen areas were still alive when the main process ended.
    virtual void DoUndeletedOffscreenAlert(uint32_t /*count*/) {}
    virtual void DoGetDataFromClient(int32_t /*client*/, int16_t /*request*/, char* /*data*/, int32_t /*size*/) {}
    /// True when it has set `data` and `size`, which come back to DoDisposeSentData.
    virtual bool DoSendDataToClient(int32_t /*client*/, int16_t /*request*/, char** /*data*/, int32_t* /*size*/)
    {
        return false;
    }
    virtual void DoDisposeSentData(int32_t /*client*/, int16_t /*request*/, char* /*data*/, int32_t /*size*/) {}
    virtual void DoClientConnect() {}
    virtual void DoClientDisconnect() {}
    virtual void DoProcessCreate(int32_t /*process*/) {}
    virtual void DoProcessDestroy(int32_t /*process*/) {}
    virtual bool SwapResource(bool /*toBigEndian*/, OSType /*kind*/, int32_t /*size*/, char* /*data*/) { return false; }
    /// For a catch block in a function that the host or the system calls other than through the entry point, such as
    /// a process's body or an event handler: nothing may unwind through their frames, so the failure ends there and
    /// the user is told of it as of a failed command. By default nobody is told.
    virtual void ReportCaughtFailure() noexcept {}
    /// The screen area found first under that variable's name may have changed: one has opened under it, or gone.
    virtual void DoPublicAreaChange(const VString& /*variableName*/) noexcept {}

    // Areas: VPackageAreas.cpp

    void HandlePlugInSelector(int32_t selector, AreaParams* params);
    /// Keeps one screen area active at a time, then hands the event on.
    void HandlePlugInMessage(VPlugIn* area, AreaParams* params);
    void HandleDesignMessage(VDesignPlugIn* area, AreaParams* params);
    void HandleOutputMessage(VOutputPlugIn* area, AreaParams* params);
    void HandlePrintingMessage(VPrintingPlugIn* area, AreaParams* params);

    /// The object is null or alive; `VHostArea::FindArea` gives the one of a reference.
    PlugInKind GetPlugInKind(const VObject* object) const;
    const FrameList<VPlugIn>& GetScreenPlugIns() const { return fScreenAreas; }
    const FrameList<VPlugIn>& GetOffscreenPlugIns() const { return fOffscreenAreas; }
    VPlugIn* GetActivePlugIn() const { return fActiveArea; }

    /// Areas add and remove themselves. A screen area is found by its variable's name once its document is made,
    /// which it then announces; its removal announces itself.
    void AddScreenPlugIn(VPlugIn* area) { fScreenAreas.Add(area); }
    void RemoveScreenPlugIn(VPlugIn* area);
    void AnnounceScreenPlugIn(const VPlugIn& area);
    void AddOffscreenPlugIn(VPlugIn* area) { fOffscreenAreas.Add(area); }
    void RemoveOffscreenPlugIn(VPlugIn* area) { fOffscreenAreas.Remove(area); }
    void AddDesignPlugIn(VDesignPlugIn* area) { fDesignAreas.Add(area); }
    void RemoveDesignPlugIn(VDesignPlugIn* area) { fDesignAreas.Remove(area); }
    void AddOutputPlugIn(VOutputPlugIn* area) { fOutputAreas.Add(area); }
    void RemoveOutputPlugIn(VOutputPlugIn* area) { fOutputAreas.Remove(area); }
    void AddPrintingPlugIn(VPrintingPlugIn* area) { fPrintingAreas.Add(area); }
    void RemovePrintingPlugIn(VPrintingPlugIn* area) { fPrintingAreas.Remove(area); }

    /// The wrappers that areas have made for host windows.
    void AddPluginWindow(VWindow* window) { fWindows.Add(window); }
    void RemovePluginWindow(VWindow* window) { fWindows.Remove(window); }
    bool IsPluginWindow(const VWindow* window) const { return fWindows.Contains(window); }
    /// Whether a screen area lives in the window.
    bool FindVPlugInForThisVWindow(const VWindow* window) const;

    // Preferences: VPackagePreferences.cpp

    /// Null while the file can't be made; each call tries again.
    VResourceFile* GetPrefsFile();
    /// Opens or makes the package's file, and brings it up to date from the plug-in's resources.
    void MakePrefsFile();
    /// The file of one kind of area and of the host's structure; null when it can't be made.
    std::unique_ptr<VResourceFile> MakePlugInPrefsFile(const VString& kindName);
    /// The same, shared by key until each user has closed it.
    VResourceFile* OpenPlugInPrefsFile(int16_t key, const VString& kindName);
    void ClosePlugInPrefsFile(VResourceFile* file);

private:
    struct SharedPrefsFile {
        int16_t fKey;
        int32_t fUsers;
        std::unique_ptr<VResourceFile> fFile;
    };

    void ReadPackageResource();
    void ReadAreaSelectors();
    void ExchangeClientData(int32_t selector, void* params, void* data);
    void DeleteOffscreenAreas();

    void CreateArea(int32_t selector, AreaParams* params);
    VDesignPlugIn* CreateDesignArea(int32_t selector, AreaParams* params);
    void ForwardEvent(AreaParams* params);
    void DeactivateActiveArea(const AreaParams& params);

    void UpdatePrefsFile();

    int32_t fPackageID = 0;
    VStr<255> fName;
    VPlugIn* fActiveArea = nullptr;
    std::vector<SharedPrefsFile> fPlugInPrefsFiles;
    FrameList<VPlugIn> fScreenAreas;
    FrameList<VDesignPlugIn> fDesignAreas;
    FrameList<VPlugIn> fOffscreenAreas;
    FrameList<VOutputPlugIn> fOutputAreas;
    FrameList<VPrintingPlugIn> fPrintingAreas;
    FrameList<VWindow> fWindows;
    std::vector<int16_t> fAreaSelectors;
    VResourceFile* fResFile;
    std::unique_ptr<VResourceFile> fPrefsFile;
};

/// The one package. It sets this itself, for as long as it lives.
extern VPackage* gPackage;

/// For a catch block of a function that the host or the system calls other than through the entry point: the package
/// tells the user of the failure, when there is one.
inline void TellCaughtFailure() noexcept
{
    if (gPackage)
        gPackage->ReportCaughtFailure();
}
