// The resources that are kept with the structure: a resource file beside the database, or only memory without one.
#pragma once

#include "platform/resources/Resources.h"
#include "workbench/host/Host.h"

namespace workbench {

class DesignResources {
public:
    explicit DesignResources(Host& host);
    ~DesignResources();
    DesignResources(const DesignResources&) = delete;
    DesignResources& operator=(const DesignResources&) = delete;

    /// An ordinary path, given before the plug-in starts. The file is made when there is first something to keep.
    void SetFile(std::string path);

private:
    struct Resource {
        platform::ResInfo info;
        std::string stored;
        platform::OwnedHandle handle;
        bool inUse = false;
    };

    using Service = bool (DesignResources::*)(wire::EngineBlock&);

    void Serve(wire::Selector, Service);
    Resource* Find(const wire::EngineBlock&);
    std::vector<Resource*> OfKind(intptr_t kind);
    Resource* WithID(intptr_t kind, intptr_t id);
    int16_t UnusedID(intptr_t kind);
    bool Hand(Resource*, wire::EngineBlock&);
    bool Write();

    bool Add(wire::EngineBlock&);
    bool Delete(wire::EngineBlock&);
    bool Get(wire::EngineBlock&);
    bool GetNth(wire::EngineBlock&);
    bool Release(wire::EngineBlock&);
    bool Unload(wire::EngineBlock&);
    bool Detach(wire::EngineBlock&);
    bool Change(wire::EngineBlock&);
    bool Describe(wire::EngineBlock&);
    bool Rename(wire::EngineBlock&);
    bool Lock(wire::EngineBlock&);
    bool ListIDs(wire::EngineBlock&);
    bool ListNames(wire::EngineBlock&);
    bool ListKinds(wire::EngineBlock&);

    Host& fHost;
    std::string fPath;
    std::vector<Resource> fResources;
    int16_t fCurrentFile = 0;
    bool fLoads = true;
    bool fChanged = false;
};

} // namespace workbench
